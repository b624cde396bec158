/*
 * Follows an emoji player's frames from the request to the catalogue until they are shown, with
 * the answer late, failed, outdated or meant for a player that is hidden, copied or gone. A
 * request goes out when a player with a sheet is shown, the answer waits until the test completes
 * it, and it reaches the player in the next display frame. Tests that need the time in between
 * step the engine by hand; the others use Play, which goes straight through it. With one picture
 * per display frame, a started player that gets its answer already shows frame 1 at the end of
 * that frame.
 */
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
    // The player is running, so Init swaps the sheet without stopping it. The answer puts up frame
    // 0 of the new sheet and the same display frame moves on to 1.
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
    // Both answers are queued here and run in one display frame. Had the outdated one been taken,
    // the player would hold Heart-red's 56 frames.
    catalogue.CompleteAll(); // Heart-red's answer comes first
    headless.AdvanceFrames(1);
    EXPECT_EQ(player->GetSprites().size(), 20u);
    // Init does not start the animation of a player that was standing still, so frame 0 stays up.
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 0));
    EXPECT_EQ(player->GetSprites().back()->name, FrameName("Rocket", 19));
}

TEST_F(ImageAnimatedGifOneFrameEach, FramesMissingFromTheResourcesShowAsEmptyPictures) {
    // Replaces the full sheet from the fixture with 3 frames, while the table still promises 20.
    // The player keeps to the table: places 3 to 19 are empty and still take their turn.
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
    // A failed folder counts as answered: the player does not go on waiting, it runs through 20
    // empty places.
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
    // The name is turned down before the catalogue is asked, so Play has nothing to deliver.
    EXPECT_TRUE(catalogue.PendingRequests().empty());
    EXPECT_FALSE(player->IsInitialized());
    headless.AdvanceFrames(10);
    EXPECT_EQ(Shown(*image), "<none>");
}

TEST_F(ImageAnimatedGifTest, WithoutACatalogueThePlayerWarnsAndShowsNoFrames) {
    // Takes away the catalogue that the fixture's constructor has set; this has to come before the
    // activation inside Play, which would otherwise ask it.
    ImageAnimatedGif::SetAssetCatalogue(nullptr);
    engine::LogCapture log;
    ImageAnimatedGif* player = Play(MakePlayer("Heart-red"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "No asset catalogue for the animated emoji: Heart-red has no frames"));
    // 60 display frames are 0.1 s, more than two of Heart-red's pictures at 2/56 s each, so the
    // index must have moved although nothing can be shown.
    headless.AdvanceFrames(60);
    EXPECT_EQ(Shown(*image), "<none>");
    EXPECT_GT(player->GetCurrentAnimationIndex(), 1);
}

TEST_F(ImageAnimatedGifOneFrameEach, UpdateTextureScalesTheImageAndPlaysTheNewSheetFromItsStart) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->_loop = false;
    Play(player);
    // Rocket's cycle takes 20 display frames, so after 30 the player has certainly stopped and
    // UpdateTexture has to start it again by itself.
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
    // The copy is taken while the request is still open. It has to be given the frames as well, or
    // it would stay empty, since nobody calls Init on it.
    auto* copy = engine::Instantiate(player, static_cast<engine::GameObject*>(nullptr));
    ASSERT_NE(copy, nullptr);
    DeliverFrames();
    EXPECT_EQ(copy->GetSprites().size(), 20u);
    ASSERT_NE(copy->GetSprites().front(), nullptr);
    // `image` still belongs to the original, because Instantiate does not go through MakePlayer;
    // the copy's own image has to be looked up.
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

