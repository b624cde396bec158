#pragma once

#include <array>

namespace zelvoria {

// A colour as the content files write it: red, green, blue, alpha, each from 0 to 1.
using RgbaColor = std::array<float, 4>;

} // namespace zelvoria
