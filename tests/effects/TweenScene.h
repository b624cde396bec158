#pragma once
// A headless engine with tenth-of-a-second frames, so angles and scales after N frames are round
// numbers. A component added to an active object has its first activation in the next frame, and
// a tween made then moves from the frame after.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

namespace effects_testing {

class TweenScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    template <class T>
    T* Make() {
        auto* object = engine::GameObject::Create("Animated");
        object->SetActive(false); // settings first, as a scene would hold them
        target = object->transform();
        return object->AddComponent<T>();
    }

    void Frames(int count) { headless.AdvanceFrames(count); }
    [[nodiscard]] float Angle() const { return target->localRotation; }

    platform::HeadlessEngine headless{540, 960, kFrame};
    engine::RectTransform* target = nullptr;
};

// The same orientation, whole turns apart.
inline ::testing::AssertionResult SameOrientation(float a, float b) {
    float difference = std::fmod(a - b, 360.0f);
    if (difference < 0) {
        difference += 360.0f;
    }
    if (difference < 1e-3f || difference > 360.0f - 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a << "° and " << b << "° differ by " << difference << "°";
}

} // namespace effects_testing
