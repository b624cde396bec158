/*
 * Exercises the file-backed sprite catalogue against real PNG files written under a temporary
 * resources folder. Worker threads decode the files and post completions to the fixture's
 * MainThreadQueue, and a completion runs when the test thread runs that queue. The helpers Load
 * and LoadFolder turn an asynchronous request into a blocking one by running the queue until the
 * answer arrives, while tests about timing, sharing or shutdown call the catalogue directly and
 * decide themselves when the queue runs. Single sprites are counted and held by the catalogue
 * until released, whereas folder frames live as long as some caller's result holds them.
 */
#include "platform/assets/FileAssetCatalogue.h"

#include "engine/Log.h"
#include "platform/assets/MainThreadQueue.h"
#include "platform/image/Png.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using platform::FileAssetCatalogue;
using platform::FileAssetCatalogueOptions;
using platform::SpriteFolderLoadResult;
using platform::SpriteLoadResult;
using testing_support::MainThreadQueue;
using testing_support::TempFolder;

namespace {

// A picture whose colour tells which one it is.
void WritePng(const std::filesystem::path& path, std::uint8_t shade, int size = 4) {
    // SavePng is given a path inside folders that may not exist yet, so the parents are made
    // first. A folder that is already there is no error.
    std::filesystem::create_directories(path.parent_path());
    engine::Sprite sprite;
    sprite.width = size;
    sprite.height = size;
    for (int i = 0; i < size * size; ++i) {
        // The shade goes into the red byte of an opaque pixel, so the first byte of a loaded
        // picture identifies its file: odd_01.png is written with 20 and must read back as rgba[0]
        // == 20. With the default size of 4 this makes 16 pixels, 64 bytes.
        sprite.rgba.insert(sprite.rgba.end(), {shade, 0, 0, 255});
    }
    platform::SavePng(sprite, path);
}

// Builds the same resource tree before each test and opens catalogues on it. A test that needs a
// damaged or additional file writes it on top before calling Open.
class FileAssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePng(Root() / "levels/01/same_01.png", 10);
        WritePng(Root() / "levels/01/odd_01.png", 20);
        // Eight files, shades 100 to 107. The count matters: the test of held folder reads expects
        // 8 sprites from levels/02.
        for (int i = 0; i < 8; ++i) {
            WritePng(Root() / ("levels/02/b" + std::to_string(i) + ".png"), static_cast<std::uint8_t>(100 + i));
        }
        // Written out of order on purpose, so the sorted result 000, 001, 002 cannot come merely
        // from the order in which the files were created.
        for (const char* frame : {"002.png", "000.png", "001.png"}) {
            WritePng(Root() / "noto-emoji-animation/Heart-red" / frame, 50);
        }
        // A text file and a subfolder holding its own PNG sit beside the frames. A folder load
        // must pass over both, otherwise the frame count would not be 3.
        std::ofstream(Root() / "noto-emoji-animation/Heart-red/LICENSE.txt") << "OFL";
        std::filesystem::create_directories(Root() / "noto-emoji-animation/Heart-red/nested");
        WritePng(Root() / "noto-emoji-animation/Heart-red/nested/999.png", 50);
        // Without zero padding a plain text sort would give frame1, frame10, frame2. The expected
        // order is frame1, frame2, frame10, so digits have to be compared as numbers.
        for (const char* frame : {"frame10.png", "frame2.png", "frame1.png"}) {
            WritePng(Root() / "unpadded" / frame, 60);
        }
        // GoogleTest runs SetUp on the same thread as the test body, so this is the thread that
        // later runs the queue.
        _mainThread = std::this_thread::get_id();
    }

    // A folder inside the test's own, so the test can also write next to the resources.
    [[nodiscard]] std::filesystem::path Root() const { return _temp.Path() / "resources"; }

    // The poster refers to _queue by pointer, so the catalogue must go before the queue does.
    // Tests keep it in a local variable, which is destroyed before the fixture's members.
    std::unique_ptr<FileAssetCatalogue> Open(int workers = 2) {
        FileAssetCatalogueOptions options;
        options.resourcesRoot = Root();
        options.workerThreads = workers;
        return std::make_unique<FileAssetCatalogue>(_queue.Poster(), options);
    }

    // Loads and waits for the completion, running the main-thread queue meanwhile.
    SpriteLoadResult Load(FileAssetCatalogue& catalogue, const std::string& reference) {
        std::optional<SpriteLoadResult> result;
        catalogue.LoadSpriteAsync(reference, [&](const SpriteLoadResult& r) { result = r; });
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a timeout the caller gets a default result, so its own checks report the failure
        // instead of an empty optional being read.
        EXPECT_TRUE(_queue.RunUntil([&] { return result.has_value(); })) << "no completion for " << reference;
        return result.value_or(SpriteLoadResult{});
    }

    // The folder counterpart of Load. The returned result shares ownership of the frames, so a
    // caller that wants them freed has to drop or overwrite it.
    SpriteFolderLoadResult LoadFolder(FileAssetCatalogue& catalogue, const std::string& folder) {
        std::optional<SpriteFolderLoadResult> result;
        catalogue.LoadAllSpritesAsync(folder, [&](const SpriteFolderLoadResult& r) { result = r; });
        EXPECT_TRUE(_queue.RunUntil([&] { return result.has_value(); })) << "no completion for " << folder;
        return result.value_or(SpriteFolderLoadResult{});
    }

    static std::vector<std::string> Names(const std::vector<engine::SpritePtr>& sprites) {
        std::vector<std::string> names;
        for (const auto& sprite : sprites) {
            // A null entry becomes a visible name, so a wrong list shows up as a readable mismatch
            // and not as a crash.
            names.push_back(sprite ? sprite->name : "<null>");
        }
        return names;
    }

    TempFolder _temp;
    MainThreadQueue _queue;
    std::thread::id _mainThread;
};

