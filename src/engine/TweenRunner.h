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
    void Advance(double deltaSeconds, std::int64_t frame);
    // Stops the target's tweens where they are, without their completions; answers how many.
    int Kill(const Object* target);
    void KillAll();
    [[nodiscard]] bool IsTweening(const Object* target) const;
    [[nodiscard]] int ActiveCount() const;

private:
    void Step(TweenState& state, double deltaSeconds, std::int64_t frame);
    [[nodiscard]] static Vector3 ValueAt(const TweenState& state, std::int64_t cycle, float progress);
    [[nodiscard]] static bool Live(const TweenState& state);

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace engine
