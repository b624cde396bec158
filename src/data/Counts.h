#pragma once

#include "data/GameDataDto.h"

#include <algorithm>
#include <cstdint>

namespace zelvoria {

// A count of the player record (lives, diamonds, stars, score) changed by `amount`, kept within
// 0 … GameDataDto::kMaxCount: a player at the top keeps the top instead of wrapping to a negative
// number, and spending more than there is leaves 0.
[[nodiscard]] constexpr std::int32_t AddToCount(std::int32_t count, std::int64_t amount) {
    const std::int64_t sum =
        std::int64_t{count} + std::clamp<std::int64_t>(amount, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, GameDataDto::kMaxCount));
}

} // namespace zelvoria
