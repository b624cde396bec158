#pragma once

#include <filesystem>

#include "platform/clock/LocalDateTime.h"

namespace platform {

// The user's Pictures folder as `xdg-user-dir PICTURES` names it; ~/Pictures when the tool is
// missing or names no folder of its own (it answers the home folder itself then). Empty when
// there is no home folder either.
[[nodiscard]] std::filesystem::path FindPicturesFolder();

// "Zelvoria 2026-12-25 14-03-09.png" for that local time.
[[nodiscard]] std::string PictureFileName(const LocalDateTime& moment);

// Copies `picture` into `folder` (made when missing) under PictureFileName(moment), or, when a
// file of that name is there, "… (2).png", "… (3).png" and so on: a file already there is never
// replaced. Returns the new file. Throws std::runtime_error saying why, and then leaves nothing
// half-written behind.
std::filesystem::path SavePictureCopy(const std::filesystem::path& picture, const std::filesystem::path& folder,
                                      const LocalDateTime& moment);

} // namespace platform
