// Sharing a board: the share button freezes play, the picture of the drawn frame goes to the share
// sheet, and whatever the sheet reports, play ends on the paused screen with the timer where it
// stopped.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/image/Png.h"
#include "support/TempFolder.h"

namespace zelvoria::testing {
namespace {

using platform::ShareResult;
namespace fs = std::filesystem;

constexpr const char* kShareButton = "Canvas/GameUI/ButtonShare";
constexpr const char* kContinueButton = "Canvas/GamePausedMenu/ButtonContinue";
constexpr const char* kBannerStrip = "SimulatedAdsOverlay/BannerStrip";

// The harness's recording sheet keeps each request open until a test calls AnswerLast, so the test
// decides how long a share lasts and how it ends.
class LevelSharingTest : public LevelScreenTest {
protected:
    [[nodiscard]] platform::RecordingShareSheet& Sheet() { return Harness().ShareSheet(); }
    [[nodiscard]] std::size_t Requests() { return Sheet().Requests().size(); }
    // Also false when the level screen is not the active one, as Level() is then null.
    [[nodiscard]] bool IsNamePanelShown() { return Level() != nullptr && Level()->_panelGameName->activeSelf(); }

    // Taps Share and lets the routine reach the sheet.
    bool Share() {
        // Counted before the tap so that only a new request ends the wait; a second share in the
        // same test would otherwise be satisfied by the first one's request.
        const std::size_t before = Requests();
        if (!Harness().Tap(kShareButton)) {
            return false;
        }
        return WaitFor([&] { return Requests() > before; }, 1);
    }
};

TEST_F(LevelSharingTest, AShareWithTimeLeftEndsPausedAndContinuingCountsDownFromThere) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    // The clock falls in steps of a frame, 1/60 s. The added half frame accepts a reading such as
    // 6.305, so rounding cannot make the wait run one frame further.
    ASSERT_TRUE(WaitFor([&] { return level->GetTimeLeft() <= 6.3f + 1.0f / 120.0f; }));
    ASSERT_TRUE(Share());
    // Read once the request is out, when the clock has already stopped, and used as the reference
    // for every later check.
    const float left = level->GetTimeLeft();
    EXPECT_NEAR(left, 6.3f, 0.05f); // the press and release take a frame each
    Harness().Seconds(3);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left); // frozen while the sheet is open
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);

    ASSERT_TRUE(Sheet().AnswerLast(ShareResult::Shared, "clipboard"));
    // The report takes effect in the game's next frame, so one has to run before the screen is
    // checked.
    Harness().Frames(1);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    EXPECT_TRUE(IsLocked());
    EXPECT_FALSE(level->_panelGameName->activeSelf());
    Harness().Seconds(2);
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);

    ASSERT_TRUE(Harness().Tap(kContinueButton));
    ASSERT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    EXPECT_FALSE(IsLocked());
    // Play resumes within the tap, so up to two frames may already have been counted: 2.5/60 is
    // about 0.042 s.
    EXPECT_NEAR(level->GetTimeLeft(), left, 2.5f / 60.0f);
    Harness().Seconds(1);
    // Allows one frame more than the check above, for the second that has just been played.
    EXPECT_NEAR(level->GetTimeLeft(), left - 1.0f, 3.5f / 60.0f);
}

TEST_F(LevelSharingTest, TheSheetGetsThePictureAndTheWordsAndASecondShareReplacesThePicture) {
    ASSERT_NE(Play(0, 1, 3), nullptr);
    ASSERT_TRUE(Share());
    // A copy, because it is still compared after the second share has added to the list of
    // requests.
    const platform::ShareContent first = Sheet().Requests()[0].content;
    EXPECT_EQ(first.file, Harness().CacheFolder() / "zelvoria_ss.png");
    EXPECT_EQ(first.subject, Configuration().shareLevelSubject);
    EXPECT_EQ(first.text, Configuration().shareLevelText);
    EXPECT_EQ(first.url, Configuration().shareLevelUrl);
    ASSERT_TRUE(fs::exists(first.file));
    // Only the owner may list, enter or change the folder that holds the picture.
    EXPECT_EQ(testing_support::ModeOf(Harness().CacheFolder()), 0700u);

    ASSERT_TRUE(Sheet().AnswerLast(ShareResult::NotShared, ""));
    Harness().Frames(1);
    ASSERT_TRUE(Harness().Tap(kContinueButton));
    ASSERT_TRUE(WaitForRunningBoard());
    // Spoil the earlier picture: the next share must write a whole new one in its place.
    std::ofstream(first.file, std::ios::binary | std::ios::trunc) << "not a picture";
    ASSERT_TRUE(Share());
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(Sheet().Requests()[1].content.file, first.file);
    // The spoiled text could not be decoded as a PNG, so loading it at full size shows that the
    // file was written anew.
    const engine::Sprite picture = platform::LoadPng(first.file);
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
}

