// The idle main menu in a window: only what moves on it is drawn again, at the moments it moves.

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameHarness.h"

namespace {

using zelvoria::testing::GameHarness;
using zelvoria::testing::HarnessOptions;

// The centre goes from world space to window pixels, and the casts drop the fraction to give the
// whole pixel that contains it.
SDL_Point ScreenCentre(const engine::GameObject& object) {
    const engine::RectTransform& rect = *object.transform();
    const engine::Vector2 point = engine::Canvas::WorldToScreenPoint(rect, rect.WorldCenter());
    return SDL_Point{static_cast<int>(point.x), static_cast<int>(point.y)};
}

// SDL counts the left and top edges as inside and the right and bottom edges as outside.
bool Inside(const SDL_Rect& area, SDL_Point point) { return SDL_PointInRect(&point, &area) == SDL_TRUE; }

// The menu's pictures are in and their first frames are up: the menu is idle but for its emoji.
void WaitForTheMenusPictures(GameHarness& game) {
    // A failure here ends this helper only; the calling test goes on.
    ASSERT_TRUE(game.WaitUntil([&] { return game.PicturesOnTheirWay() == 0; }));
    game.Seconds(0.5f);
}

// Real drawing is switched on because these tests ask the renderer what it drew and how often it
// presented.
HarnessOptions Pixels() {
    HarnessOptions options;
    options.drawPixels = true;
    options.platform = platform::PlatformKind::Other;
    options.simulatedAds = false;
    return options;
}

TEST(MainMenuRedraw, TheButtonsAreNotDrawnAgainWhileTheEmojiAreOnEachOfTheirFrames) {
    GameHarness game(Pixels());
    WaitForTheMenusPictures(game);
    // A cast to a reference throws when the type does not match, so a harness running with another
    // renderer fails the test at once.
    auto& renderer = dynamic_cast<platform::SdlRenderer&>(game.FrameRenderer());
    const std::string menu = "Canvas/MainMenu/";
    std::vector<SDL_Point> buttons;
    for (const char* name : {"ButtonPlay", "ButtonLevels", "ButtonStore", "ButtonSettings", "ButtonAbout"}) {
        const engine::GameObject* button = game.Find(menu + "ButtonIconGroup/" + name);
        ASSERT_NE(button, nullptr) << name;
        // The centres are taken once, since the buttons stand still for the whole test.
        buttons.push_back(ScreenCentre(*button));
    }
    const engine::GameObject* star = game.Find(menu + "PictureStar");
    ASSERT_NE(star, nullptr);
    const auto* starImage = star->GetComponent<engine::Image>();
    ASSERT_NE(starImage, nullptr);
    const SDL_Point starCentre = ScreenCentre(*star);

    int starFrames = 0;
    int presented = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The picture and the frame count are both noted before the frame runs, so any difference
        // afterwards comes from that one frame.
        const engine::SpritePtr starBefore = starImage->sprite;
        const std::uint64_t before = renderer.PresentedFrameCount();
        game.Frames(1);
        // Nothing may be presented on a frame where nothing moved, so the drawn area is judged
        // only together with this flag.
        const bool drawn = renderer.PresentedFrameCount() > before;
        presented += drawn ? 1 : 0;
        if (starImage->sprite != starBefore) {
            ++starFrames;
            ASSERT_TRUE(drawn) << "the star showed its next frame on frame " << frame << " and it was not presented";
            EXPECT_TRUE(Inside(renderer.LastDrawnArea(), starCentre));
        }
        for (const SDL_Point& button : buttons) {
            // The area of one presented frame is a single rectangle. This therefore also fails
            // when the rectangle around the changed pictures grows so large that it takes in a
            // button's centre.
            EXPECT_FALSE(drawn && Inside(renderer.LastDrawnArea(), button))
                << "an unchanged button was drawn again on frame " << frame;
        }
    }
    // Without this, a star that stood still would pass the loop without a single check of its
    // redraw.
    EXPECT_GT(starFrames, 10) << "the star is not playing";
    EXPECT_GT(presented, 0);
}

TEST(MainMenuRedraw, AButtonMovedByATweenIsDrawnOnEveryFrameItMoves) {
    GameHarness game(Pixels());
    WaitForTheMenusPictures(game);
    auto& renderer = dynamic_cast<platform::SdlRenderer&>(game.FrameRenderer());
    engine::GameObject* play = game.Find("Canvas/MainMenu/ButtonIconGroup/ButtonPlay");
    ASSERT_NE(play, nullptr);
    engine::RectTransform* rect = play->transform();
    // The target is an absolute position, 60 units right of the present one. The returned value is
    // not needed and is dropped explicitly.
    static_cast<void>(engine::Tweens::MoveX(rect, rect->position().x + 60, 0.5f));
    game.Frames(1); // a tween starts on the frame after it was made
    int moving = 0;
    while (engine::Tweens::IsTweening(rect)) {
        const std::uint64_t before = renderer.PresentedFrameCount();
        game.Frames(1);
        ++moving;
        // Exactly one more presented frame is required: none would make the move stutter, and two
        // would mean the same step was shown twice.
        ASSERT_EQ(renderer.PresentedFrameCount(), before + 1) << "frame " << moving << " of the move was not shown";
        // The centre is worked out again after each frame because the button has moved since the
        // last one.
        EXPECT_TRUE(Inside(renderer.LastDrawnArea(), ScreenCentre(*play)));
        // Half a second is about 30 frames; the limit of 60 keeps a tween that does not end from
        // looping forever, and the check after the loop rejects one that ends too soon.
        ASSERT_LT(moving, 60);
    }
    EXPECT_GT(moving, 20);
}

TEST(MainMenuRedraw, ATapThatOpensAnotherScreenDrawsItWhole) {
    GameHarness game(Pixels());
    WaitForTheMenusPictures(game);
    auto& renderer = dynamic_cast<platform::SdlRenderer&>(game.FrameRenderer());
    const std::uint64_t before = renderer.PresentedFrameCount();
    ASSERT_TRUE(game.Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    bool drewWhole = false;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            const SDL_Rect area = renderer.LastDrawnArea();
            // The wait calls this again and again, so a whole draw seen once is remembered; a
            // smaller redraw on a later frame must not wipe it out.
            drewWhole = drewWhole || (area.w == renderer.ScreenWidth() && area.h == renderer.ScreenHeight());
            return game.IsShown("Canvas/GameSettingsMenu");
        },
        3.0f));
    EXPECT_GT(renderer.PresentedFrameCount(), before);
    EXPECT_TRUE(drewWhole) << "the new screen was not drawn over the whole window";
}

} // namespace
