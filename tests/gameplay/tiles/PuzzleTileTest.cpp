// The tiles on their own: one touch counts once, the markers and their timing, the sounds they
// cut off, and a tile that shows the lost life itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"

namespace zelvoria::testing {
namespace {

// Plays a real level through the shared screen fixture and taps single tiles, checking markers,
// sounds, score and lives around the moments where the tile's timing changes. The usual path is
// Play, then changes to the current board's data or lookups of its tiles, then TapOdd or TapSame,
// then steps of time placed just before and just after a limit. IsSounding tells what plays now,
// while Started counts what has ever been started, so the two answer different questions.
class PuzzleTileTest : public LevelScreenTest {
protected:
    // The tile's sound name is empty until an answer was accepted, and that counts as silent. A
    // sound without a source is passed over, and an unknown name gives false too.
    // AudioManager::instance must exist.
    [[nodiscard]] static bool IsSounding(const std::optional<std::string>& name) {
        if (!name) {
            return false;
        }
        for (const Sound& sound : AudioManager::instance->sounds) {
            if (sound.name == *name && sound.source) {
                return sound.source->IsPlaying();
            }
        }
        return false;
    }
    // Counts over the device's whole history, so a test that is not the first to start a clip has
    // to compare with a count taken earlier.
    [[nodiscard]] int Started(const std::string& clip) {
        const auto& started = Harness().Audio().StartedClips();
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
};

TEST_F(PuzzleTileTest, OneTouchOnTheOddTileCountsOnce) {
    UseTheConfigurationsTime();
    ASSERT_NE(Play(0, 1, 3), nullptr);
    PuzzleOddObject* odd = Level()->GetPuzzleOddObject();
    // Press and release over the tile: a pointer-down and a click reach it.
    ASSERT_TRUE(TapOdd());
    EXPECT_TRUE(IsLocked());
    EXPECT_TRUE(odd->_imageMarker->activeSelf());
    ASSERT_TRUE(odd->_findOddSucceedSound.has_value());
    EXPECT_EQ(Started(*odd->_findOddSucceedSound), 1);
    ASSERT_TRUE(WaitFor([] { return GameDataManager::GetScore() > 0; }, 5));
    // The score is already above zero here. The extra second gives a second count, if the click
    // had caused one, time to show up.
    Harness().Seconds(1);
    EXPECT_EQ(GameDataManager::GetScore(), 15); // one answer's worth, not two
}

TEST_F(PuzzleTileTest, TheOddMarkerHidesAndItsSoundStopsAfterTheMarkerDuration) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // A success sound longer than the marker, so that it is still sounding when the marker goes.
    PuzzleLevelData* data = Level()->GetCurrentPuzzleLevelData();
    data->useCustomFindOddSucceedSound = true;
    data->customFindOddSucceedSound = "all_levels_completed";
    PuzzleOddObject* odd = Level()->GetPuzzleOddObject();
    const float duration = odd->GetAnimationDuration();
    // Long enough to look at it a tenth of a second before its end.
    ASSERT_GT(duration, 0.2f);
    ASSERT_TRUE(TapOdd()); // the press was one frame ago
    Harness().Seconds(duration - 0.1f);
    EXPECT_TRUE(odd->_imageMarker->activeSelf());
    EXPECT_TRUE(IsSounding(odd->_findOddSucceedSound));
    Harness().Seconds(0.15f);
    EXPECT_FALSE(odd->_imageMarker->activeSelf());
    EXPECT_FALSE(IsSounding(odd->_findOddSucceedSound));
}

TEST_F(PuzzleTileTest, OneTouchOnASameTileCostsOneLife) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    // Remembered before the tap, so the wait below can tell by the changed pointer that a new
    // board has replaced this one and is running.
    engine::GameObject* board = Level()->GetPuzzleObjectsGridLayoutGroup();
    ASSERT_TRUE(TapSame());
    ASSERT_TRUE(WaitFor([&] { return IsBoardRunning() && Level()->GetPuzzleObjectsGridLayoutGroup() != board; }));
    EXPECT_EQ(GameDataManager::GetLife(), 2);
}

TEST_F(PuzzleTileTest, ASameTileWithoutItsOwnAnimationKeepsItsMarkerAndCutsItsSound) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    PuzzleLevelData* data = Level()->GetCurrentPuzzleLevelData();
    data->useCustomFindOddFailedSound = true;
    data->customFindOddFailedSound = "all_levels_completed";
    auto* same = SameTile(0)->GetComponent<PuzzleNotOddObject>();
    // Pins down the precondition: without its own animation the tile has nothing to put in the
    // marker's place, so the marker stays while the sound is still cut.
    ASSERT_FALSE(same->IsOneLifeGoneAnimationIncluded());
    ASSERT_TRUE(TapSame());
    ASSERT_TRUE(same->_findOddFailedSound.has_value());
    EXPECT_TRUE(IsSounding(same->_findOddFailedSound));
    Harness().Seconds(same->GetImageMarkerAnimationDuration() + 0.05f);
    EXPECT_TRUE(same->_imageMarker->activeSelf());
    EXPECT_FALSE(IsSounding(same->_findOddFailedSound));
}

