#pragma once

#include <iosfwd>

namespace platform {
class IPreferencesStore;
}

namespace zelvoria {

// `zelvoria save show`: prints the stored player record as its one-line plain JSON and changes
// nothing. Returns 0 when printed; 5 when the store holds no record (a message on `err`); 3 when
// the entry cannot be opened and 1 when the store cannot be read (a message on `err` in both cases).
// What the game would mend when it loads the record is printed mended and told on `err`.
[[nodiscard]] int SaveShow(const platform::IPreferencesStore& store, std::ostream& out, std::ostream& err);

inline constexpr int kSaveShowNoRecord = 5;
inline constexpr int kSaveShowUnreadable = 3;

} // namespace zelvoria
