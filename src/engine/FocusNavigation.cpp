#include "engine/FocusNavigation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Left(const Rect& r) { return r.x; }
float Right(const Rect& r) { return r.x + r.width; }
float Top(const Rect& r) { return r.y; }
float Bottom(const Rect& r) { return r.y + r.height; }

bool IsHorizontal(FocusDirection direction) {
    return direction == FocusDirection::Left || direction == FocusDirection::Right;
}

// `r` lies further that way than `from`: its middle beyond `from`'s edge, and both of its edges
// across the direction beyond `from`'s (or it starts where `from` ends). A button at the window's
// edge that only reaches a little further than the board is not beside the board's last column.
bool LiesTowards(const Rect& from, const Rect& r, FocusDirection direction) {
    const Vector2 middle = r.center();
    switch (direction) {
    case FocusDirection::Right:
        return middle.x > Right(from) && (Left(from) < Left(r) || Right(from) <= Left(r)) && Right(from) < Right(r);
    case FocusDirection::Left:
        return middle.x < Left(from) && (Right(from) > Right(r) || Left(from) >= Right(r)) && Left(from) > Left(r);
    case FocusDirection::Down:
        return middle.y > Bottom(from) && (Top(from) < Top(r) || Bottom(from) <= Top(r)) && Bottom(from) < Bottom(r);
    case FocusDirection::Up:
        return middle.y < Top(from) && (Bottom(from) > Bottom(r) || Top(from) >= Bottom(r)) && Top(from) > Top(r);
    }
    return false;
}

// Wholly beyond `from`'s edge that way.
bool WhollyBeyond(const Rect& from, const Rect& r, FocusDirection direction) {
    switch (direction) {
    case FocusDirection::Right: return Right(from) <= Left(r);
    case FocusDirection::Left: return Left(from) >= Right(r);
    case FocusDirection::Down: return Bottom(from) <= Top(r);
    case FocusDirection::Up: return Top(from) >= Bottom(r);
    }
    return false;
}

// In line: overlapping `from` across the direction.
bool InLine(const Rect& from, const Rect& r, FocusDirection direction) {
    if (IsHorizontal(direction)) {
        return Top(r) < Bottom(from) && Bottom(r) > Top(from);
    }
    return Left(r) < Right(from) && Right(r) > Left(from);
}

// The gap along the direction from `from`'s edge to `r`'s near edge.
float GapAlong(const Rect& from, const Rect& r, FocusDirection direction) {
    float gap = 0;
    switch (direction) {
    case FocusDirection::Right: gap = Left(r) - Right(from); break;
    case FocusDirection::Left: gap = Left(from) - Right(r); break;
    case FocusDirection::Down: gap = Top(r) - Bottom(from); break;
    case FocusDirection::Up: gap = Top(from) - Bottom(r); break;
    }
    return std::max(0.0f, gap);
}

// The distance along the direction from `from`'s edge to `r`'s far edge.
float ReachAlong(const Rect& from, const Rect& r, FocusDirection direction) {
    float reach = 0;
    switch (direction) {
    case FocusDirection::Right: reach = Right(r) - Right(from); break;
    case FocusDirection::Left: reach = Left(from) - Left(r); break;
    case FocusDirection::Down: reach = Bottom(r) - Bottom(from); break;
    case FocusDirection::Up: reach = Top(from) - Top(r); break;
    }
    return std::max(1.0f, reach);
}

float OffsetAcross(const Rect& from, const Rect& r, FocusDirection direction) {
    const Vector2 a = from.center();
    const Vector2 b = r.center();
    return IsHorizontal(direction) ? std::abs(a.y - b.y) : std::abs(a.x - b.x);
}

// `inLine` is in line with `from` and `beside` is not: whether being in line settles it. Sideways
// it always does; up and down a rectangle beside wins only when it lies wholly nearer.
bool InLineWins(const Rect& from, const Rect& inLine, const Rect& beside, FocusDirection direction) {
    if (!InLine(from, inLine, direction) || InLine(from, beside, direction)) {
        return false;
    }
    if (!WhollyBeyond(from, beside, direction) || IsHorizontal(direction)) {
        return true;
    }
    return GapAlong(from, inLine, direction) < ReachAlong(from, beside, direction);
}

float WeightedDistance(const Rect& from, const Rect& r, FocusDirection direction) {
    const float along = GapAlong(from, r, direction);
    const float across = OffsetAcross(from, r, direction);
    return 13 * along * along + across * across;
}

bool IsBetter(const Rect& from, const Rect& candidate, const Rect& best, FocusDirection direction) {
    if (InLineWins(from, candidate, best, direction)) {
        return true;
    }
    if (InLineWins(from, best, candidate, direction)) {
        return false;
    }
    return WeightedDistance(from, candidate, direction) < WeightedDistance(from, best, direction);
}

} // namespace

std::optional<std::size_t> FindFocusNeighbour(const Rect& from, FocusDirection direction,
                                              std::span<const Rect> candidates) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!LiesTowards(from, candidates[i], direction)) {
            continue;
        }
        if (!best || IsBetter(from, candidates[i], candidates[*best], direction)) {
            best = i;
        }
    }
    return best;
}

std::optional<std::size_t> FindFocusEntry(Vector2 windowSize, FocusDirection direction,
                                          std::span<const Rect> candidates) {
    // A thin strip just beyond the edge, as long as the whole window, centred on its middle: every
    // rectangle in the window is in line with it, so the nearest to that edge wins, then the
    // one nearest the middle.
    constexpr float kReach = 1e6f;
    Rect from;
    switch (direction) {
    case FocusDirection::Down: from = {windowSize.x / 2 - kReach, -1, 2 * kReach, 1}; break;
    case FocusDirection::Up: from = {windowSize.x / 2 - kReach, windowSize.y, 2 * kReach, 1}; break;
    case FocusDirection::Right: from = {-1, windowSize.y / 2 - kReach, 1, 2 * kReach}; break;
    case FocusDirection::Left: from = {windowSize.x, windowSize.y / 2 - kReach, 1, 2 * kReach}; break;
    }
    std::optional<std::size_t> best;
    float bestDistance = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Rect& r = candidates[i];
        const float along = GapAlong(from, r, direction);
        const Vector2 centre = r.center();
        const float across =
            IsHorizontal(direction) ? std::abs(centre.y - windowSize.y / 2) : std::abs(centre.x - windowSize.x / 2);
        const float distance = 13 * along * along + across * across;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::size_t> FindNearestFocus(Vector2 point, std::span<const Rect> candidates) {
    // Within a fraction of a pixel is a tie: the four tiles round a 2 × 2 board's middle are
    // equally near however the layout rounds them, and the first listed wins.
    constexpr float kTie = 0.5f;
    std::optional<std::size_t> best;
    float bestDistance = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float distance = Vector2::Distance(point, candidates[i].center());
        if (!best || distance < bestDistance - kTie) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace engine
