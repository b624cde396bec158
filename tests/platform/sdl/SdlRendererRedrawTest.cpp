// The renderer draws again only what changed: an unchanged frame is not presented, a changed one is
// drawn where it changed, and what it shows is always what a full redraw of the same list shows.

#include "platform/sdl/RendererFixture.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;

namespace {

using testing_support::kBlack;
using testing_support::kRed;
using testing_support::kWhite;

// The area checks below measure against the whole screen, which is 240 × 320 = 76800 pixels.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

// A picture with a pattern in it, so a copy sampled a pixel off shows.
engine::SpritePtr Pattern(int size, std::uint8_t seed) {
    // The pixel number wraps at 256, so a 32-pixel-wide pattern repeats after 8 rows. Pixel 10
    // with seed 3 gets red 373 - 256 = 117, green 110, blue 10 ^ 3 = 9 and alpha 138. Alpha runs
    // from 128 to 255; where it is below 255, drawing again over pixels that were not cleared
    // changes the result.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "pattern";
    sprite->width = size;
    sprite->height = size;
    sprite->rgba.resize(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0; i < sprite->rgba.size(); i += 4) {
        const auto p = static_cast<std::uint8_t>(i / 4);
        sprite->rgba[i] = static_cast<std::uint8_t>(p * 37 + seed);
        sprite->rgba[i + 1] = static_cast<std::uint8_t>(p * 11);
        sprite->rgba[i + 2] = static_cast<std::uint8_t>(p ^ seed);
        sprite->rgba[i + 3] = static_cast<std::uint8_t>(128 + (p % 128));
    }
    // A new id makes each pattern a picture of its own, even next to one of the same size.
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

// Compares a renderer that has seen an earlier frame with a new one given the same list. The tests
// alter a command or two of Menu(), render again, and look at the present count, the area drawn
// and the pixels.
class SdlRendererRedrawTest : public testing_support::RendererFixture {
protected:
    // A screen like a menu: a stretched backdrop picture, fills, a turned fill, pictures and labels.
    DrawList Menu() {
        // Spans x 10..230 and y 15..305, which leaves a margin around it. The other pictures,
        // fills and labels lie wholly or mostly on top of it.
        DrawQuad backdrop = Quad(kWidth / 2.0f, kHeight / 2.0f, kWidth - 20.0f, kHeight - 30.0f, kWhite);
        backdrop.sprite = _backdrop;
        DrawQuad emoji = Quad(60.3f, 80.6f, 45, 45, kWhite);
        emoji.sprite = _emoji;
        // Spans x 164..196 and y 74..106, whole pixels on each side, so a 32-pixel picture lands
        // here unscaled.
        DrawQuad badge = Quad(180, 90, 32, 32, kWhite);
        badge.sprite = _badge;
        DrawQuad corner = Quad(200.4f, 290.7f, 21.5f, 17.2f, kWhite); // a slice of a sliced picture
        corner.sprite = _emoji;
        corner.source = engine::PixelRect{0, 0, 6, 5};
        // The tests pick commands by position: 0 backdrop, 1 orange fill, 2 turned red fill, 3
        // emoji, 4 badge, 5 "Title", 6 "Play", 7 corner. Reordering them makes std::get throw
        // where the kind differs, and silently changes another command where it is the same.
        return Listing({0.2f, 0.3f, 0.4f, 1},
                       {backdrop, Quad(120, 200, 180, 40, {0.9f, 0.5f, 0.1f, 1}), Quad(120, 260, 150, 36, kRed, 12),
                        emoji, badge, Label("Title", 20, 120, 200, 40), Label("Play", 40, 185, 160, 30), corner});
    }

    // The tests expect this to be 1 after the first Render that follows Open, so each Open has to
    // start the count afresh.
    std::uint64_t Presented() const { return _renderer->PresentedFrameCount(); }

    // Offscreen frames shown in the window as a window's are, so what the window shows can be read.
    static platform::SdlRendererOptions Shown() {
        platform::SdlRendererOptions options;
        options.showOffscreenFrames = true;
        return options;
    }

    // Counts bytes, not pixels: a pixel that differs in red, green and blue adds three. Images of
    // different sizes fail the test here, as their bytes cannot be paired.
    static std::size_t Differing(const engine::CapturedImage& a, const engine::CapturedImage& b) {
        if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) {
            ADD_FAILURE() << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
            return a.rgb.size() + b.rgb.size();
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.rgb.size(); ++i) {
            differing += a.rgb[i] != b.rgb[i] ? 1 : 0;
        }
        return differing;
    }

    // What a renderer that never saw an earlier frame draws for `list`.
    static engine::CapturedImage FullRedraw(const DrawList& list) {
        // The window and renderer are local, so this first Render has no earlier frame to build
        // on. The renderer is declared after the window it uses and is therefore destroyed before
        // it. A missing capture becomes an empty image, which cannot match a real frame.
        platform::SdlWindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        platform::SdlWindow window(options);
        platform::SdlRenderer renderer(window);
        renderer.Render(list);
        return renderer.CaptureFrame().value_or(engine::CapturedImage{});
    }

    // Kept in the fixture so that repeated Menu() calls refer to the same pictures. Made inside
    // Menu(), they would get new ids each time and no two menus would be equal.
    engine::SpritePtr _backdrop = Pattern(16, 3);
    engine::SpritePtr _emoji = Pattern(24, 90);
    engine::SpritePtr _badge = Pattern(32, 200); // drawn at its own size
};

TEST_F(SdlRendererRedrawTest, AnUnchangedFrameIsNotPresentedAgain) {
    Open(kWidth, kHeight);
    const DrawList menu = Menu();
    _renderer->Render(menu);
    ASSERT_EQ(Presented(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        // The list is built anew each time, so it has to be recognised by its contents and not by
        // being the same object.
        _renderer->Render(Menu());
    }
    EXPECT_EQ(Presented(), 1u) << "the same list was drawn and presented again";

    // Changes too small to change a pixel: a label moved by a fraction of a pixel, a colour by less than
    // one step.
    DrawList nudged = Menu();
    // The label goes from y 120 to 120.2. The green below goes from 0.5 to 0.5005, which is 127.5
    // to about 127.6 on a scale of 255 and gives the same byte.
    std::get<DrawText>(nudged.commands[5]).y += 0.2f;
    std::get<DrawQuad>(nudged.commands[1]).color.g += 0.0005f;
    _renderer->Render(nudged);
    EXPECT_EQ(Presented(), 1u);
    // Compared with the list before the nudge, since that is the frame still standing. Skipping a
    // present must leave it readable.
    EXPECT_EQ(_renderer->CaptureFrame()->rgb, FullRedraw(menu).rgb) << "what the window shows is lost";
}

// Each case renders the menu, applies one change to a second menu and renders that. The result has
// to match a full redraw both in the captured frame and in the window, because a correct frame
// could still be copied to the window only in part.
TEST_F(SdlRendererRedrawTest, AChangedFrameIsPresentedAndDrawnOnlyWhereItChanged) {
    struct Case {
        std::string name;
        std::function<void(DrawList&)> change;
        bool partial; // whether only part of the screen needs drawing again
    };
    const std::vector<Case> cases{
        {"a fill moves", [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).centerX += 7; }, true},
        {"a fill changes colour", [](DrawList& l) { std::get<DrawQuad>(l.commands[1]).color = kBlack; }, true},
        {"a turned fill turns", [](DrawList& l) { std::get<DrawQuad>(l.commands[2]).rotationDegrees = 40; }, true},
        {"an animated picture shows its next frame",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[4]).sprite = Pattern(32, 17); }, true},
        {"a video frame changes the same picture in place",
         [](DrawList& l) {
             DrawQuad& badge = std::get<DrawQuad>(l.commands[4]);
             // The copy keeps the id and moves the revision on, as a new frame of the same video
             // does. Changing the shared picture itself would alter _badge for the cases that
             // follow.
             auto next = std::make_shared<engine::Sprite>(*badge.sprite);
             next->rgba.assign(next->rgba.size(), 255);
             ++next->revision;
             badge.sprite = next;
         },
         true},
        {"a stretched picture moves by a fraction",
         [](DrawList& l) { std::get<DrawQuad>(l.commands[3]).centerY += 1.5f; }, true},
        {"a slice shows another part of its picture",
         [](DrawList& l) {
             // The quad stays where it is and keeps its size; just the source rectangle moves, so
             // a comparison of positions alone would miss this.
             std::get<DrawQuad>(l.commands[7]).source = engine::PixelRect{6, 0, 6, 5};
         },
         true},
        {"a slice grows", [](DrawList& l) { std::get<DrawQuad>(l.commands[7]).width += 3; }, true},
        {"a label's text changes", [](DrawList& l) { std::get<DrawText>(l.commands[6]).text = "Go"; }, true},
        {"a label grows", [](DrawList& l) { std::get<DrawText>(l.commands[5]).scale = 1.3f; }, true},
        {"something appears",
         [](DrawList& l) {
             // The quad covers no more than x 20..40 and y 290..310, yet the case expects the
             // whole screen, because the list has become one command longer.
             const DrawQuad extra = Quad(30, 300, 20, 20, kRed);
             l.commands.emplace_back(extra);
         },
         false},
        {"the backdrop moves", [](DrawList& l) { std::get<DrawQuad>(l.commands[0]).centerX += 3; }, true},
        {"a picture at the top and a label at the bottom change",
         [](DrawList& l) {
             std::get<DrawQuad>(l.commands[4]).color = kRed;
             std::get<DrawText>(l.commands[6]).text = "Go";
         },
         true},
        {"the clear colour changes", [](DrawList& l) { l.clearColor = kBlack; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kWidth, kHeight, Shown());
        _renderer->Render(Menu());
        DrawList changed = Menu();
        c.change(changed);
        _renderer->Render(changed);
        EXPECT_EQ(Presented(), 2u);
        const SDL_Rect area = _renderer->LastDrawnArea();
        // An equality of two truths: partial cases must stay below 76800 pixels, and the others
        // must reach it.
        EXPECT_EQ(area.w * area.h < kWidth * kHeight, c.partial)
            << area.x << "," << area.y << " " << area.w << "x" << area.h;
        const engine::CapturedImage full = FullRedraw(changed);
        EXPECT_EQ(Differing(_renderer->CaptureFrame().value(), full), 0u)
            << "the partly redrawn frame differs from a full redraw";
        EXPECT_EQ(Differing(testing_support::WindowImage(_window->Handle()), full), 0u)
            << "the window shows something else than a full redraw";
    }
}

