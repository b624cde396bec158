// The animated emoji of the real scene read their frames only once something shows them, one
// read per animation however many players show it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/ImageAnimatedGif.h"
#include "effects/NamedAnimations.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "platform/assets/FileAssetCatalogue.h"

namespace zelvoria::testing {
namespace {

// Watches the real screens through two things: the catalogue's count of folder reads, and weak
// pointers to the sprites, which tell whether anything still holds the frames.
class AnimatedFramesOnScreen : public LevelScreenTest {
protected:
    [[nodiscard]] platform::FileAssetCatalogue& Catalogue() {
        // A cast to a reference throws std::bad_cast if the harness runs on another kind of
        // catalogue, so a test fails there instead of going on without counts.
        return dynamic_cast<platform::FileAssetCatalogue&>(Harness().Assets());
    }

    // The animations read so far, with how many times each was.
    [[nodiscard]] std::map<std::string, int> Reads() {
        std::map<std::string, int> reads;
        for (const NamedAnimation& animation : kNamedAnimations) {
            const std::string name(animation.name);
            // A count of zero adds no entry, so a name missing from the map means it was not read,
            // and a test can compare the whole map.
            if (const int count = Catalogue().FolderReadCount(std::string(kNamedAnimationsFolder) + "/" + name)) {
                reads[name] = count;
            }
        }
        return reads;
    }

    // Whether the marker is up with its animation's frames in and one of them on its image.
    static bool ShowsItsFrames(const engine::GameObject* marker) {
        if (marker == nullptr || !marker->activeInHierarchy()) {
            return false;
        }
        const auto* player = marker->GetComponent<ImageAnimatedGif>();
        const auto* image = marker->GetComponent<engine::Image>();
        if (player == nullptr || image == nullptr || !player->AreFramesLoaded() || image->sprite == nullptr) {
            return false;
        }
        const auto& frames = player->GetSprites();
        // Compares pointers: the image must hold one of the player's own sprites, so some other
        // picture on the marker does not count.
        return std::find(frames.begin(), frames.end(), image->sprite) != frames.end();
    }

    // Frames until the marker shows its frames (the harness's frames wait for the catalogue's
    // workers while frames are on their way).
    bool WaitForFrames(const engine::GameObject* marker) {
        return WaitFor([&] { return ShowsItsFrames(marker); });
    }
};

TEST_F(AnimatedFramesOnScreen, TheMainMenuReadsOnlyTheAnimationsItShows) {
    Harness().Seconds(1.0f);
    // Comparing the whole map also fails on a fourth animation or on a second read of one of
    // these.
    EXPECT_EQ(Reads(), (std::map<std::string, int>{{"Gem-stone", 1}, {"Glowing-star", 1}, {"Sunglasses-face", 1}}));
}

TEST_F(AnimatedFramesOnScreen, MarkersGetTheirFramesWhenAnsweredAndShareWhatIsAlreadyRead) {
    Harness().Seconds(1.0f);
    ASSERT_NE(Play(0, 0, 3), nullptr);
    const std::map<std::string, int> level = Reads();
    EXPECT_EQ(level.at("Heart-red"), 1) << "the life counter's icon";
    EXPECT_EQ(level.at("Gem-stone"), 1) << "the diamond counter shares the menu's frames";
    EXPECT_EQ(level.at("Glowing-star"), 1) << "the star counter shares the menu's frames";
    // Uses count, as at would throw for a name that has not been read.
    EXPECT_EQ(level.count("Collision"), 0u) << "no tile has been answered yet";

    // Fetched before the tap, so that the wait below stays on the tapped tile's marker.
    const engine::GameObject* oddMarker = Level()->GetPuzzleOddObject()->_imageMarker.get();
    ASSERT_TRUE(TapOdd());
    EXPECT_TRUE(WaitForFrames(oddMarker)) << "the odd tile's star plays";
    // The star counter's animation again, on another player, with no further read.
    EXPECT_EQ(Reads().at("Glowing-star"), 1);

    ASSERT_TRUE(WaitForRunningBoard());
    const auto* same = SameTile()->GetComponent<PuzzleNotOddObject>();
    ASSERT_NE(same, nullptr);
    const engine::GameObject* sameMarker = same->_imageMarker.get();
    ASSERT_TRUE(TapSame());
    EXPECT_TRUE(WaitForFrames(sameMarker)) << "the wrong tile's collision plays";
    EXPECT_EQ(Reads().at("Collision"), 1);
}

TEST_F(AnimatedFramesOnScreen, AMarkersFramesAreReadOnceForTheLevelAndLetGoWhenItCloses) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    const engine::GameObject* marker = SameTile()->GetComponent<PuzzleNotOddObject>()->_imageMarker.get();
    ASSERT_TRUE(TapSame());
    ASSERT_TRUE(WaitForFrames(marker));
    const auto& sprites = marker->GetComponent<ImageAnimatedGif>()->GetSprites();
    // Weak pointers, so that the test does not itself keep the frames alive and the checks below
    // see when the last owner lets go.
    const std::vector<std::weak_ptr<const engine::Sprite>> frames(sprites.begin(), sprites.end());