TEST_F(ImageAnimatedGifOneFrameEach, APlayerUnderAHiddenParentAsksForNothingUntilShown) {
    auto* screen = engine::GameObject::Create("Screen", nullptr);
    screen->SetActive(false);
    ImageAnimatedGif* player = MakePlayer("", screen);
    // Being active itself is not enough: a player asks once its parents are active too.
    player->gameObject()->SetActive(true); // shown itself, but its screen is not
    player->Init("Rocket", false);
    // The start is remembered while the screen is hidden, which is why the player runs as soon as
    // its frames arrive.
    player->StartAnimation();
    headless.AdvanceFrames(3);
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Rocket")), 0);
    EXPECT_TRUE(player->AreFramesWaitingToBeShown());
    EXPECT_FALSE(player->AreFramesLoaded());

    screen->SetActive(true);
    // Checked without advancing a frame: showing the screen sends the request at once.
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Rocket")), 1);
    EXPECT_FALSE(player->AreFramesWaitingToBeShown());
    DeliverFrames();
    EXPECT_TRUE(player->AreFramesLoaded());
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 1));
    headless.AdvanceFrames(1);
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 2)) << "it plays once its frames are in";
}

TEST_F(ImageAnimatedGifOneFrameEach, AHiddenPlayerLetsGoOfItsFramesAndAsksAgainWhenShown) {
    ImageAnimatedGif* player = Play(MakePlayer("Rocket"));
    headless.AdvanceFrames(2);
    const std::string shown = Shown(*image);
    ASSERT_EQ(shown, FrameName("Rocket", 3));

    player->gameObject()->SetActive(false);
    // The frames are let go in a display frame after the hiding, not in SetActive itself; the next
    // test relies on that.
    headless.AdvanceFrames(1);
    EXPECT_TRUE(player->AreFramesWaitingToBeShown());
    // The list keeps its 20 places and just the pictures in them are dropped, so the sheet's
    // length and the player's position survive.
    ASSERT_EQ(player->GetSprites().size(), 20u);
    for (const engine::SpritePtr& frame : player->GetSprites()) {
        EXPECT_EQ(frame, nullptr);
    }

    player->gameObject()->SetActive(true);
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Rocket")), 2);
    // The index stands still during the wait too. Had it counted on through these two frames, the
    // picture after the delivery would not be 4.
    headless.AdvanceFrames(2);
    EXPECT_EQ(Shown(*image), shown) << "the image keeps its picture until the frames are back";
    DeliverFrames();
    EXPECT_EQ(Shown(*image), FrameName("Rocket", 4)) << "it goes on where it stood";
}

TEST_F(ImageAnimatedGifOneFrameEach, HiddenAndShownAgainInOneFrameItKeepsItsFrames) {
    ImageAnimatedGif* player = Play(MakePlayer("Rocket"));
    const engine::SpritePtr first = player->GetSprites().front();
    player->gameObject()->SetActive(false);
    // No display frame lies between hiding and showing, so the frames have not been let go and no
    // second request is needed.
    player->gameObject()->SetActive(true);
    headless.AdvanceFrames(2);
    EXPECT_TRUE(player->AreFramesLoaded());
    EXPECT_EQ(player->GetSprites().front(), first);
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Rocket")), 1);
}

TEST_F(ImageAnimatedGifOneFrameEach, AnAnswerForAPlayerHiddenMeanwhileWaitsUntilItIsShown) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->gameObject()->SetActive(true);
    headless.AdvanceFrames(1);
    player->gameObject()->SetActive(false);
    // This frame lets the player notice that it is hidden while its request is still open.
    headless.AdvanceFrames(1);
    DeliverFrames();
    EXPECT_EQ(Shown(*image), "<none>");
    EXPECT_TRUE(player->AreFramesWaitingToBeShown()) << "the answer came for a hidden player";

    player->gameObject()->SetActive(true);
    // The first answer left no frames behind, so it takes another delivery after the showing to
    // fill them in.
    DeliverFrames();
    EXPECT_TRUE(player->AreFramesLoaded());
    EXPECT_NE(player->GetSprites().front(), nullptr);
}

