#pragma once
// The file moves of the preferences store: a store that cannot be used is moved aside, and a copy
// kept beside it appears whole or not at all.

#include <filesystem>
#include <string_view>

namespace platform {

// Moves `file` and its SQLite companions (-wal, -shm) to "<file name>.unreadable-<stamp>" in the
// same folder (a number after the stamp rather than replace an earlier one; the companions keep
// their suffix so the moved store still opens with its log). Nothing is deleted, and a folder or a
// link found where the file should be is moved as it is, its target untouched. The moved files get
// mode 0600 (a folder 0700). Returns the new path of the main file. Throws PreferencesStoreError
// (Unavailable) when it cannot move the main file.
[[nodiscard]] std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::string_view stamp);

// Writes `text` to folder/name with mode 0600 so that the name only ever holds the complete text:
// it goes to a temporary name first, is synced, then renamed. Returns false, writing nothing under
// the name, when the name is taken. Throws PreferencesStoreError when the write fails; the
// temporary file is removed then.
[[nodiscard]] bool WriteNewFileDurably(const std::filesystem::path& folder, std::string_view name,
                                       std::string_view text);

} // namespace platform
