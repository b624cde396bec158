#pragma once
// `zelvoria content check`: first everything start-up refuses, with the same messages (every
// content file, picture and sound; see GameContent.h), then board by board whether each is fair:
// the odd picture different enough in brightness from the same picture.

#include "scene/content/LuminanceDifference.h" // kMinimumLuminanceDifference, the bar every board must clear

#include <filesystem>
#include <ostream>

namespace zelvoria {

// Prints one line per board and a summary line to out, and every problem (naming the board) to err.
// Returns 0 when every board can be played, 1 otherwise.
[[nodiscard]] int RunContentCheck(const std::filesystem::path& contentDir, const std::filesystem::path& resourcesDir,
                                  std::ostream& out, std::ostream& err);

} // namespace zelvoria
