#pragma once

#include <stdexcept>

namespace zelvoria {

// The stored player data entry cannot be opened. The message says what is wrong with it and never
// quotes the entry, its key or the deciphered record.
class GameDataUnreadableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zelvoria
