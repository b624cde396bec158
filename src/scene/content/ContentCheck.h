#pragma once
// `zelvoria content check`: first everything start-up refuses, with the same messages (every
// content file, picture and sound; see GameContent.h), then board by board whether each is fair to
// play by the rules of BoardFairness.h, measured on the pictures as the game draws them; then
// whether the levels rise in difficulty without a wall and keep their texts readable.

#include <filesystem>
#include <ostream>

namespace zelvoria {

// Prints one line per board with its figures and a summary line to out, and every problem (naming
// the board and its figures) to err. Returns 0 when every board can be played, 1 otherwise.
[[nodiscard]] int RunContentCheck(const std::filesystem::path& contentDir, const std::filesystem::path& resourcesDir,
                                  std::ostream& out, std::ostream& err);

} // namespace zelvoria
