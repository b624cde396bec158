#pragma once

#include <stdexcept>
#include <string>

namespace zelvoria {

// A designer's file that cannot be used as written. The message names the file, the place in it
// and what was expected there, e.g.
// "content/levels.json: levels[3].boards[2].grid: unknown grid '8x8' (known: 2x2 … 7x7)".
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zelvoria
