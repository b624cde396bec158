/*
 * Checks AES-256-CBC encryption, random bytes and Base64 against known vectors, round trips and
 * inputs that must be refused. Encryption results are decrypted again with the same key and IV, so
 * both directions have to agree, while the known vectors keep them from agreeing on something
 * wrong. Refusals show as a CryptoError, not as an empty result.
 */
#include "platform/crypto/Crypto.h"

#include "platform/crypto/CryptoError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Crypto;
using platform::CryptoError;

namespace {

Crypto::Bytes FromHex(std::string_view hex) {
    Crypto::Bytes bytes;
    // Takes the digits in pairs, so "60" becomes 96. Testing i + 1 keeps an empty string from
    // underflowing and leaves out an odd last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Crypto::Bytes FromText(std::string_view text) { return {text.begin(), text.end()}; }

// Sixteen bytes, one AES block. The parentheses matter: with braces this would be a vector of two
// bytes, 16 and 0.
const Crypto::Bytes kZeroIv(16, 0);
const Crypto::Bytes kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

} // namespace

TEST(Crypto, Aes256CbcMatchesThePublishedTestVector) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt); the padding block comes after the four given ones.
    const Crypto::Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Crypto::Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a"
                                        "ae2d8a571e03ac9c9eb76fac45af8e51"
                                        "30c81c46a35ce411e5fbc1191a0a52ef"
                                        "f69f2445df4f9b17ad2b417be66c3710");
    const Crypto::Bytes expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                           "9cfc4e967edb808d679f777bc6702c7d"
                                           "39f23369a9d9bacfa530e26304231461"
                                           "b2eb05e2c39be9fcda6c19078c6a9d1b");
    const Crypto::Bytes cipher = Crypto::EncryptAes256Cbc(kKey, iv, plain);
    // The plain text is exactly four blocks, 64 bytes, and padding still adds a whole block: 64 +
    // 16 = 80. The vector has no padding, so only the first 64 bytes are compared with it.
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(Crypto::Bytes(cipher.begin(), cipher.begin() + 64), expected);
    EXPECT_EQ(Crypto::DecryptAes256Cbc(kKey, iv, cipher), plain);
}

TEST(Crypto, Pkcs7PaddingAlwaysAddsBetweenOneAndSixteenBytes) {
    struct Case {
        std::size_t plainSize;
        std::size_t cipherSize;
    };
    // The cipher text is the next multiple of 16 above the plain size. A size that is already a
    // multiple, 0 and 16 here, gains a full block, since the padding has to be recognisable on
    // removal; 300 goes up to 304.
    for (const Case& c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{300, 304}}) {
        SCOPED_TRACE(c.plainSize);
        Crypto::Bytes plain(c.plainSize);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            // Neighbouring bytes differ, so lost, repeated or swapped ones show up in the round
            // trip.
            plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const Crypto::Bytes cipher = Crypto::EncryptAes256Cbc(kKey, kZeroIv, plain);
        EXPECT_EQ(cipher.size(), c.cipherSize);
        EXPECT_EQ(Crypto::DecryptAes256Cbc(kKey, kZeroIv, cipher), plain);
    }
}

TEST(Crypto, BadKeysIvsAndCipherTextsAreRefused) {
    const Crypto::Bytes cipher = Crypto::EncryptAes256Cbc(kKey, kZeroIv, FromText("{\"life\":3}"));
    Crypto::Bytes wrongKey = kKey;
    // Flips a single bit, so the key still has a valid length and the failure has to come from
    // decrypting.
    wrongKey[0] ^= 0x01;
    // The ten bytes of text give one 16-byte block, and 15 bytes are no longer a whole block.
    Crypto::Bytes truncated(cipher.begin(), cipher.end() - 1);

    EXPECT_THROW((void)Crypto::EncryptAes256Cbc(Crypto::Bytes(31), kZeroIv, cipher), CryptoError);
    EXPECT_THROW((void)Crypto::EncryptAes256Cbc(kKey, Crypto::Bytes(15), cipher), CryptoError);
    EXPECT_THROW((void)Crypto::DecryptAes256Cbc(Crypto::Bytes(33), kZeroIv, cipher), CryptoError);
    // Even an empty plain text encrypts to one block, so an empty cipher text cannot be genuine
    // output.
    EXPECT_THROW((void)Crypto::DecryptAes256Cbc(kKey, kZeroIv, Crypto::Bytes{}), CryptoError);
    EXPECT_THROW((void)Crypto::DecryptAes256Cbc(kKey, kZeroIv, truncated), CryptoError);
    // With these fixed inputs the wrong key yields bad padding.
    EXPECT_THROW((void)Crypto::DecryptAes256Cbc(wrongKey, kZeroIv, cipher), CryptoError);
}

TEST(Crypto, RandomBytesHaveTheAskedSizeAndDifferEachTime) {
    const Crypto::Bytes first = Crypto::RandomBytes(32);
    const Crypto::Bytes second = Crypto::RandomBytes(32);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(second.size(), 32u);
    // Two equal draws of 32 random bytes are so unlikely that a match means the generator repeats
    // itself.
    EXPECT_NE(first, second);
    EXPECT_NE(first, Crypto::Bytes(32, 0));
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
}

TEST(Crypto, Base64MatchesTheStandardVectorsBothWays) {
    // RFC 4648, section 10.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Base64Encode(FromText(plain)), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), FromText(plain));
    }
}

TEST(Crypto, Base64CarriesEveryByteValueAndUsesPlusAndSlash) {
    Crypto::Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const std::string encoded = Crypto::Base64Encode(all);
    // 256 bytes make 86 groups of three, the last one padded, and each becomes four characters: 86
    // * 4 = 344. Line breaks would make it longer.
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(encoded), all);
    // The 16 bits split into 111110, 111111 and 1111 followed by two zero bits: 62 is '+', 63 is
    // '/' and 60 is '8', with one '=' to fill the group.
    EXPECT_EQ(Crypto::Base64Encode(Crypto::Bytes{0xFB, 0xFF}), "+/8=");
}

TEST(Crypto, Base64DecodingRefusesAnythingButTheCanonicalForm) {
    // Accepting only one spelling means that a decoded text encodes back to itself. "Zh==" would
    // give the same byte as "Zg==", but 'h' is 33 and sets one of the four bits that do not belong
    // to that byte. The row with the line break is eight characters long, so a length check alone
    // would let it through.
    const std::vector<std::string> bad = {
        "Zg",         // missing padding
        "Zg=",        // length not a multiple of 4
        "Z===",       // too much padding
        "Zg==Zg==",   // padding inside the text
        "=Zg=",       // padding first
        "Zh==",       // unused bits set
        "Zm9=",       // unused bits set with one '='
        "Zm9v\r\nAA", // a line break
        "Zm9 ",       // a space
        "Zm9v====",   // a whole group of padding
        "Zm-v",       // the URL-safe alphabet is not this one
        "Zm_v",
        "Zm9\x80", // not ASCII
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)Crypto::Base64Decode(text), CryptoError);
    }
}
