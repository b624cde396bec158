#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// AES-256-CBC with PKCS#7 padding, the secure random source and standard Base64 (RFC 4648 alphabet,
// '=' padding, no line breaks). Every failure throws CryptoError.
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kAes256KeySize = 32;
    static constexpr std::size_t kAesBlockSize = 16;

    Crypto() = delete;

    [[nodiscard]] static Bytes EncryptAes256Cbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                                std::span<const std::uint8_t> plain);
    // Throws on a cipher text that is empty or not whole blocks, and on bad padding (which is
    // what a wrong key almost always produces).
    [[nodiscard]] static Bytes DecryptAes256Cbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                                std::span<const std::uint8_t> cipher);

    [[nodiscard]] static Bytes RandomBytes(std::size_t count);

    [[nodiscard]] static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    // Accepts only the canonical form a standard encoder writes: length a multiple of 4, padding
    // only at the end, unused bits zero, no whitespace.
    [[nodiscard]] static Bytes Base64Decode(std::string_view text);
};

} // namespace platform