TEST_F(FileAssetCatalogueTest, CompletionsRunOnlyOnTheMainThreadWhenItRunsItsQueue) {
    auto catalogue = Open();
    // No lock is needed around these containers as long as the rule under test holds, since every
    // completion then runs on the test thread.
    std::vector<std::thread::id> threads;
    std::map<std::string, int> completions;
    std::vector<std::string> references = {"levels/01/same_01.png", "levels/01/odd_01.png"};
    for (int i = 0; i < 8; ++i) {
        references.push_back("levels/02/b" + std::to_string(i) + ".png");
    }
    for (const auto& reference : references) {
        catalogue->LoadSpriteAsync(reference, [&](const SpriteLoadResult& r) {
            threads.push_back(std::this_thread::get_id());
            ++completions[r.reference];
            EXPECT_TRUE(r.Succeeded()) << r.error;
        });
    }
    bool folderDone = false;
    // The folder load takes another route through the catalogue than the ten sprites, so it is
    // checked for the same thread rule.
    catalogue->LoadAllSpritesAsync("noto-emoji-animation/Heart-red/", [&](const SpriteFolderLoadResult& r) {
        threads.push_back(std::this_thread::get_id());
        folderDone = r.Succeeded();
    });

    // Waits for all posts without running one: 2 + 8 sprites and 1 folder make 11. With everything
    // finished on the workers, an empty thread list proves that the completions wait for the
    // queue.
    ASSERT_TRUE(_queue.WaitForPosted(static_cast<int>(references.size()) + 1));
    EXPECT_TRUE(threads.empty()) << "nothing runs until the main thread runs its queue";

    ASSERT_TRUE(_queue.RunUntil([&] { return threads.size() == references.size() + 1; }));
    for (const auto& id : threads) {
        EXPECT_EQ(id, _mainThread);
    }
    EXPECT_TRUE(folderDone);
    for (const auto& reference : references) {
        // Looking up a reference that was not answered creates a 0 and fails as well, so this
        // catches a lost completion and a doubled one alike.
        EXPECT_EQ(completions[reference], 1) << reference << " completes exactly once";
    }
}

TEST_F(FileAssetCatalogueTest, LoadedSpriteHoldsThePicture) {
    auto catalogue = Open();
    const SpriteLoadResult result = Load(*catalogue, "levels/01/odd_01.png");
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.reference, "levels/01/odd_01.png");
    // Each successful request adds one to the count, so the first load of a file reports 1.
    EXPECT_EQ(result.referenceCount, 1);
    // The sprite's name is the file name without folder and extension.
    EXPECT_EQ(result.sprite->name, "odd_01");
    EXPECT_EQ(result.sprite->width, 4);
    EXPECT_EQ(result.sprite->rgba[0], 20);
    EXPECT_TRUE(catalogue->IsSpriteLoaded("levels/01/odd_01.png"));
    // Loading one file must not mark its neighbour in the same folder as loaded.
    EXPECT_FALSE(catalogue->IsSpriteLoaded("levels/01/same_01.png"));
}

