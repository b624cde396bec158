#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {

class Object;

// Advances every tween once a frame (the tween phase). A tween made in a frame starts in the next one;
// tweens keep running on hidden objects and are dropped when their target is destroyed.
class TweenRunner {
public:
    Tween Add(std::shared_ptr<TweenState> state);
    // Answers whether a tween of a shown object (or one without a target) moved, or a tween read its
    // start or completed.
    bool Advance(double deltaSeconds, std::int64_t frame);
    // Seconds until a tween needs a frame: 0 while one moves a shown object, has no target or was
    // made this frame; for tweens of hidden objects, whose values depend on the time elapsed alone,
    // the soonest end of a delay (the start value is read then) or of a tween that completes;
    // infinity when none needs one.
    [[nodiscard]] double SecondsUntilDue() const;
    // Stops the target's tweens where they are, without their completions; answers how many.
    int Kill(const Object* target);
    void KillAll();
    [[nodiscard]] bool IsTweening(const Object* target) const;
    [[nodiscard]] int ActiveCount() const;

private:
    // Answers whether it moved a shown object, read its start or completed.
    bool Step(TweenState& state, double deltaSeconds, std::int64_t frame);
    [[nodiscard]] static bool Shown(const TweenState& state);
    [[nodiscard]] static Vector3 ValueAt(const TweenState& state, std::int64_t cycle, float progress);
    [[nodiscard]] static bool Live(const TweenState& state);

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace engine