TEST_F(SdlRendererRedrawTest, ChangesFarApartAreDrawnAndShownApart) {
    Open(kWidth, kHeight, Shown());
    // Without the stretched backdrop, which a change anywhere on it would bring in whole.
    DrawList menu = Menu();
    // Every later command moves down by one, so the badge is now 3 and "Play" is 5.
    menu.commands.erase(menu.commands.begin());
    _renderer->Render(menu);
    DrawList changed = menu;
    std::get<DrawQuad>(changed.commands[3]).color = kRed; // the badge near the top
    std::get<DrawText>(changed.commands[5]).text = "Go";  // the label near the bottom
    _renderer->Render(changed);
    const std::vector<SDL_Rect>& areas = _renderer->LastDrawnAreas();
    // Asserted, not just expected, because both entries are read straight after.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(SDL_HasIntersection(&areas[0], &areas[1]), SDL_FALSE);
    const SDL_Rect box = _renderer->LastDrawnArea();
    // Going by the boxes, the badge is 32 × 32 = 1024 pixels and the label 160 × 30 = 4800,
    // together 5824. One box around both would be 160 × 141 = 22560, so the sum stays well under
    // half of it.
    EXPECT_LT(areas[0].w * areas[0].h + areas[1].w * areas[1].h, box.w * box.h / 2) << "drawn as the box around both";
    // Between the two, the window keeps what it showed.
    EXPECT_EQ(Differing(testing_support::WindowImage(_window->Handle()), FullRedraw(changed)), 0u);
}