TEST_F(ImageAnimatedGifOneFrameEach, ATemplatesCopyShownLaterGetsItsFramesAndTheTemplateStillAsksNothing) {
    auto* templates = engine::GameObject::Create("Templates", nullptr);
    templates->SetActive(false);
    auto* board = engine::GameObject::Create("Board", nullptr);
    ImageAnimatedGif* original = MakePlayer("", templates); // a marker: hidden until its answer
    original->Init("Collision", false);
    engine::Image* originalImage = image;

    // The board is active, but the copy takes over the original's own inactive state and its
    // sheet, so it stays hidden and asks for nothing yet.
    auto* copy = engine::Instantiate(original, board);
    ASSERT_NE(copy, nullptr);
    headless.AdvanceFrames(2);
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Collision")), 0) << "the copy is hidden too";

    copy->gameObject()->SetActive(true);
    DeliverFrames();
    EXPECT_EQ(catalogue.LoadRequestCount(effects_testing::FolderOf("Collision")), 1);
    ASSERT_EQ(copy->GetSprites().size(), 39u);
    EXPECT_EQ(Shown(*copy->GetComponent<engine::Image>()), FrameName("Collision", 0));
    // Frames delivered to the copy must not end the original's wait; its parent is still hidden.
    EXPECT_TRUE(original->AreFramesWaitingToBeShown());
    EXPECT_EQ(Shown(*originalImage), "<none>");
}

// An image without a picture of its own would be a blank rectangle until the frames come; one
// with a picture keeps showing it.
TEST_F(ImageAnimatedGifOneFrameEach, WhileTheFramesAreOnTheirWayOnlyAnImageWithAPictureDraws) {
    // While waiting, the image is switched off just when it has no picture and would be visible.
    // At alpha 0 a blank rectangle cannot be seen, so the image stays enabled.
    struct Case {
        const char* what;
        bool ownPicture;
        float alpha;
        bool drawsWhileWaiting;
    };
    for (const Case& c : {Case{"no picture", false, 1.0f, false}, Case{"own picture", true, 1.0f, true},
                          Case{"no picture, see-through", false, 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        ImageAnimatedGif* player = MakePlayer("Rocket");
        // Colour and picture are set before the activation, since that is when the player decides
        // whether the image may draw.
        image->color = {1, 1, 1, c.alpha};
        if (c.ownPicture) {
            image->sprite = effects_testing::Frames("Placeholder", 1).front();
        }
        player->gameObject()->SetActive(true);
        headless.AdvanceFrames(1);
        ASSERT_FALSE(player->AreFramesLoaded());
        EXPECT_EQ(image->enabled(), c.drawsWhileWaiting);
        EXPECT_EQ(Shown(*image), c.ownPicture ? FrameName("Placeholder", 0) : "<none>");
        DeliverFrames();
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(Shown(*image), FrameName("Rocket", 1));
        // Removes this round's player before the next one is made, so that each case has the
        // catalogue's answers to itself.
        engine::Destroy(player->gameObject());
        headless.AdvanceFrames(1);
    }
}

TEST_F(ImageAnimatedGifOneFrameEach, AnAnswerForAPlayerDestroyedMeanwhileIsDropped) {
    ImageAnimatedGif* player = MakePlayer("Rocket");
    player->gameObject()->SetActive(true);
    headless.AdvanceFrames(1);
    // Proves that a request is really open before the player goes. The catalogue lists the folder
    // without the closing slash that FolderOf adds.
    ASSERT_EQ(catalogue.PendingRequests(), std::vector<std::string>{"noto-emoji-animation/Rocket"});
    engine::Destroy(player->gameObject());
    headless.AdvanceFrames(1);
    engine::LogCapture log;
    // The answer arrives with its player gone and must be dropped without a trace; `player` is not
    // touched after the destruction.
    DeliverFrames();
    EXPECT_FALSE(log.Contains("Rocket is loaded"));
}

} // namespace
