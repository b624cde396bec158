#pragma once

#include <stdexcept>

namespace platform {

// A cipher or encoding step that cannot complete: bad key or IV size, bad padding, malformed Base64,
// or the secure random source refusing. The message never carries key material or plain text.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
