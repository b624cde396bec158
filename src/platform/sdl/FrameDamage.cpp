/*
 * Finds which parts of the window differ between two frames, so that only those need drawing
 * again. ChangedAreas pairs the draws of both frames by position in the list, compares them with
 * operator== and collects the stored bounds of each unequal pair. It then grows and joins these
 * boxes until a pass changes nothing. It reads the bounds field as it finds it, so both frames
 * need theirs filled in beforehand; BoundsOf works out such a box from a draw's geometry. The
 * functions keep no state between calls.
 */
#include "platform/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace platform {

namespace {

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Floats are compared exactly here and below: the slightest move counts as a change, which costs a
// redraw but never leaves an old picture standing.
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool SamePivot(const std::optional<SDL_FPoint>& a, const std::optional<SDL_FPoint>& b) {
    return a.has_value() == b.has_value() && (!a || (a->x == b->x && a->y == b->y));
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    // An empty box adds nothing, whatever its position; this lets Bounding start from an empty one
    // without pulling in the corner at 0, 0.
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A copy SDL stretches, turns or mirrors: clipped, its samples could land a pixel apart from the
// unclipped copy's.
bool IsResampled(const ResolvedDraw& draw) {
    if (draw.kind == ResolvedDraw::Kind::TurnedCopy) {
        return true;
    }
    return draw.kind == ResolvedDraw::Kind::Copy &&
           (draw.angle != 0 || draw.flip != SDL_FLIP_NONE || draw.target.w != static_cast<float>(draw.source.w) ||
            draw.target.h != static_cast<float>(draw.source.h) || draw.target.x != std::floor(draw.target.x) ||
            draw.target.y != std::floor(draw.target.y));
}

// The pixels that joining two areas into the box around them would draw in neither.
std::int64_t Gap(const SDL_Rect& a, const SDL_Rect& b) {
    // Two 10 × 10 boxes side by side with 10 pixels between them join to 30 × 10, so the gap is
    // 300 - 200 = 100. Overlapping boxes have their shared part subtracted twice, hence adding it
    // back once.
    const SDL_Rect joined = Union(a, b);
    const auto size = [](const SDL_Rect& r) { return std::int64_t{r.w} * std::int64_t{r.h}; };
    SDL_Rect both{};
    const std::int64_t shared = SDL_IntersectRect(&a, &b, &both) == SDL_TRUE ? size(both) : 0;
    return size(joined) - size(a) - size(b) + shared;
}

// Every area costs a walk over the frame's draws, a clipped call for each draw reaching into it, a copy
// and an update of the window: two areas this close are cheaper drawn as one.
constexpr std::int64_t kAreaWorthKeepingApart = 48 * 48;
// An upper limit on what ChangedAreas returns, except that it costs extra pixels: beyond it, areas
// are joined however far apart they lie.
constexpr std::size_t kMostAreas = 8;

SDL_Rect Widened(float left, float top, float right, float bottom) {
    constexpr int kMargin = 2;
    // Floor and ceil come before the cast because a cast alone rounds towards zero, which would
    // pull a negative left edge inwards. A span from 10.4 to 20.2 becomes 8 to 23.
    const int x0 = static_cast<int>(std::floor(left)) - kMargin;
    const int y0 = static_cast<int>(std::floor(top)) - kMargin;
    const int x1 = static_cast<int>(std::ceil(right)) + kMargin;
    const int y1 = static_cast<int>(std::ceil(bottom)) + kMargin;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

bool operator==(const ResolvedDraw& a, const ResolvedDraw& b) {
    if (a.kind != b.kind || !SameColor(a.color, b.color) || a.blend != b.blend) {
        return false;
    }
    // Only the fields that matter for the kind are compared, so leftovers in the others cause no
    // redraw. The sprite revision is among them because the texture pointer can stay the same
    // while the revision differs.
    switch (a.kind) {
    case ResolvedDraw::Kind::Fill: return SameRect(a.target, b.target);
    case ResolvedDraw::Kind::TurnedFill:
        return std::equal(a.corners.begin(), a.corners.end(), b.corners.begin(), SameVertex);
    case ResolvedDraw::Kind::TurnedCopy:
        return std::equal(a.corners.begin(), a.corners.end(), b.corners.begin(), SameVertex) &&
               a.texture == b.texture && SameRect(a.source, b.source) && a.spriteId == b.spriteId &&
               a.spriteRevision == b.spriteRevision;
    case ResolvedDraw::Kind::Copy:
        return SameRect(a.target, b.target) && a.texture == b.texture && a.textureWidth == b.textureWidth &&
               a.textureHeight == b.textureHeight && SameRect(a.source, b.source) && a.spriteId == b.spriteId &&
               a.spriteRevision == b.spriteRevision && a.label == b.label && a.angle == b.angle &&
               (a.angle == 0 || SamePivot(a.pivot, b.pivot)) && a.flip == b.flip;
    }
    return false;
}

SDL_Rect BoundsOf(const ResolvedDraw& draw) {
    if (draw.kind == ResolvedDraw::Kind::TurnedFill || draw.kind == ResolvedDraw::Kind::TurnedCopy) {
        float left = draw.corners[0].position.x;
        float right = left;
        float top = draw.corners[0].position.y;
        float bottom = top;
        for (const SDL_Vertex& corner : draw.corners) {
            left = std::min(left, corner.position.x);
            right = std::max(right, corner.position.x);
            top = std::min(top, corner.position.y);
            bottom = std::max(bottom, corner.position.y);
        }
        return Widened(left, top, right, bottom);
    }
    const SDL_FRect& t = draw.target;
    // A fill's angle is ignored. Mirroring needs no case of its own, since a flipped copy fills
    // the same box.
    if (draw.kind == ResolvedDraw::Kind::Fill || draw.angle == 0) {
        return Widened(t.x, t.y, t.x + t.w, t.y + t.h);
    }
    // Turned about the pivot (the centre when none): the box around the four turned corners.
    const SDL_FPoint pivot = draw.pivot.value_or(SDL_FPoint{t.w / 2, t.h / 2});
    // SDL's angles are in degrees and clockwise on screen, which this rotation matches because y
    // grows downwards.
    const double radians = draw.angle * std::numbers::pi / 180.0;
    const auto cosA = static_cast<float>(std::cos(radians));
    const auto sinA = static_cast<float>(std::sin(radians));
    const std::array<SDL_FPoint, 4> corners{{{0, 0}, {t.w, 0}, {t.w, t.h}, {0, t.h}}};
    float left = 0, right = 0, top = 0, bottom = 0;
    // The pivot is relative to the target's top left corner. A 40 × 20 target at 0, 0 turned by 90
    // about its centre spans x 10 to 30 and y -10 to 30 before widening.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float dx = corners[i].x - pivot.x;
        const float dy = corners[i].y - pivot.y;
        const float x = t.x + pivot.x + dx * cosA - dy * sinA;
        const float y = t.y + pivot.y + dx * sinA + dy * cosA;
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    return Widened(left, top, right, bottom);
}

// True means that nothing drawn earlier shows through inside the area. False only means it is not
// certain: copies and turned fills get it even when they hide everything.
bool CoversOpaquely(const ResolvedDraw& draw, const SDL_Rect& area) {
    if (draw.kind != ResolvedDraw::Kind::Fill || draw.color.a != 255 ||
        (draw.blend != SDL_BLENDMODE_NONE && draw.blend != SDL_BLENDMODE_BLEND)) {
        return false;
    }
    const SDL_FRect& t = draw.target;
    const auto whole = [](float v) { return v == std::floor(v); };
    // A fractional edge is refused, so the answer does not depend on how such an edge is rounded
    // to pixels.
    if (!whole(t.x) || !whole(t.y) || !whole(t.w) || !whole(t.h)) {
        return false;
    }
    return t.x <= static_cast<float>(area.x) && t.y <= static_cast<float>(area.y) &&
           t.x + t.w >= static_cast<float>(area.x + area.w) && t.y + t.h >= static_cast<float>(area.y + area.h);
}

std::vector<SDL_Rect> ChangedAreas(const ResolvedFrame& shown, SDL_Color shownClear, const ResolvedFrame& next,
                                   SDL_Color nextClear, int width, int height) {
    const SDL_Rect screen{0, 0, width, height};
    // A new clear colour can show anywhere, and lists of different lengths cannot be paired by
    // index, so the whole window is redrawn.
    if (!SameColor(shownClear, nextClear) || shown.size() != next.size()) {
        return {screen};
    }
    std::vector<SDL_Rect> areas;
    const auto add = [&](const SDL_Rect& bounds) {
        SDL_Rect onScreen{};
        // A change wholly off the screen adds no area, so a frame can differ and still need no
        // drawing.
        if (SDL_IntersectRect(&bounds, &screen, &onScreen) == SDL_TRUE) {
            areas.push_back(onScreen);
        }
    };
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!(shown[i] == next[i])) {
            // Where it was and where it is, apart: something that moved across the screen leaves two
            // small areas rather than one as wide as its path.
            add(shown[i].bounds);
            add(next[i].bounds);
        }
    }
    if (areas.empty()) {
        return areas;
    }
    // Each pass either grows an area (within the screen) or makes one of two, so this ends; when it does
    // no two areas overlap, so no pixel is drawn twice, and every resampled draw lies wholly inside one
    // area or outside them all.
    for (bool again = true; again;) {
        again = false;
        for (const ResolvedDraw& draw : next) {
            SDL_Rect onScreen{};
            // The draw is cut to the screen first. An area never leaves the screen, so it could
            // never contain a draw that hangs over the edge, and the loop would not end.
            if (!IsResampled(draw) || SDL_IntersectRect(&draw.bounds, &screen, &onScreen) == SDL_FALSE) {
                continue;
            }
            for (SDL_Rect& area : areas) {
                if (Overlaps(onScreen, area) && !Contains(area, onScreen)) {
                    area = Union(area, onScreen);
                    // The grown area may now cut into a draw already passed or touch another area,
                    // so everything is checked once more.
                    again = true;
                }
            }
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size();) {
                // Two 100 × 100 areas 30 pixels apart have a gap of 3000 and stay apart; two 20 ×
                // 20 ones at the same distance have 600 and are joined.
                if (Overlaps(areas[i], areas[j]) || Gap(areas[i], areas[j]) <= kAreaWorthKeepingApart) {
                    areas[i] = Union(areas[i], areas[j]);
                    // The next area moves into place j, so j stays put; i is smaller than j and
                    // still points at the joined area.
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                } else {
                    ++j;
                }
            }
        }
        if (areas.size() > kMostAreas) {
            // Too many to be worth drawing one by one: the two that join at the least cost become one.
            std::size_t bestI = 0;
            std::size_t bestJ = 1;
            for (std::size_t i = 0; i < areas.size(); ++i) {
                for (std::size_t j = i + 1; j < areas.size(); ++j) {
                    // On a tie the pair found first is kept. Only one pair is joined per pass,
                    // because the larger box may swallow others before the count is taken again.
                    if (Gap(areas[i], areas[j]) < Gap(areas[bestI], areas[bestJ])) {
                        bestI = i;
                        bestJ = j;
                    }
                }
            }
            areas[bestI] = Union(areas[bestI], areas[bestJ]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
            again = true;
        }
    }
    return areas;
}

// Gives a box of size 0 × 0 for an empty list.
SDL_Rect Bounding(const std::vector<SDL_Rect>& areas) {
    SDL_Rect box{0, 0, 0, 0};
    for (const SDL_Rect& area : areas) {
        box = Union(box, area);
    }
    return box;
}

} // namespace platform
