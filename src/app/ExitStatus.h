#pragma once
// The process's exit statuses, as the README lists them.

namespace zelvoria {

constexpr int kExitFailure = 1;
// A command line that cannot be honoured, or malformed content.
constexpr int kExitUsage = 2;
constexpr int kExitContentError = 2;
// Another copy of the game holds the data folder.
constexpr int kExitDataFolderInUse = 4;

} // namespace zelvoria