TEST_F(FileAssetCatalogueTest, MissingFileFailsWithTheReasonAndHoldsNothing) {
    auto catalogue = Open();
    // The capture has to exist before the load, because the warning is logged while the request is
    // being answered.
    engine::LogCapture log;
    // A file called odd_01.png does exist in levels/01, so this fails only if the folder part of
    // the reference is respected.
    const SpriteLoadResult result = Load(*catalogue, "levels/09/odd_01.png");
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.sprite, nullptr);
    EXPECT_EQ(result.referenceCount, 0);
    EXPECT_NE(result.error.find("levels/09/odd_01.png"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("no such file"), std::string::npos) << result.error;
    EXPECT_FALSE(catalogue->IsSpriteLoaded("levels/09/odd_01.png"));
    // The text given to the caller is also what is logged, so both places name the file and the
    // reason.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, result.error));
}

TEST_F(FileAssetCatalogueTest, ReferencesOutsideTheResourcesFail) {
    // With this file really present, a rejection cannot be mistaken for an ordinary missing file.
    WritePng(Root().parent_path() / "outside.png", 1); // would be reachable with ".."
    auto catalogue = Open();
    // The last entry goes down one folder and up two, so it ends outside although it does not
    // start with "..". Looking at the start of the path alone would let it through. The expected
    // message is about the path itself and differs from the "no such file" of a missing picture.
    for (const std::string reference : {"", "/etc/passwd", "../outside.png", "levels/../../outside.png"}) {
        const SpriteLoadResult result = Load(*catalogue, reference);
        EXPECT_FALSE(result.Succeeded()) << reference;
        EXPECT_NE(result.error.find("not a relative path inside the resources folder"), std::string::npos)
            << result.error;
    }
}

TEST_F(FileAssetCatalogueTest, SecondRequestIsAnsweredAtOnceFromTheHeldPicture) {
    auto catalogue = Open();
    const SpriteLoadResult first = Load(*catalogue, "levels/01/same_01.png");
    ASSERT_TRUE(first.Succeeded());

    std::optional<SpriteLoadResult> second;
    // Another spelling of the same path. It must lead to the same held entry, which the shared
    // pointer and the count of 2 confirm below.
    catalogue->LoadSpriteAsync("levels/01//./same_01.png", [&](const SpriteLoadResult& r) { second = r; });
    // Even an answer that is ready goes through the queue, so a caller can finish its own work
    // after the call before its completion runs.
    EXPECT_FALSE(second.has_value()) << "never inside the call";
    // RunPending does not wait, so a return of 1 means that the task was posted during the call
    // itself.
    EXPECT_EQ(_queue.RunPending(), 1) << "already on the main-thread queue: no decoding to wait for";
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->sprite, first.sprite) << "the same picture";
    EXPECT_EQ(second->referenceCount, 2);
    EXPECT_EQ(catalogue->SpriteReferenceCount("levels/01/same_01.png"), 2);
}

TEST_F(FileAssetCatalogueTest, RequestsWhileDecodingShareOneDecode) {
    auto catalogue = Open();
    std::vector<SpriteLoadResult> results;
    // The queue is not run between the requests, so no completion can be delivered before all
    // three have been made.
    for (int i = 0; i < 3; ++i) {
        catalogue->LoadSpriteAsync("levels/01/odd_01.png", [&](const SpriteLoadResult& r) { results.push_back(r); });
    }
    ASSERT_TRUE(_queue.RunUntil([&] { return results.size() == 3; }));
    // The pointers are compared, not the pixels: equal pointers mean that one Sprite object serves
    // all three requests.
    EXPECT_EQ(results[0].sprite, results[1].sprite);
    EXPECT_EQ(results[1].sprite, results[2].sprite);
    // Every request still counts as a holder. The completions come in request order and report 1
    // for the first and 3 for the last, so three releases would be needed to let go.
    EXPECT_EQ(results[0].referenceCount, 1);
    EXPECT_EQ(results[2].referenceCount, 3);
}

