/*
 * Maps tween progress to eased progress with closed-form formulas and keeps no state between
 * calls. Evaluate clamps its input, then picks one formula per curve; the power and bounce
 * families go through the helpers, the others are written out in the switch. Apart from the sine,
 * the InOut curves join two half-size pieces that meet at 0.5 when t is 0.5.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. The first reaches 1 at t = 1 / 2.75, since 7.5625 is 2.75 squared; the later ones dip
// to 0.75, 0.9375 and 0.984375. Changing one constant alone opens a jump between the arcs.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) {
        return n1 * t * t;
    }
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
// The factor 2^(p-1) makes the first half end at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 =
// 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int power) {
    const auto p = static_cast<float>(power);
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Out-of-range progress lands on an end point, which also keeps the square roots of the Circ
    // curves from going negative.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    // Recurses once only, because kDefault is a real curve; setting it to Unset would never
    // return.
    case Ease::Unset: return Evaluate(kDefault, t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
    // exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) {
            return t;
        }
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic: {
        if (t == 0 || t == 1) {
            return t;
        }
        // One full swing per 0.3 of t, as 10 * 0.3 * c4 is a whole turn.
        constexpr float c4 = 2 * kPi / 3;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        if (t == 0 || t == 1) {
            return t;
        }
        constexpr float c4 = 2 * kPi / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
        if (t == 0 || t == 1) {
            return t;
        }
        constexpr float c5 = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    // Dips to about -0.1 near t = 0.42 before rising to 1.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c2 = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

} // namespace engine