TEST_F(LevelSharingTest, TheButtonIsIgnoredWhileABoardGrowsInAnAnswerIsProcessedOrAShareIsOpen) {
    GameDataManager::SetLevelIndex(0);
    GameDataManager::SetLevelSubIndex(1);
    // Switches the screen directly, because Play() returns only once the board runs and this test
    // needs the moment before.
    Harness().Manager().SwitchCanvas(GameCanvasType::GameUI);
    // The odd tile exists before the board accepts taps, and that gap is the growing-in phase
    // tested next.
    ASSERT_TRUE(WaitFor([&] { return Level() != nullptr && Level()->GetPuzzleOddObject() != nullptr; }));
    ASSERT_FALSE(IsBoardRunning()); // still growing in
    // Tap() succeeds although the game ignores the press, so only the request count tells whether
    // a share began.
    ASSERT_TRUE(Harness().Tap(kShareButton));
    Harness().Frames(2);
    EXPECT_EQ(Requests(), 0u) << "while the board grows in";

    ASSERT_TRUE(WaitForRunningBoard());
    ASSERT_TRUE(TapOdd());
    // Follows the answer with no wait in between, while the game is still locked by it.
    ASSERT_TRUE(Harness().Tap(kShareButton));
    Harness().Frames(2);
    EXPECT_EQ(Requests(), 0u) << "while an answer is processed";

    ASSERT_TRUE(WaitForRunningBoard());
    ASSERT_TRUE(Share());
    ASSERT_TRUE(Harness().Tap(kShareButton));
    Harness().Frames(2);
    // The one request is the open share; the second tap added none.
    EXPECT_EQ(Requests(), 1u) << "while another share is open";
}

// One report from the share sheet and the log line it must give. The end state is the same for
// every row, so it is not part of the table.
struct OutcomeCase {
    const char* name;
    ShareResult result;
    const char* target;
    const char* logLine;
};

class LevelSharingOutcomes : public LevelSharingTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LevelSharingOutcomes, EveryOutcomeLogsTheLineAndEndsPaused) {
    const OutcomeCase& c = GetParam();
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(Share());
    EXPECT_TRUE(IsNamePanelShown());
    const float left = level->GetTimeLeft();
    // Opened after the share has begun, so the line found must come from the answer.
    engine::LogCapture log;
    ASSERT_TRUE(Sheet().AnswerLast(c.result, c.target));
    Harness().Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
    EXPECT_TRUE(IsLocked());
    EXPECT_FALSE(level->_panelGameName->activeSelf());
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);
}

// Covers all three results, with and without a target. The target is logged exactly as reported,
// so an app identifier such as com.example.chat appears unchanged, and an empty one leaves nothing
// after the colon.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSharingOutcomes,
    ::testing::Values(
        OutcomeCase{"Clipboard", ShareResult::Shared, "clipboard", "Share result: Shared, selected app: clipboard"},
        OutcomeCase{"Pictures", ShareResult::Shared, "pictures", "Share result: Shared, selected app: pictures"},
        OutcomeCase{"Email", ShareResult::Shared, "email", "Share result: Shared, selected app: email"},
        OutcomeCase{"PhoneApp", ShareResult::Shared, "com.example.chat",
                    "Share result: Shared, selected app: com.example.chat"},
        OutcomeCase{"Cancel", ShareResult::NotShared, "", "Share result: NotShared, selected app: "},
        OutcomeCase{"FailedTarget", ShareResult::Undetermined, "pictures",
                    "Share result: Undetermined, selected app: pictures"},
        OutcomeCase{"Undetermined", ShareResult::Undetermined, "", "Share result: Undetermined, selected app: "}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LevelSharingTest, AReportThatNeverComesLeavesTheLevelLockedAndTheGameResponsive) {
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(Share());
    const float left = level->GetTimeLeft();
    const std::uint64_t frames = Harness().Renderer().FramesRendered();
    Harness().Seconds(30);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    EXPECT_TRUE(IsLocked());
    EXPECT_FLOAT_EQ(level->GetTimeLeft(), left);
    // Thirty seconds at 60 frames each make 1800, so the frames kept coming all through the wait.
    EXPECT_GE(Harness().Renderer().FramesRendered(), frames + 1800);
    // Taps and the back key are answered (and refused by the lock), nothing stops the frames.
    ASSERT_TRUE(TapOdd());
    Harness().Back();
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GameUI);
    // Play() set the score to 0, and it is still 0 although the right tile was tapped: the lock
    // refused the answer.
    EXPECT_EQ(GameDataManager::GetScore(), 0);
    Harness().Manager().DisplayMessage("still here");
    Harness().Frames(1);
    EXPECT_TRUE(Harness().IsShown("Canvas/PanelDisplayMessageWindow"));
    // A report that comes at last still ends the share the usual way.
    ASSERT_TRUE(Sheet().AnswerLast(ShareResult::Shared, "clipboard"));
    Harness().Frames(1);
    EXPECT_EQ(Harness().ActiveType(), GameCanvasType::GamePausedMenu);
}