TEST_F(SdlRendererRedrawTest, AWindowThatLostItsPixelsIsShownWholeAgain) {
    for (const Uint8 windowEvent : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(static_cast<int>(windowEvent));
        Open(kWidth, kHeight, Shown());
        const DrawList menu = Menu();
        _renderer->Render(menu);
        // What the window showed is gone, as when it was covered or minimised.
        SDL_Surface* surface = SDL_GetWindowSurface(_window->Handle());
        ASSERT_NE(surface, nullptr);
        // Green stands for whatever the window shows after losing its content. The renderer is not
        // told of this fill; it learns of the loss through the event pushed below.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(_window->Handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // SDL runs event watchers inside SDL_PushEvent. With the queue emptied afterwards, a
        // renderer that looked for the event in the queue during Render would not find it.
        SDL_FlushEvent(SDL_WINDOWEVENT);
        DrawList moved = Menu();
        // The change alone calls for a small area. The loss of the window has to win over it, or
        // green would remain around the moved fill.
        std::get<DrawQuad>(moved.commands[1]).centerX += 5; // something changed meanwhile too
        _renderer->Render(moved);
        EXPECT_EQ(Differing(testing_support::WindowImage(_window->Handle()), FullRedraw(moved)), 0u)
            << "part of the window still shows what covered it";
    }
    Open(kWidth, kHeight, Shown());
    _renderer->Render(Menu());
    SDL_SetWindowSize(_window->Handle(), kWidth + 40, kHeight + 20);
    SDL_PumpEvents();
    _renderer->Render(Menu());
    const engine::CapturedImage window = testing_support::WindowImage(_window->Handle());
    EXPECT_EQ(window.width, kWidth + 40);
    // Compared with the renderer's own frame, because FullRedraw always opens a 240 × 320 window
    // and the sizes would not match.
    EXPECT_EQ(Differing(window, _renderer->CaptureFrame().value()), 0u) << "the resized window is not all drawn";
}

