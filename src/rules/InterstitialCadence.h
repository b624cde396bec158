#pragma once
// When the level screen gets an interstitial: a countdown of finished boards (a board finishes
// with the score animation of a correct answer or with a lost life). The game manager keeps the
// countdown; these say how it moves.

#include <cstdint>

namespace zelvoria::rules {

struct InterstitialCadence {
    std::int32_t initialValue = 5; // boards before the first interstitial of a run
    std::int32_t period = 10;      // boards between two interstitials

    struct Turn {
        std::int32_t remaining = 0;
        bool due = false;

        friend bool operator==(const Turn&, const Turn&) = default;
    };

    [[nodiscard]] constexpr std::int32_t AtStart() const { return initialValue; }

    // One finished board. While interstitials are removed, boards are not counted at all.
    [[nodiscard]] constexpr Turn CountFinishedBoard(std::int32_t remaining, bool interstitialsRemoved) const {
        if (interstitialsRemoved) {
            return {remaining, false};
        }
        return {remaining - 1, remaining - 1 <= 0};
    }

    // Showing one, and a watched rewarded video, put the next a whole period away.
    [[nodiscard]] constexpr std::int32_t AfterInterstitialShown() const { return period; }
    [[nodiscard]] constexpr std::int32_t AfterRewardEarned() const { return period; }

    // Back from the interstitial: one that could not be shown is tried again half a period later.
    [[nodiscard]] constexpr std::int32_t AfterResume(std::int32_t remaining, bool adShown) const {
        return adShown ? remaining : period / 2;
    }
};

} // namespace zelvoria::rules
