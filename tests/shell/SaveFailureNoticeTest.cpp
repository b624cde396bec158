// The notice a player sees when progress cannot be saved, through the real scene.

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kNotice = "SaveFailureNotice/Panel";

std::string NoticeText(GameHarness& game) {
    engine::GameObject* message = game.Find("SaveFailureNotice/Panel/Message");
    const engine::Text* text = message != nullptr ? message->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text>";
}

int ErrorsStartingWith(const engine::LogCapture& capture, std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        count += line.level == engine::LogLevel::Error && line.text.starts_with(text) ? 1 : 0;
    }
    return count;
}

int InfoLines(const engine::LogCapture& capture, std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        count += line.level == engine::LogLevel::Info && line.text == text ? 1 : 0;
    }
    return count;
}

TEST(SaveFailureNotice, ShowsWhileSavesFailIsToldOnceAndGoesWhenASaveSucceeds) {
    GameHarness game;
    ASSERT_NE(game.Find(kNotice), nullptr);
    EXPECT_FALSE(game.IsShown(kNotice));

    engine::LogCapture capture;
    game.Store().SetFailWrites(true);
    GameDataManager::SetDiamond(5);
    game.Frames(1);
    ASSERT_TRUE(game.IsShown(kNotice));
    EXPECT_EQ(NoticeText(game), "Progress cannot be saved: writes are switched off");

    // The game plays on: later changes are kept in memory and each save is tried again, but the
    // player is told once.
    GameDataManager::SetDiamond(6);
    GameDataManager::SetStar(2);
    game.Frames(3);
    EXPECT_TRUE(game.IsShown(kNotice));
    EXPECT_EQ(GameDataManager::GetDiamond(), 6);
    EXPECT_EQ(ErrorsStartingWith(capture, "Progress cannot be saved: "), 1);
    EXPECT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonPlay")) << "the notice takes no taps";

    game.Store().SetFailWrites(false);
    GameDataManager::SetDiamond(7);
    game.Frames(1);
    EXPECT_FALSE(game.IsShown(kNotice));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Progress is saved again"));

    GameDataManager::ResetInMemoryState(); // a restart reads what was stored last
    EXPECT_EQ(GameDataManager::GetDiamond(), 7);
    EXPECT_EQ(GameDataManager::GetStar(), 2);
}

// A disk at the edge of full lets every other save through: the notice comes and goes with them,
// and the log tells the cause once, not at every turn.
TEST(SaveFailureNotice, SavesThatFailAndSucceedByTurnsAreToldOnce) {
    GameHarness game;
    engine::LogCapture capture;
    for (int turn = 0; turn < 6; ++turn) {
        game.Store().SetFailWrites(true);
        GameDataManager::SetDiamond(10 + 2 * turn);
        game.Frames(1);
        EXPECT_TRUE(game.IsShown(kNotice)) << turn;
        game.Store().SetFailWrites(false);
        GameDataManager::SetDiamond(11 + 2 * turn);
        game.Frames(1);
        EXPECT_FALSE(game.IsShown(kNotice)) << turn;
    }
    EXPECT_EQ(ErrorsStartingWith(capture, "Progress cannot be saved: "), 1);
    EXPECT_EQ(InfoLines(capture, "Progress is saved again"), 1);
    GameDataManager::ResetInMemoryState();
    EXPECT_EQ(GameDataManager::GetDiamond(), 21);
}

} // namespace
} // namespace zelvoria::testing
