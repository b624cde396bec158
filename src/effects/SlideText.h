#pragma once

#include <string>
#include <string_view>

namespace zelvoria {

// A slide as the designer typed it: every backslash followed by the letter n becomes a line break.
[[nodiscard]] std::string SlideText(std::string_view typed);

} // namespace zelvoria
