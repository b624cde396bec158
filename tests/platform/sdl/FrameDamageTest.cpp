// The parts of the screen a frame must draw again: apart where they lie apart, one where they meet, and
// never cutting through a picture SDL scales.

#include "platform/sdl/FrameDamage.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::ResolvedDraw;
using platform::ResolvedFrame;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 600;
constexpr SDL_Color kClear{10, 20, 30, 255};

ResolvedDraw Fill(float x, float y, float w, float h, SDL_Color color = {200, 100, 50, 255}) {
    ResolvedDraw draw;
    draw.kind = ResolvedDraw::Kind::Fill;
    draw.color = color;
    draw.target = SDL_FRect{x, y, w, h};
    // Has to come after the target is set, since the bounds are worked out from the draw as it
    // stands.
    draw.bounds = platform::BoundsOf(draw);
    return draw;
}

// A picture drawn larger than it is, which SDL scales.
ResolvedDraw Stretched(float x, float y, float w, float h) {
    ResolvedDraw draw;
    draw.kind = ResolvedDraw::Kind::Copy;
    draw.color = SDL_Color{255, 255, 255, 255};
    // The texture is 16 by 16, so the picture is scaled only if the target has another size;
    // callers must pass one that does.
    draw.textureWidth = 16;
    draw.textureHeight = 16;
    draw.source = SDL_Rect{0, 0, 16, 16};
    draw.spriteId = 7;
    draw.target = SDL_FRect{x, y, w, h};
    draw.bounds = platform::BoundsOf(draw);
    return draw;
}

// A menu-like frame: a stretched backdrop band across the middle, fills at the top and the bottom.
ResolvedFrame Screen() {
    // The test cases change draws by index: 0 is a fill at the top, 4 one at the bottom. Index 2
    // is the band, which spans the full width from y = 250 to 350.
    return {Fill(20, 20, 60, 40), Fill(300, 30, 50, 50), Stretched(0, 250, 400, 100), Fill(40, 500, 80, 40),
            Fill(250, 520, 100, 30)};
}

// Widened before multiplying, so that the product and the sums made from it are 64-bit.
std::int64_t Size(const SDL_Rect& r) { return std::int64_t{r.w} * std::int64_t{r.h}; }

// Adds up how much of the bounds each part covers and compares that with their area: a 10 by 10
// place split between parts covering 4 and 6 rows gives 40 + 60 = 100. Only what is on the screen
// counts, so bounds wholly outside it are covered by definition.
bool Covers(const std::vector<SDL_Rect>& areas, const SDL_Rect& bounds) {
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    SDL_Rect onScreen{};
    if (SDL_IntersectRect(&bounds, &screen, &onScreen) == SDL_FALSE) {
        return true;
    }
    std::int64_t covered = 0;
    for (const SDL_Rect& area : areas) {
        SDL_Rect both{};
        covered += SDL_IntersectRect(&area, &onScreen, &both) == SDL_TRUE ? Size(both) : 0;
    }
    return covered == Size(onScreen); // the areas do not overlap, so this counts each pixel once
}

// The parts lie on the screen, apart; every changed draw's old and new place is drawn again; and a
// stretched picture lies wholly inside a part or outside them all.
void ExpectSound(const ResolvedFrame& shown, const ResolvedFrame& next, const std::vector<SDL_Rect>& areas) {
    const SDL_Rect screen{0, 0, kWidth, kHeight};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        SDL_Rect inside{};
        // Also rejects an empty part, which intersects nothing. The clipped part equals the
        // original only if no edge lies beyond the screen.
        ASSERT_EQ(SDL_IntersectRect(&areas[i], &screen, &inside), SDL_TRUE);
        EXPECT_EQ(SDL_RectEquals(&inside, &areas[i]), SDL_TRUE) << "a part reaches off the screen";
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            // Parts that merely share an edge do not intersect for SDL, so neighbours may touch.
            EXPECT_EQ(SDL_HasIntersection(&areas[i], &areas[j]), SDL_FALSE) << "two parts overlap";
        }
    }
    // Draws are compared by position in the frame. When the counts differ, as when a draw appears,
    // there are no pairs and just the other checks apply.
    const bool paired = shown.size() == next.size();
    for (std::size_t i = 0; paired && i < next.size(); ++i) {
        // The old place matters as much as the new one: whatever lies beneath must be drawn there
        // again, or the moved draw would still show.
        if (!(shown[i] == next[i])) {
            EXPECT_TRUE(Covers(areas, shown[i].bounds)) << "where draw " << i << " was is not drawn again";
            EXPECT_TRUE(Covers(areas, next[i].bounds)) << "where draw " << i << " is is not drawn";
        }
    }
    for (const ResolvedDraw& draw : next) {
        SDL_Rect onScreen{};
        // Only the visible piece of a picture is compared, as parts end at the screen's edge and
        // could not contain one that hangs over it.
        if (draw.kind != ResolvedDraw::Kind::Copy || SDL_IntersectRect(&draw.bounds, &screen, &onScreen) == SDL_FALSE) {
            continue;
        }
        for (const SDL_Rect& area : areas) {
            SDL_Rect both{};
            if (SDL_IntersectRect(&area, &onScreen, &both) == SDL_TRUE) {
                EXPECT_EQ(SDL_RectEquals(&both, &onScreen), SDL_TRUE) << "a part cuts through a stretched picture";
            }
        }
    }
}

