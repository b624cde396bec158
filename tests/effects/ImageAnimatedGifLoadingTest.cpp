#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AnimatedGifFixture.h"
#include "effects/ImageAnimatedGif.h"

using effects_testing::FrameName;
using effects_testing::ImageAnimatedGifOneFrameEach;
using effects_testing::ImageAnimatedGifTest;
using effects_testing::Shown;
using zelvoria::ImageAnimatedGif;

namespace {

TEST_F(ImageAnimatedGifOneFrameEach, InitOnARunningPlayerGoesOnWithTheNewSheet) {
    ImageAnimatedGif* player = Play(MakePlayer("Heart-red"));
    headless.AdvanceFrames(3);
    player->Init("Heart-broken", false);
    EXPECT_TRUE(player->IsAnimationStarted());
    DeliverFrames();
    EXPECT_EQ(Shown(*image), FrameName("Heart-broken", 1));
    headless.AdvanceFrames(1);
    EXPECT_EQ(Shown(*image), FrameName("Heart-broken", 2));
}

TEST_F(ImageAnimatedGifOneFrameEach, OnlyTheAnswerToTheLatestInitCounts) {
    ImageAnimatedGif* player = MakePlayer("");
    player->gameObject()->SetActive(true);
    player->Init("Heart-red", false);
    player->Init("Rocket", false);
    catalogue.CompleteAll(); // Heart-red's answer comes first
    headless.AdvanceFrames(1);
    EXPECT_EQ(player->GetSprites().size(), 20u);
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 0));
    EXPECT_EQ(player->GetSprites().back()->name, FrameName("Rocket", 19));
}

TEST_F(ImageAnimatedGifOneFrameEach, FramesMissingFromTheResourcesShowAsEmptyPictures) {
    catalogue.SetFolder(effects_testing::FolderOf("Rocket"), effects_testing::Frames("Rocket", 3));
    Play(MakePlayer("Rocket"));
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(Shown(*image));
        headless.AdvanceFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Rocket:1", "Rocket:2", "<none>", "<none>", "<none>"}));
}

TEST_F(ImageAnimatedGifOneFrameEach, AFolderThatFailsIsLoggedAndPlaysEmptyPictures) {
    catalogue.SetFailure(effects_testing::FolderOf("Rocket"), "disk on fire");
    engine::LogCapture log;
    ImageAnimatedGif* player = Play(MakePlayer("Rocket"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The frames of Rocket could not be loaded: disk on fire"));
    EXPECT_FALSE(log.Contains("Rocket is loaded; frameSize: 20"));
    EXPECT_TRUE(player->AreFramesLoaded());
    EXPECT_EQ(Shown(*image), "<none>");
    const std::int32_t index = player->GetCurrentAnimationIndex();
    headless.AdvanceFrames(2);
    EXPECT_EQ(player->GetCurrentAnimationIndex(), index + 2) << "it still counts its frames";
}

TEST_F(ImageAnimatedGifTest, TheLoadIsLoggedWithTheFrameCount) {
    engine::LogCapture log;
    Play(MakePlayer("Collision"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Collision is loaded; frameSize: 39"));
}

TEST_F(ImageAnimatedGifTest, ANameOutsideTheTablePlaysNothing) {
    engine::LogCapture log;
    ImageAnimatedGif* player = Play(MakePlayer("Unicorn"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "\"Unicorn\" is not an animated emoji of the game; nothing to play"));
    EXPECT_TRUE(catalogue.PendingRequests().empty());
    EXPECT_FALSE(player->IsInitialized());
    headless.AdvanceFrames(10);
    EXPECT_EQ(Shown(*image), "<none>");
}

TEST_F(ImageAnimatedGifTest, WithoutACatalogueThePlayerWarnsAndShowsNoFrames) {
    ImageAnimatedGif::SetAssetCatalogue(nullptr);
    engine::LogCapture log;
    ImageAnimatedGif* player = Play(MakePlayer("Heart-red"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "No asset catalogue for the animated emoji: Heart-red has no frames"));
    headless.AdvanceFrames(60);
    EXPECT_EQ(Shown(*image), "<none>");
    EXPECT_GT(player->GetCurrentAnimationIndex(), 1);
}

TEST_F(ImageAnimatedGifOneFrameEach, UpdateTextureScalesTheImageAndPlaysTheNewSheetFromItsStart) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->_loop = false;
    Play(player);
    headless.AdvanceFrames(30); // ended
    player->UpdateTexture("Collision", 1.5f);
    EXPECT_EQ(player->transform()->localScale, engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(player->_texture, "Collision");
    EXPECT_TRUE(player->IsAnimationStarted());
    EXPECT_EQ(player->GetCurrentAnimationLoopCounter(), 0);
    DeliverFrames();
    EXPECT_EQ(Shown(*image), FrameName("Collision", 1));
}

TEST_F(ImageAnimatedGifOneFrameEach, ACopyMadeWhileTheFramesAreOnTheirWayGetsThemToo) {
    ImageAnimatedGif* player = MakePlayer("");
    player->gameObject()->SetActive(true);
    player->Init("Rocket", false);
    player->StartAnimation();
    auto* copy = engine::Instantiate(player, static_cast<engine::GameObject*>(nullptr));
    ASSERT_NE(copy, nullptr);
    DeliverFrames();
    EXPECT_EQ(copy->GetSprites().size(), 20u);
    ASSERT_NE(copy->GetSprites().front(), nullptr);
    EXPECT_EQ(Shown(*copy->GetComponent<engine::Image>()), FrameName("Rocket", 1));
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 1));
}

TEST_F(ImageAnimatedGifOneFrameEach, FramesAskedForBeforeTheFirstActivationAreAskedForOnce) {
    ImageAnimatedGif* player = MakePlayer("");
    player->Init("Rocket", false); // set up while the scene is built, before any hook
    player->gameObject()->SetActive(true);
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Rocket")), 1);
    DeliverFrames();
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 0));
}

} // namespace
