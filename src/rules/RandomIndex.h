#pragma once
// Picking one of n places or list entries with the shared random generator's value.

#include <cmath>
#include <cstdint>

namespace zelvoria::rules {

// (whole part of u × n) modulo n, for u from 0 to 1 with both ends included: u = 1 gives 0, so
// the last entry is not drawn twice as often as the others. 0 when there is nothing to draw from.
[[nodiscard]] inline std::int32_t IndexOfDraw(float u, std::int32_t n) {
    if (n <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::floor(u * static_cast<float>(n))) % n;
}

} // namespace zelvoria::rules
