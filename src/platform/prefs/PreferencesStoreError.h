#pragma once

#include <stdexcept>

namespace platform {

// The preferences store could not be opened, read or written (a broken file, a full disk, a
// read-only store asked to write). The message names the file and the cause.
class PreferencesStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