// A pixel of a captured RGB image.
struct Rgb {
    // Signed integers, so that a difference between two channels can be negative.
    int r, g, b;
};
// Rows follow one another from the top, four bytes to a pixel, with the alpha byte left out. In a
// picture 540 wide, (20, 952) starts at (952 * 540 + 20) * 4 = 2056400. The point must lie inside
// the picture.
Rgb PixelOf(const engine::Sprite& sprite, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) + static_cast<std::size_t>(x)) * 4;
    return {sprite.rgba[at], sprite.rgba[at + 1], sprite.rgba[at + 2]};
}
// The same layout with three bytes to a pixel, as a captured frame has no alpha: (20, 952) starts
// at 514100 * 3 = 1542300.
Rgb PixelOf(const engine::CapturedImage& image, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}
bool Near(Rgb pixel, engine::Color colour) {
    return std::abs(pixel.r - static_cast<int>(std::lround(colour.r * 255))) <= 3 &&
           std::abs(pixel.g - static_cast<int>(std::lround(colour.g * 255))) <= 3 &&
           std::abs(pixel.b - static_cast<int>(std::lround(colour.b * 255))) <= 3;
}

TEST_F(LevelSharingTest, ThePictureHoldsTheNamePanelAndNotTheBanner) {
    HarnessOptions options;
    options.drawPixels = true;
    // Replaces the game SetUp started, since this test compares real pixels of the screen.
    Start(options);
    ShortV2GameController* level = Play(0, 1, 3);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Harness().IsShown(kBannerStrip); }, 30)) << "no banner to keep out";
    Harness().Frames(1);
    // Both colours are taken from the live objects before the share, so the test holds if the
    // design changes them.
    const engine::Color banner = Harness().Find(kBannerStrip)->GetComponent<engine::Image>()->color;
    const engine::Color name = level->_panelGameName->GetComponent<engine::Image>()->color;
    // A point inside both the banner strip and the name panel: the strip's lower-left corner area.
    const int x = 20;
    // Rows count from the top, so this is row 952, eight pixels above the bottom edge.
    const int y = 960 - 8;
    const std::optional<engine::CapturedImage> before = Harness().FrameRenderer().CaptureFrame();
    ASSERT_TRUE(before.has_value());
    // Without this, the later check that the banner is missing from the picture would also pass at
    // a point it never covered.
    ASSERT_TRUE(Near(PixelOf(*before, x, y), banner)) << "the banner is on screen before the share";

    ASSERT_TRUE(Share());
    const engine::Sprite picture = platform::LoadPng(Sheet().Requests()[0].content.file);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    EXPECT_TRUE(Near(PixelOf(picture, x, y), name)) << "the name panel is in the picture";
    // A second point, halfway across and in row 927, shows that the panel reaches beyond the
    // corner.
    EXPECT_TRUE(Near(PixelOf(picture, 270, 960 - 33), name));
    EXPECT_FALSE(Near(PixelOf(picture, x, y), banner));

    ASSERT_TRUE(Sheet().AnswerLast(ShareResult::Shared, "clipboard"));
    Harness().Frames(1);
    ASSERT_TRUE(Harness().Tap(kContinueButton));
    EXPECT_TRUE(WaitFor([&] { return Harness().IsShown(kBannerStrip); }, 30)) << "the banner comes back";
}

} // namespace
} // namespace zelvoria::testing
