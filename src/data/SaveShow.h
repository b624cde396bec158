#pragma once

#include <iosfwd>

namespace platform {
class IPreferencesStore;
}

namespace zelvoria {

// `zelvoria save show`: prints the stored player record as its one-line plain JSON and changes
// nothing. With no entry it prints the new record. Returns 0 when printed, 3 when the entry cannot
// be opened and 1 when the store cannot be read (a message on `err` in both cases).
[[nodiscard]] int SaveShow(const platform::IPreferencesStore& store, std::ostream& out, std::ostream& err);

} // namespace zelvoria
