/*
 * Moves a note vertically to the nearest height where it covers no text, no button and no second
 * note. PlaceClearOf puts the note back at its rest position, collects world-space rectangles by
 * walking the screen's object tree, then tries shifts outwards from rest. Rectangles are padded by
 * kClearance as they are collected, so the overlap test itself needs no margin. Measuring and
 * searching happen in world space, and only the final shift is converted to the note's parent
 * space.
 */
#include "menus/ClearSpot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Rect.h"
#include "engine/Text.h"

namespace zelvoria {

namespace {

// Room left between a note and what it stands clear of, so an edge or a shadow stays in sight.
constexpr float kClearance = 6;
// How finely the heights are tried, in canvas units.
constexpr float kStep = 4;

// Takes the smallest and largest x and y over the corners, so a rotated or mirrored transform
// still gives an upright box with non-negative width and height.
engine::Rect WorldBounds(const engine::RectTransform& transform) {
    const auto corners = transform.GetWorldCorners();
    engine::Vector2 low = corners[0];
    engine::Vector2 high = corners[0];
    for (const engine::Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The words and buttons a player reads and taps; a backdrop that fills the window is neither.
void CollectObstacles(const engine::GameObject& object, const engine::Rect& window,
                      std::vector<engine::Rect>& obstacles) {
    // Returning here skips the whole subtree, since children of a switched-off object are not seen
    // either.
    if (!object.activeSelf()) {
        return;
    }
    const auto* text = object.GetComponent<engine::Text>();
    const bool words = text != nullptr && text->enabled() && !text->ShownText().empty() && text->color.a > 0;
    const auto* button = object.GetComponent<engine::Button>();
    if (words || (button != nullptr && button->enabled())) {
        const engine::Rect r = WorldBounds(*object.transform());
        // Anything covering half the window or more counts as a backdrop. In an 800 by 600 window
        // the limit is 240000, so a 600 by 400 button is left out and a 600 by 300 one is kept.
        if (r.width * r.height < 0.5f * window.width * window.height) {
            obstacles.push_back(
                {r.x - kClearance, r.y - kClearance, r.width + 2 * kClearance, r.height + 2 * kClearance});
        }
        if (button != nullptr) {
            return; // its caption is inside it
        }
    }
    for (int i = 0; i < object.childCount(); ++i) {
        CollectObstacles(*object.GetChild(i), window, obstacles);
    }
}

} // namespace

void PlaceClearOf(engine::RectTransform& note, engine::Vector2 restPosition, const engine::GameObject* screen,
                  const engine::GameObject* closingButton, const engine::GameObject* alsoClearOf) {
    // Must come before measuring: the shifts are counted from the rest position, so repeated calls
    // do not add up.
    note.anchoredPosition = restPosition;
    if (screen == nullptr || !screen->IsActiveInHierarchy()) {
        return;
    }
    // The topmost ancestor's bounds stand for the window that the note has to stay inside.
    const engine::RectTransform* screenRoot = screen->transform();
    while (screenRoot->parent() != nullptr) {
        screenRoot = screenRoot->parent();
    }
    const engine::Rect window = WorldBounds(*screenRoot);
    std::vector<engine::Rect> obstacles;
    CollectObstacles(*screen, window, obstacles);
    if (alsoClearOf != nullptr && alsoClearOf->IsActiveInHierarchy()) {
        const engine::Rect r = WorldBounds(*alsoClearOf->transform());
        obstacles.push_back({r.x - kClearance, r.y - kClearance, r.width + 2 * kClearance, r.height + 2 * kClearance});
    }
    const engine::Rect atRest = WorldBounds(note);
    auto clearAt = [&](float shift, const std::vector<engine::Rect>& around) {
        const engine::Rect moved{atRest.x, atRest.y + shift, atRest.width, atRest.height};
        // Its shadow and edge stay inside the window too.
        if (moved.y < window.y + kClearance || moved.y + moved.height > window.y + window.height - kClearance) {
            return false;
        }
        return std::none_of(around.begin(), around.end(),
                            [&](const engine::Rect& obstacle) { return Overlap(moved, obstacle); });
    };
    auto nearest = [&](const std::vector<engine::Rect>& around) -> std::optional<float> {
        // Tries 0, 4, -4, 8, -8 and so on, so the first hit is the nearest, and the positive side
        // wins when both sides are equally far.
        for (float distance = 0; distance <= window.height; distance += kStep) {
            if (clearAt(distance, around)) {
                return distance;
            }
            if (distance > 0 && clearAt(-distance, around)) {
                return -distance;
            }
        }
        return std::nullopt;
    };
    std::optional<float> best = nearest(obstacles);
    // A screen too full to leave room anywhere: the note still never hides the way out.
    if (!best && closingButton != nullptr && closingButton->IsActiveInHierarchy()) {
        const engine::Rect r = WorldBounds(*closingButton->transform());
        // The second search drops the other obstacles, alsoClearOf included, but keeps the limits
        // of the window.
        best = nearest({{r.x - kClearance, r.y - kClearance, r.width + 2 * kClearance, r.height + 2 * kClearance}});
    }
    if (!best) {
        return;
    }
    const engine::RectTransform* parent = note.parent();
    // The shift was found in world units, while anchoredPosition is scaled by the parent: a shift
    // of 12 under a scale of 2 adds 6. A missing parent or a zero scale counts as 1, which avoids
    // dividing by zero.
    const float parentScale = parent != nullptr && parent->lossyScale().y != 0 ? parent->lossyScale().y : 1.0f;
    note.anchoredPosition.y += *best / parentScale;
}

} // namespace zelvoria
