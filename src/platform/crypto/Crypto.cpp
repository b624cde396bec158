/*
 * Runs AES-256-CBC and random bytes through OpenSSL and does Base64 by hand, turning each failed
 * check or library call into a CryptoError. Both cipher directions share one function, which
 * checks sizes before OpenSSL gets bare pointers. The output holds cipher text alone, so the
 * caller must keep the initialisation vector for deciphering. Base64 reading uses a table built at
 * compile time from the alphabet used for writing, so the two cannot drift apart. No call changes
 * state kept here.
 */
#include "platform/crypto/Crypto.h"

#include "platform/crypto/CryptoError.h"

#include <array>
#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform {

namespace {

// Frees the context on every way out of the cipher function, including the throws.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

enum class Direction { Encrypt, Decrypt };

Crypto::Bytes RunAes256Cbc(Direction direction, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> input) {
    // OpenSSL is given no length for the key or the vector; a shorter span would be read past its
    // end.
    if (key.size() != Crypto::kAes256KeySize) {
        throw CryptoError("AES-256 needs a 32-byte key, got " + std::to_string(key.size()) + " bytes");
    }
    if (iv.size() != Crypto::kAesBlockSize) {
        throw CryptoError("AES-CBC needs a 16-byte initialisation vector, got " + std::to_string(iv.size()) + " bytes");
    }
    // OpenSSL counts in int; the block held back leaves room for padding, so the output length
    // fits as well.
    if (input.size() > static_cast<std::size_t>(INT_MAX - static_cast<int>(Crypto::kAesBlockSize))) {
        throw CryptoError("AES input too large");
    }
    // Padding adds 1 to 16 bytes, so even an empty plain text enciphers to one block and real
    // cipher text is never empty.
    if (direction == Direction::Decrypt && (input.empty() || input.size() % Crypto::kAesBlockSize != 0)) {
        throw CryptoError("AES-CBC cipher text must be a non-empty whole number of 16-byte blocks, got " +
                          std::to_string(input.size()) + " bytes");
    }

    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw CryptoError("cannot allocate an AES context");
    }
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    // PKCS#7 padding is OpenSSL's default for block modes; it stays on.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1) {
        throw CryptoError("cannot set up AES-256-CBC");
    }

    // The spare block is needed: 16 plain bytes get a whole block of padding and come out as 32.
    Crypto::Bytes output(input.size() + Crypto::kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        throw CryptoError("AES-256-CBC failed");
    }
    int finalWritten = 0;
    // Deciphering holds back the last block until this call, which checks and strips the padding.
    // Passing shows that the padding fits, not that the key was right.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        throw CryptoError(direction == Direction::Decrypt ? "AES-256-CBC deciphering failed: bad padding or wrong key"
                                                          : "AES-256-CBC failed to complete the last block");
    }
    // Cuts off the unused end: 20 plain bytes get a 36-byte buffer, of which 16 + 16 = 32 are
    // kept.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeBase64Values() {
    std::array<std::int8_t, 256> values{};
    // -1 marks bytes outside the alphabet. '=' is one of them, so it is refused wherever it does
    // not count as padding.
    for (auto& v : values) {
        v = -1;
    }
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}
constexpr std::array<std::int8_t, 256> kBase64Values = MakeBase64Values();

} // namespace

Crypto::Bytes Crypto::EncryptAes256Cbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> plain) {
    return RunAes256Cbc(Direction::Encrypt, key, iv, plain);
}

Crypto::Bytes Crypto::DecryptAes256Cbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                       std::span<const std::uint8_t> cipher) {
    return RunAes256Cbc(Direction::Decrypt, key, iv, cipher);
}

Crypto::Bytes Crypto::RandomBytes(std::size_t count) {
    // RAND_bytes takes its count as an int, so a larger one must stop here before the cast.
    if (count > static_cast<std::size_t>(INT_MAX)) {
        throw CryptoError("too many random bytes requested");
    }
    Bytes bytes(count);
    // For a count of zero the source is not asked and the result is empty.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw CryptoError("the secure random source failed");
    }
    return bytes;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four 6-bit indexes: 77, 97, 110 give 19, 22, 5, 46,
        // which is "TWFu".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        text.push_back(kBase64Alphabet[group & 0x3F]);
    }
    const std::size_t rest = bytes.size() - i;
    // One byte fills two characters, the second ending in four zero bits: 77 gives indexes 19 and
    // 16, so "TQ==".
    if (rest == 1) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.append("==");
    } else if (rest == 2) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        text.push_back('=');
    }
    return text;
}

Crypto::Bytes Crypto::Base64Decode(std::string_view text) {
    // Also keeps the four reads of each group inside the text. Empty text passes and gives no
    // bytes.
    if (text.size() % 4 != 0) {
        throw CryptoError("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        std::size_t padding = 0;
        if (lastGroup) {
            // The third character counts as padding only when the fourth does, so "TW=u" fails at
            // the table lookup.
            padding = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        }
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            std::uint32_t value = 0;
            if (j >= 4 - padding) {
                // A padding position: only '=' may stand here, and it was counted above.
            } else {
                const std::int8_t decoded = kBase64Values[static_cast<unsigned char>(c)];
                if (decoded < 0) {
                    throw CryptoError("Base64 text has an invalid character at position " + std::to_string(i + j));
                }
                value = static_cast<std::uint32_t>(decoded);
            }
            // Padding places shift in zeros, so the bytes sit at the same bits in every group.
            group = (group << 6) | value;
        }
        bytes.push_back(static_cast<std::uint8_t>((group >> 16) & 0xFF));
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>((group >> 8) & 0xFF));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(group & 0xFF));
        }
        // Bits that the padding leaves unused must be zero, or two texts would decode alike.
        const std::uint32_t unusedMask = padding == 2 ? 0xFFFFu : (padding == 1 ? 0xFFu : 0u);
        // "TQ==" makes the group 0x4D0000 and passes; "TR==" makes 0x4D1000, with the same first
        // byte but a bit left under the mask, and is refused.
        if ((group & unusedMask) != 0) {
            throw CryptoError("Base64 text is not in canonical form: padding bits are set");
        }
    }
    return bytes;
}

} // namespace platform