std::int64_t Drawn(const std::vector<SDL_Rect>& areas) {
    std::int64_t drawn = 0;
    for (const SDL_Rect& area : areas) {
        drawn += Size(area);
    }
    return drawn;
}

TEST(FrameDamage, ChangedPartsAreDrawnApartWhereTheyLieApartAndWholeWhereTheyMeet) {
    struct Case {
        // change receives the next frame and its clear colour, both equal to what is shown until
        // it alters them.
        std::string name;
        std::function<void(ResolvedFrame&, SDL_Color&)> change;
        std::size_t areas; // how many parts are drawn again
    };
    // The jump leaves (20, 20) for (300, 480), so two distant places are drawn. The small move
    // goes from x 20-80, y 20-60 to x 24-84, y 22-62; these overlap and become one part.
    const std::vector<Case> cases{
        {"nothing changes", [](ResolvedFrame&, SDL_Color&) {}, 0},
        {"one fill changes colour",
         [](ResolvedFrame& f, SDL_Color&) {
             f[0].color = {1, 2, 3, 255};
         },
         1},
        {"a fill at the top and one at the bottom change",
         [](ResolvedFrame& f, SDL_Color&) {
             f[0].color = {1, 2, 3, 255};
             f[4].color = {1, 2, 3, 255};
         },
         2},
        {"a fill jumps across the screen: where it was and where it is",
         [](ResolvedFrame& f, SDL_Color&) { f[0] = Fill(300, 480, 60, 40); }, 2},
        {"a fill moves a little: its old and new place overlap",
         [](ResolvedFrame& f, SDL_Color&) { f[0] = Fill(24, 22, 60, 40); }, 1},
        {"two fills moving into the stretched band: the band is drawn whole with both, where they were apart",
         [](ResolvedFrame& f, SDL_Color&) {
             // The new places reach y 240-260 and 340-360, and both overlap the band at 250-350.
             // Band and fills thus join into one part, and the two old places, still apart at the
             // top and the bottom, make three.
             f[0] = Fill(20, 240, 30, 20);
             f[4] = Fill(340, 340, 30, 20);
         },
         3},
        {"the clear colour changes",
         [](ResolvedFrame&, SDL_Color& clear) {
             clear = {0, 0, 0, 255};
         },
         1},
        {"a draw appears", [](ResolvedFrame& f, SDL_Color&) { f.push_back(Fill(1, 1, 5, 5)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResolvedFrame shown = Screen();
        ResolvedFrame next = Screen();
        SDL_Color clear = kClear;
        c.change(next, clear);
        const std::vector<SDL_Rect> areas = platform::ChangedAreas(shown, kClear, next, clear, kWidth, kHeight);
        // The count is checked first, and a wrong one ends the whole test, so later cases do not
        // run.
        ASSERT_EQ(areas.size(), c.areas);
        ExpectSound(shown, next, areas);
        if (c.areas == 2) {
            // For the top and bottom fills, the two parts come to about 5,400 pixels, while one
            // rectangle around both would hold about 175,000.
            EXPECT_LT(Drawn(areas), Size(platform::Bounding(areas)) / 2) << "two parts far apart drawn as one";
        }
    }
}

TEST(FrameDamage, ManySmallChangesAllOverAreDrawnWithoutOverlapsOrGaps) {
    ResolvedFrame shown;
    // The remainders scatter the draws yet keep them on the screen: a fill starts at most at (379,
    // 579) and is 8 wide and high. Every tenth step adds a stretched picture, four in all, which
    // parts may not cut through.
    for (int i = 0; i < 40; ++i) {
        shown.push_back(Fill(static_cast<float>(37 * i % 380), static_cast<float>(53 * i % 580), 8, 8));
        if (i % 10 == 0) {
            shown.push_back(Stretched(static_cast<float>(29 * i % 300), static_cast<float>(61 * i % 500), 70, 40));
        }
    }
    ResolvedFrame next = shown;
    // Only the fills change colour. That is 40 * 64 = 2,560 pixels at most out of 240,000, though
    // a part that meets a stretched picture has to grow to hold it whole.
    for (ResolvedDraw& draw : next) {
        if (draw.kind == ResolvedDraw::Kind::Fill) {
            draw.color = {9, 9, 9, 255};
        }
    }
    const std::vector<SDL_Rect> areas = platform::ChangedAreas(shown, kClear, next, kClear, kWidth, kHeight);
    ASSERT_FALSE(areas.empty());
    ExpectSound(shown, next, areas);
    EXPECT_LT(Drawn(areas), std::int64_t{kWidth} * kHeight) << "forty small changes redrew the whole screen";
}

} // namespace