    // The next board's wrong tile plays the same frames, not a second reading of them.
    ASSERT_TRUE(WaitForRunningBoard());
    const engine::GameObject* next = SameTile()->GetComponent<PuzzleNotOddObject>()->_imageMarker.get();
    // A different marker is needed: only then does an equal first sprite show that frames are
    // shared between tiles.
    ASSERT_NE(next, marker);
    ASSERT_TRUE(TapSame());
    ASSERT_TRUE(WaitForFrames(next));
    // The same sprite object, not an equal copy. Had the frames been let go between the boards,
    // lock would give null and this would fail.
    EXPECT_EQ(next->GetComponent<ImageAnimatedGif>()->GetSprites().front(), frames.front().lock());
    EXPECT_EQ(Reads().at("Collision"), 1);

    Harness().Manager().SwitchCanvas(GameCanvasType::MainMenu);
    ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == GameCanvasType::MainMenu; }));
    ASSERT_TRUE(WaitFor([&] { return frames.front().expired(); }, 5.0f)) << "no board is played any more";
    // The last board stays behind the menu, each hidden marker still holding the one picture it showed.
    const engine::SpritePtr& onTheMarker = next->GetComponent<engine::Image>()->sprite;
    for (const auto& frame : frames) {
        // The marker's image owns one sprite of the list, so that one is still alive and is passed
        // over; each other frame has to be gone.
        if (frame.lock() != onTheMarker) {
            EXPECT_TRUE(frame.expired());
        }
    }
}

TEST_F(AnimatedFramesOnScreen, BackOnTheMainMenuTheLevelsAnimationsAreLetGoAndTheMenusPlayOn) {
    ASSERT_NE(Play(0, 0, 3), nullptr);
    const ImageAnimatedGif* life = Level()->imageLife.get();
    ASSERT_NE(life, nullptr);
    // The list has to be filled before it is copied, or there would be nothing to check below.
    ASSERT_TRUE(WaitFor([&] { return life->AreFramesLoaded(); }));
    const auto& sprites = life->GetSprites();
    const std::vector<std::weak_ptr<const engine::Sprite>> hearts(sprites.begin(), sprites.end());
    const std::vector<std::weak_ptr<const engine::Sprite>> stars(Level()->imageStar->GetSprites().begin(),
                                                                 Level()->imageStar->GetSprites().end());

    Harness().Manager().SwitchCanvas(GameCanvasType::MainMenu);
    ASSERT_TRUE(WaitFor([&] { return Harness().ActiveType() == GameCanvasType::MainMenu; }));
    Harness().Frames(2);
    const engine::SpritePtr& onTheIcon = life->GetComponent<engine::Image>()->sprite;
    for (const auto& heart : hearts) {
        if (heart.lock() != onTheIcon) {
            EXPECT_TRUE(heart.expired()) << "no shown screen plays the heart; the icon keeps only its picture";
        }
    }
    // The menu's player uses the same sprites, so here the opposite holds: leaving the level must
    // not release them.
    for (const auto& star : stars) {
        EXPECT_FALSE(star.expired()) << "the menu's star shares the counter's frames and is up";
    }
    // Still one read: the menu went on with the frames in memory instead of fetching them again.
    EXPECT_EQ(Reads().at("Glowing-star"), 1);
}

} // namespace
} // namespace zelvoria::testing