TEST_F(FileAssetCatalogueTest, ReleaseCountsDownAndLetsGoAtZero) {
    auto catalogue = Open();
    // A weak pointer watches the sprite without keeping it alive, so expired() tells whether
    // somebody else still owns it.
    std::weak_ptr<const engine::Sprite> watched;
    {
        // Both results own the sprite too. The inner scope drops them, which leaves the catalogue,
        // with a count of 2, as the owner the releases act on.
        const SpriteLoadResult first = Load(*catalogue, "levels/01/odd_01.png");
        (void)Load(*catalogue, "levels/01/odd_01.png");
        watched = first.sprite;
    }
    // From 2 to 1: the picture stays, because one of the two loads has not been matched by a
    // release yet.
    catalogue->ReleaseSprite("levels/01/odd_01.png");
    EXPECT_TRUE(catalogue->IsSpriteLoaded("levels/01/odd_01.png"));
    EXPECT_EQ(catalogue->SpriteReferenceCount("levels/01/odd_01.png"), 1);
    EXPECT_FALSE(watched.expired());

    // From 1 to 0: the entry goes, and the picture with it, since no result refers to it any more.
    catalogue->ReleaseSprite("levels/01/odd_01.png");
    EXPECT_FALSE(catalogue->IsSpriteLoaded("levels/01/odd_01.png"));
    EXPECT_EQ(catalogue->SpriteReferenceCount("levels/01/odd_01.png"), 0);
    EXPECT_TRUE(watched.expired()) << "the picture is freed once nobody holds it";

    engine::LogCapture log;
    // One release too many is logged and otherwise ignored. The count does not drop below zero, or
    // the load that follows would not report 1.
    catalogue->ReleaseSprite("levels/01/odd_01.png");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Released sprite 'levels/01/odd_01.png' that is not loaded"));

    const SpriteLoadResult again = Load(*catalogue, "levels/01/odd_01.png");
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(again.referenceCount, 1) << "a fresh load after the release";
}

TEST_F(FileAssetCatalogueTest, FolderLoadGivesItsPngsInFileNameOrder) {
    auto catalogue = Open();
    const SpriteFolderLoadResult heart = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red/");
    ASSERT_TRUE(heart.Succeeded()) << heart.error;
    // The result carries the folder without its trailing slash, so callers can compare it with the
    // plain name.
    EXPECT_EQ(heart.folder, "noto-emoji-animation/Heart-red");
    EXPECT_EQ(Names(heart.sprites), (std::vector<std::string>{"000", "001", "002"}))
        << "other files and subfolders are not frames";

    // Numeric order shows here: "frame10" sorts before "frame2" as text but must come last.
    const SpriteFolderLoadResult unpadded = LoadFolder(*catalogue, "unpadded");
    EXPECT_EQ(Names(unpadded.sprites), (std::vector<std::string>{"frame1", "frame2", "frame10"}));
}

TEST_F(FileAssetCatalogueTest, MissingFolderFails) {
    auto catalogue = Open();
    const SpriteFolderLoadResult result = LoadFolder(*catalogue, "noto-emoji-animation/Unicorn");
    EXPECT_FALSE(result.Succeeded());
    // A failed folder load hands out no frames at all, and its error names the folder that was
    // asked for.
    EXPECT_TRUE(result.sprites.empty());
    EXPECT_NE(result.error.find("noto-emoji-animation/Unicorn"), std::string::npos) << result.error;
}

TEST_F(FileAssetCatalogueTest, FolderWithABrokenFrameFailsAndNamesTheFile) {
    // Overwrites a good frame with text. The temporary stream closes at the end of the statement,
    // so the bytes are on disk before the catalogue opens.
    std::ofstream(Root() / "noto-emoji-animation/Heart-red/001.png", std::ios::trunc) << "garbage";
    auto catalogue = Open();
    const SpriteFolderLoadResult result = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red");
    // One bad frame out of three fails the whole folder, so an animation is not handed over with a
    // gap in it.
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(result.error.find("001.png"), std::string::npos) << result.error;
}