TEST_F(PuzzleTileTest, ASameTileWithItsOwnAnimationShowsTheLossAndTheScreenWaitsForIt) {
    // Give the same-tile template a 1.2 s one-life-gone animation after its marker.
    PuzzleNotOddObject* sameTemplate = Configuration().puzzleNotOddObjectTemplate.get();
    engine::GameObject* animation = engine::GameObject::Create("OneLifeGoneAnimation", sameTemplate->gameObject());
    animation->AddComponent<engine::Image>();
    auto* gif = animation->AddComponent<ImageAnimatedGif>();
    gif->_customAnimationDuration = true;
    gif->_animationDuration = 1.2f;
    gif->_startAnimationOnLoad = false;
    gif->Init("Heart-broken", false);
    animation->SetActive(false);
    sameTemplate->_oneLifeGoneAnimation = animation;

    ASSERT_NE(Play(0, 1, 3), nullptr);
    auto* same = SameTile(0)->GetComponent<PuzzleNotOddObject>();
    ASSERT_TRUE(same->IsOneLifeGoneAnimationIncluded());
    const float marker = same->GetImageMarkerAnimationDuration();
    // Marker and animation run one after the other, so their lengths add up.
    ASSERT_NEAR(same->GetAnimationDuration(), marker + 1.2f, 1e-4f);
    // Taken before the tap, so that the later check counts only the sound started by this loss.
    const int lifeSounds = Started(Configuration().oneLifeGoneSound);

    ASSERT_TRUE(TapSame());
    // Ends 0.05 s before the change from marker to animation; the next step of 0.1 s ends 0.05 s
    // after it.
    Harness().Seconds(marker - 0.05f);
    EXPECT_TRUE(same->_imageMarker->activeSelf());
    EXPECT_FALSE(same->_oneLifeGoneAnimation->activeSelf());
    Harness().Seconds(0.1f);
    EXPECT_FALSE(same->_imageMarker->activeSelf());
    EXPECT_TRUE(same->_oneLifeGoneAnimation->activeSelf());
    EXPECT_EQ(Started(Configuration().oneLifeGoneSound), lifeSounds + 1);
    EXPECT_FALSE(IsSounding(same->_findOddFailedSound));

    // The screen takes the life once marker and animation are over, without its own heart.
    Harness().Seconds(1.2f - 0.15f);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    EXPECT_TRUE(Level()->textLife->gameObject()->activeSelf());
    Harness().Seconds(0.15f);
    EXPECT_EQ(GameDataManager::GetLife(), 2);
}

TEST_F(PuzzleTileTest, TapsWhileLockedDoNothing) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    Harness().Manager().LockGame();
    PuzzleOddObject* odd = Level()->GetPuzzleOddObject();
    auto* same = SameTile(0)->GetComponent<PuzzleNotOddObject>();
    // Marks where the history stands before the taps; the loop at the end looks only at clips
    // started after it.
    const std::size_t sounds = Harness().Audio().StartedClips().size();
    ASSERT_TRUE(TapOdd());
    ASSERT_TRUE(TapSame());
    Harness().Seconds(2);
    EXPECT_FALSE(odd->_imageMarker->activeSelf());
    EXPECT_FALSE(same->_imageMarker->activeSelf());
    // Both names are still unset, which shows that the tiles ignored the taps altogether and did
    // not merely stay quiet.
    EXPECT_FALSE(odd->_findOddSucceedSound.has_value());
    EXPECT_FALSE(same->_findOddFailedSound.has_value());
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    EXPECT_EQ(GameDataManager::GetLife(), 3);
    // Only the clock's own sounds, if any, started meanwhile: no answer sound.
    const auto& started = Harness().Audio().StartedClips();
    for (std::size_t i = sounds; i < started.size(); ++i) {
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix: "correct" followed by anything is found, the word later in a name is not.
        EXPECT_EQ(started[i].rfind("correct", 0), std::string::npos) << started[i];
        EXPECT_EQ(started[i].rfind("wrong", 0), std::string::npos) << started[i];
    }
}

} // namespace
} // namespace zelvoria::testing