TEST_F(SdlRendererRedrawTest, AFrameChangingEveryFrameIsPresentedEveryFrame) {
    Open(kWidth, kHeight);
    for (int frame = 0; frame < 10; ++frame) {
        DrawList list = Menu();
        // Menu() starts from 200 each time, so the centre is at 200, 201, 202 and so on, one pixel
        // from the frame before. Frame 0 is presented as the first frame.
        std::get<DrawQuad>(list.commands[1]).centerY += static_cast<float>(frame); // a tween moving it
        _renderer->Render(list);
        EXPECT_EQ(Presented(), static_cast<std::uint64_t>(frame + 1));
    }
}

TEST_F(SdlRendererRedrawTest, AnExposedOrResizedWindowIsDrawnWholeAgain) {
    Open(kWidth, kHeight);
    const DrawList menu = Menu();
    _renderer->Render(menu);

    for (const Uint8 windowEvent : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(static_cast<int>(windowEvent));
        // Read again for each event, because the count goes on rising through the loop in the same
        // renderer.
        const std::uint64_t before = Presented();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(_window->Handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        // The list is the same as before, so the event is the only reason to present.
        _renderer->Render(menu);
        EXPECT_EQ(Presented(), before + 1) << "the window lost what it showed and was not drawn again";
        const SDL_Rect area = _renderer->LastDrawnArea();
        EXPECT_EQ(area.w, kWidth);
        EXPECT_EQ(area.h, kHeight);
        // One event is worth one whole redraw; after that the unchanged list is left alone again.
        _renderer->Render(menu);
        EXPECT_EQ(Presented(), before + 1);
    }

    {
        const std::uint64_t before = Presented();
        // Asks for the same whole redraw by a direct call, with no event involved.
        _renderer->RedrawWhole();
        _renderer->Render(menu);
        EXPECT_EQ(Presented(), before + 1) << "asked to redraw it whole, the renderer left the frame as shown";
        EXPECT_EQ(_renderer->LastDrawnArea().w * _renderer->LastDrawnArea().h, kWidth * kHeight);
    }

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    other.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Any id but this window's will do, and adding one gives such an id.
    other.window.windowID = SDL_GetWindowID(_window->Handle()) + 1;
    ASSERT_EQ(SDL_PushEvent(&other), 1);
    SDL_FlushEvent(SDL_WINDOWEVENT);
    const std::uint64_t before = Presented();
    _renderer->Render(menu);
    EXPECT_EQ(Presented(), before) << "another window's event is not this one's";

    // The list is still unchanged here, so the new size alone must cause the present.
    SDL_SetWindowSize(_window->Handle(), kWidth + 40, kHeight + 20);
    SDL_PumpEvents();
    _renderer->Render(menu);
    EXPECT_EQ(Presented(), before + 1);
    const engine::CapturedImage frame = _renderer->CaptureFrame().value();
    EXPECT_EQ(frame.width, _renderer->ScreenWidth());
    EXPECT_EQ(frame.height, _renderer->ScreenHeight());
}

} // namespace