TEST_F(FileAssetCatalogueTest, PlayersOfOneAnimationShareItsFramesWhileAnyHoldsThem) {
    auto catalogue = Open();
    SpriteFolderLoadResult first = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red");
    const SpriteFolderLoadResult second = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red/");
    ASSERT_EQ(second.sprites.size(), 3u);
    // Comparing the vectors compares shared pointers, so equality means the very same frames and
    // not equal copies.
    EXPECT_EQ(second.sprites, first.sprites);

    // Copied out because the next line empties `first`. A sprite read anew has another id, which
    // makes the id a witness of reuse.
    const std::uint64_t oldId = first.sprites[0]->id;
    first = {};
    const SpriteFolderLoadResult third = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red");
    ASSERT_EQ(third.sprites.size(), 3u);
    EXPECT_EQ(third.sprites[0]->id, oldId) << "the second result still holds them";
}

TEST_F(FileAssetCatalogueTest, LoadsOfAFolderAskedForTogetherShareOneRead) {
    auto catalogue = Open();
    std::vector<SpriteFolderLoadResult> results;
    for (const char* folder :
         {"noto-emoji-animation/Heart-red", "noto-emoji-animation/Heart-red/", "noto-emoji-animation/./Heart-red"}) {
        // Three spellings of one folder, all requested before the queue runs. They have to be
        // recognised as the same folder for the read count to stay at 1.
        catalogue->LoadAllSpritesAsync(folder, [&](const SpriteFolderLoadResult& r) { results.push_back(r); });
    }
    ASSERT_TRUE(_queue.RunUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(catalogue->FolderReadCount("noto-emoji-animation/Heart-red"), 1);
    ASSERT_EQ(results[0].sprites.size(), 3u);
    EXPECT_EQ(results[1].sprites, results[0].sprites);
    EXPECT_EQ(results[2].sprites, results[0].sprites);
}

TEST_F(FileAssetCatalogueTest, HeldFolderReadsWaitForResumeWhileSinglePicturesAreReadAtOnce) {
    auto catalogue = Open(1); // one worker: what was handed to it earlier answers earlier
    // Has to come before the requests, since a folder is otherwise read as soon as it is asked
    // for.
    catalogue->HoldFolderReads();
    std::vector<std::string> answered;
    std::map<std::string, std::size_t> frames;
    // Notes the order of the answers and the frame count of each folder. All three folder requests
    // share it.
    const auto record = [&](const SpriteFolderLoadResult& r) {
        answered.push_back(r.folder);
        frames[r.folder] = r.sprites.size();
    };
    catalogue->LoadAllSpritesAsync("noto-emoji-animation/Heart-red", record);
    catalogue->LoadAllSpritesAsync("unpadded", record);
    catalogue->LoadAllSpritesAsync("noto-emoji-animation/Heart-red/", record);
    // Acts as a marker: this request is made after the three folder requests and uses the same
    // single worker. Had a folder been handed over earlier, its answer would have been posted
    // before this one.
    EXPECT_NE(Load(*catalogue, "levels/01/odd_01.png").sprite, nullptr);
    _queue.RunPending();
    EXPECT_TRUE(answered.empty()) << "a folder read was handed to the worker while held";

    catalogue->ResumeFolderReads();
    ASSERT_TRUE(_queue.RunUntil([&] { return answered.size() == 3; }));
    // Asked for as Heart-red, unpadded, Heart-red. The third request joins the read queued for the
    // first, so both are answered before unpadded.
    EXPECT_EQ(answered, (std::vector<std::string>{"noto-emoji-animation/Heart-red", "noto-emoji-animation/Heart-red",
                                                  "unpadded"}))
        << "the two loads of one folder share its read, the reads keep their order";
    EXPECT_EQ(frames["noto-emoji-animation/Heart-red"], 3u);
    EXPECT_EQ(frames["unpadded"], 3u);
    EXPECT_EQ(catalogue->FolderReadCount("noto-emoji-animation/Heart-red"), 1);

    // Once resumed, a folder is read as soon as it is asked for.
    EXPECT_EQ(LoadFolder(*catalogue, "levels/02").sprites.size(), 8u);
}

// Folder frames differ from single sprites here: no release call exists in this test, and dropping
// the results is enough to free them.
TEST_F(FileAssetCatalogueTest, FramesNoOneHoldsAreFreedAndReadAgainWhenAskedFor) {
    auto catalogue = Open();
    SpriteFolderLoadResult held = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red");
    ASSERT_EQ(held.sprites.size(), 3u);
    std::vector<std::weak_ptr<const engine::Sprite>> frames(held.sprites.begin(), held.sprites.end());
    const std::uint64_t oldId = held.sprites[0]->id;
    // The second result is a temporary that is gone after this statement, so `held` is again the
    // one owner before it is cleared below.
    EXPECT_EQ(LoadFolder(*catalogue, "noto-emoji-animation/Heart-red").sprites, held.sprites);
    EXPECT_EQ(catalogue->FolderReadCount("noto-emoji-animation/Heart-red"), 1) << "answered with the held frames";

    held = {};
    for (const auto& frame : frames) {
        EXPECT_TRUE(frame.expired()) << "the catalogue keeps nothing alive itself";
    }
    const SpriteFolderLoadResult again = LoadFolder(*catalogue, "noto-emoji-animation/Heart-red");
    ASSERT_EQ(again.sprites.size(), 3u);
    // A new id and a read count of 2 show together that the frames were decoded again and not
    // revived.
    EXPECT_NE(again.sprites[0]->id, oldId);
    EXPECT_EQ(catalogue->FolderReadCount("noto-emoji-animation/Heart-red"), 2);
}

TEST_F(FileAssetCatalogueTest, DestroyingWithLoadsInFlightRunsNoCompletion) {
    for (int i = 0; i < 40; ++i) {
        // At 256 by 256 a picture holds 262,144 bytes of pixels, against 64 for the default size,
        // so forty of them keep two workers busy while the catalogue is destroyed.
        WritePng(Root() / ("big/" + std::to_string(i) + ".png"), 1, 256);
    }
    // Declared outside the block because tasks that refer to it stay in the queue after the
    // catalogue is gone.
    int completions = 0;
    {
        auto catalogue = Open(2);
        for (int i = 0; i < 40; ++i) {
            catalogue->LoadSpriteAsync("big/" + std::to_string(i) + ".png",
                                       [&](const SpriteLoadResult&) { ++completions; });
        }
        catalogue->LoadAllSpritesAsync("big", [&](const SpriteFolderLoadResult&) { ++completions; });
        // Some decodes have finished and sit in the queue; others are still running.
        ASSERT_TRUE(_queue.WaitForPosted(2));
    }
    // Read after the destructor has returned, so it includes whatever the workers posted up to
    // their end. Running those tasks must not reach a completion.
    const int posted = _queue.PostedCount();
    _queue.RunPending();
    EXPECT_EQ(completions, 0);
    // Gives a worker that was still alive time to post. An unchanged count shows that none was.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(_queue.PostedCount(), posted) << "the workers were stopped and joined";
}

TEST_F(FileAssetCatalogueTest, StoppedLoadingReadsNoMoreAndAnswersNothingNewWhileTheCatalogueStays) {
    for (int i = 0; i < 40; ++i) {
        WritePng(Root() / ("big/" + std::to_string(i) + ".png"), 1, 256);
    }
    auto catalogue = Open(2);
    int folders = 0;
    catalogue->LoadAllSpritesAsync("big", [&](const SpriteFolderLoadResult&) { ++folders; });
    // Called right after the request, while the folder of forty large pictures still has to be
    // read.
    catalogue->StopLoading();
    // Taken between the stop and the next request, so a post caused by either of them would change
    // the count.
    const int posted = _queue.PostedCount();
    catalogue->LoadSpriteAsync("levels/01/odd_01.png", [&](const SpriteLoadResult&) { ++folders; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    _queue.RunPending();
    EXPECT_EQ(folders, 0) << "the folder stopped after the picture it was on; the later load never started";
    EXPECT_EQ(_queue.PostedCount(), posted) << "the workers were stopped and joined";
    catalogue->ReleaseSprite("levels/01/odd_01.png"); // letting go still works with the loads stopped
}

TEST_F(FileAssetCatalogueTest, ResourcesRootDefaultsToTheBuildsResources) {
    // Built without options, so the root comes from the default and not from the fixture's folder.
    FileAssetCatalogue catalogue(_queue.Poster());
    EXPECT_EQ(catalogue.ResourcesRoot(), std::filesystem::path(ZELVORIA_RESOURCES_DIR));
    // Without a poster there would be no way to deliver a completion, so the constructor refuses a
    // default-made one at once.
    EXPECT_THROW(FileAssetCatalogue(platform::MainThreadPoster{}), std::invalid_argument);
}

} // namespace
