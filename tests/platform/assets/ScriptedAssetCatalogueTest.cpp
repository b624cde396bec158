/*
 * Checks the catalogue that other tests can script: loads finish when a test says so, by name, all
 * at once or after a simulated latency. Finishing a load does not run its completion. It posts the
 * completion to the MainThreadQueue, so most tests follow the same path of request, complete or
 * advance, then run the queue. Reference counts, release warnings and answers for held pictures
 * are expected to behave as in the file-backed catalogue.
 */
#include "platform/assets/ScriptedAssetCatalogue.h"

#include "engine/Log.h"
#include "platform/assets/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

using platform::ScriptedAssetCatalogue;
using platform::SpriteFolderLoadResult;
using platform::SpriteLoadResult;
using testing_support::MainThreadQueue;

namespace {

// Owns one queue and one catalogue per test and collects the answers.
class ScriptedAssetCatalogueTest : public ::testing::Test {
protected:
    // Asks for `reference` and notes the result under it when the completion runs.
    void Request(const std::string& reference) {
        _catalogue.LoadSpriteAsync(reference, [this](const SpriteLoadResult& r) {
            _order.push_back(r.reference);
            _results[r.reference] = r;
        });
    }

    // Must stay above _catalogue: the poster handed to the catalogue points at this queue, so the
    // queue has to be built first and destroyed last.
    MainThreadQueue _queue;
    ScriptedAssetCatalogue _catalogue{_queue.Poster()};
    // Keeps each answer in the order it ran, while _results keeps the latest answer per reference,
    // so a second request for a picture overwrites the first one's result.
    std::vector<std::string> _order;
    std::map<std::string, SpriteLoadResult> _results;
};

TEST_F(ScriptedAssetCatalogueTest, LoadsWaitUntilTheTestFinishesThemInAnyOrder) {
    Request("levels/01/a.png");
    Request("levels/01/b.png");
    Request("levels/01/c.png");
    // Nothing is posted on request alone, so the queue is still empty.
    EXPECT_EQ(_queue.RunPending(), 0);
    EXPECT_EQ(_catalogue.PendingRequests(),
              (std::vector<std::string>{"levels/01/a.png", "levels/01/b.png", "levels/01/c.png"}));

    // Finished in another order than requested. The queue keeps the order of finishing, so c is
    // answered before a.
    EXPECT_TRUE(_catalogue.Complete("levels/01/c.png"));
    EXPECT_TRUE(_catalogue.Complete("levels/01/a.png"));
    EXPECT_TRUE(_order.empty()) << "completions go through the main-thread queue";
    _queue.RunPending();
    EXPECT_EQ(_order, (std::vector<std::string>{"levels/01/c.png", "levels/01/a.png"}));

    // Two of the three loads are finished already, so this returns 1 for b alone.
    EXPECT_EQ(_catalogue.CompleteAll(), 1);
    EXPECT_FALSE(_catalogue.Complete("levels/01/b.png")) << "nothing left to finish";
    _queue.RunPending();
    EXPECT_EQ(_order.back(), "levels/01/b.png");
    EXPECT_TRUE(_results["levels/01/b.png"].Succeeded());
    // No sprite was scripted for b.png. The catalogue makes one itself and names it after the file
    // without its extension.
    EXPECT_EQ(_results["levels/01/b.png"].sprite->name, "b");
}

TEST_F(ScriptedAssetCatalogueTest, LatencyFinishesLoadsWhenTheirTimeComes) {
    // Simulated time runs 0.05, 0.15, 0.35. Nothing is due at 0.05, the two loads with the default
    // 0.1 are due at 0.15, and slow.png with its own 0.3 at 0.35. The two quick ones finish in
    // request order.
    _catalogue.SetLatency("slow.png", 0.3);
    _catalogue.SetDefaultLatency(0.1);
    Request("slow.png");
    Request("quick.png");
    Request("also_quick.png");
    _catalogue.Advance(0.05);
    _queue.RunPending();
    EXPECT_TRUE(_order.empty());
    _catalogue.Advance(0.1);
    _queue.RunPending();
    EXPECT_EQ(_order, (std::vector<std::string>{"quick.png", "also_quick.png"}));
    _catalogue.Advance(0.2);
    _queue.RunPending();
    EXPECT_EQ(_order.back(), "slow.png");
    EXPECT_TRUE(_catalogue.PendingRequests().empty());
}

TEST_F(ScriptedAssetCatalogueTest, ScriptedFailureAndScriptedSprite) {
    auto picture = std::make_shared<engine::Sprite>();
    picture->name = "cat";
    // Gives the hand-made sprite an id of its own, as it does not come from a load.
    picture->id = engine::Sprite::NextId();
    _catalogue.SetSprite("levels/01/same.png", picture);
    _catalogue.SetFailure("levels/01/odd.png", "disk on fire");
    Request("levels/01/same.png");
    Request("levels/01/odd.png");
    _catalogue.CompleteAll();
    _queue.RunPending();

    EXPECT_EQ(_results["levels/01/same.png"].sprite, picture);
    // Refers into the map, and the retry below writes to the same entry, so the failure is checked
    // before that.
    const SpriteLoadResult& failed = _results["levels/01/odd.png"];
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_EQ(failed.error, "disk on fire");
    EXPECT_EQ(failed.referenceCount, 0);
    EXPECT_FALSE(_catalogue.IsSpriteLoaded("levels/01/odd.png"));

    // Clearing restores the default behaviour, so the same reference can now succeed.
    _catalogue.ClearFailure("levels/01/odd.png");
    Request("levels/01/odd.png");
    _catalogue.CompleteAll();
    _queue.RunPending();
    EXPECT_TRUE(_results["levels/01/odd.png"].Succeeded()) << "a retry after the failure is cleared";
}

TEST_F(ScriptedAssetCatalogueTest, HeldReferenceIsAnsweredAtOnceWithItsCount) {
    Request("a.png");
    _catalogue.CompleteAll();
    _queue.RunPending();
    const engine::SpritePtr first = _results["a.png"].sprite;

    // The picture is held from the first load. The answer is posted within the call, without a
    // Complete, and RunPending finds exactly one task.
    Request("a.png");
    EXPECT_TRUE(_catalogue.PendingRequests().empty()) << "no latency for a held picture";
    EXPECT_EQ(_queue.RunPending(), 1);
    EXPECT_EQ(_results["a.png"].sprite, first);
    EXPECT_EQ(_results["a.png"].referenceCount, 2);
    // Counts requests, not completed loads: the second is included although it was answered from
    // the held picture.
    EXPECT_EQ(_catalogue.LoadRequestCount("a.png"), 2);
}

TEST_F(ScriptedAssetCatalogueTest, ReleaseCountsDownToNothing) {
    Request("a.png");
    Request("a.png"); // both pending: each is its own load
    _catalogue.CompleteAll();
    _queue.RunPending();
    EXPECT_EQ(_catalogue.SpriteReferenceCount("a.png"), 2);
    _catalogue.ReleaseSprite("a.png");
    EXPECT_TRUE(_catalogue.IsSpriteLoaded("a.png"));
    _catalogue.ReleaseSprite("a.png");
    EXPECT_FALSE(_catalogue.IsSpriteLoaded("a.png"));

    // Starts capturing after the two matched releases, so the warning can only come from the
    // third.
    engine::LogCapture log;
    _catalogue.ReleaseSprite("a.png");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Released sprite 'a.png' that is not loaded"));
}

TEST_F(ScriptedAssetCatalogueTest, FoldersYieldScriptedFramesOrFail) {
    // Twenty frames are named 000 to 019, three digits from zero. The request below adds a
    // trailing slash and must still find them.
    _catalogue.SetFolder("noto-emoji-animation/Rocket", 20);
    std::optional<SpriteFolderLoadResult> rocket;
    std::optional<SpriteFolderLoadResult> unicorn;
    _catalogue.LoadAllSpritesAsync("noto-emoji-animation/Rocket/",
                                   [&](const SpriteFolderLoadResult& r) { rocket = r; });
    _catalogue.LoadAllSpritesAsync("noto-emoji-animation/Unicorn",
                                   [&](const SpriteFolderLoadResult& r) { unicorn = r; });
    // Folder loads are counted like sprite loads, and so is the one that fails because Unicorn was
    // never scripted.
    EXPECT_EQ(_catalogue.CompleteAll(), 2);
    _queue.RunPending();
    ASSERT_TRUE(rocket && unicorn);
    ASSERT_EQ(rocket->sprites.size(), 20u);
    EXPECT_EQ(rocket->sprites.front()->name, "000");
    EXPECT_EQ(rocket->sprites.back()->name, "019");
    EXPECT_FALSE(unicorn->Succeeded());
    EXPECT_NE(unicorn->error.find("noto-emoji-animation/Unicorn"), std::string::npos);
}

// Uses its own queue and catalogue instead of the fixture, since the catalogue has to be destroyed
// while the queue lives on.
TEST(ScriptedAssetCatalogue, CompletionsStillQueuedWhenItIsDestroyedDoNotRun) {
    MainThreadQueue queue;
    int completions = 0;
    {
        ScriptedAssetCatalogue catalogue(queue.Poster());
        catalogue.LoadSpriteAsync("a.png", [&](const SpriteLoadResult&) { ++completions; });
        catalogue.LoadSpriteAsync("b.png", [&](const SpriteLoadResult&) { ++completions; });
        catalogue.CompleteAll();
    }
    // Both tasks are still in the queue and do run, but they must notice that the catalogue is
    // gone and leave the completions alone.
    EXPECT_EQ(queue.RunPending(), 2);
    EXPECT_EQ(completions, 0);
}

} // namespace
