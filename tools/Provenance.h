#pragma once

#include <string_view>

namespace tools {

// The text of resources/LICENSE-AND-PROVENANCE.txt.
[[nodiscard]] std::string_view ProvenanceText();

} // namespace tools
