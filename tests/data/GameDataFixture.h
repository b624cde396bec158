#pragma once
// A player data store on an in-memory preferences store and a settable clock; Restart() is what
// closing and starting the game again does to GameDataManager.

#include "data/GameDataManager.h"
#include "platform/clock/ManualClock.h"
#include "platform/prefs/MemoryPreferencesStore.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <string>
#include <vector>

namespace testing_support {

class GameDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zelvoria::GameDataManager::Configure(_store, _clock);
        zelvoria::GameDataManager::SetRemoveAdsParameters(nullptr);
        zelvoria::GameDataManager::ResetInMemoryState();
    }
    void TearDown() override {
        zelvoria::GameDataManager::ResetInMemoryState();
        zelvoria::GameDataManager::SetRemoveAdsParameters(nullptr);
    }

    static void Restart() { zelvoria::GameDataManager::ResetInMemoryState(); }

    [[nodiscard]] std::string StoredText() const { return _store.GetString("gameData").value_or("<no entry>"); }

    platform::MemoryPreferencesStore _store;
    platform::ManualClock _clock{platform::LocalDateTime::FromWallClock(
        std::chrono::local_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours{19} + std::chrono::minutes{3} +
            std::chrono::seconds{5},
        std::chrono::hours{1})};
};

// Opens a stored envelope the way any standard AES tool would, without the game's own crypto code:
// Base64 by OpenSSL's block decoder, AES-256-CBC by EVP with the stored key and a zero IV.
inline std::string DecipherWithOpenSsl(const std::string& envelopeText) {
    const nlohmann::json envelope = nlohmann::json::parse(envelopeText);
    std::vector<unsigned char> key;
    for (const auto& byte : envelope.at("key")) {
        key.push_back(byte.get<unsigned char>());
    }
    const std::string base64 = envelope.at("gameDataDto").get<std::string>();
    std::vector<unsigned char> cipher(base64.size() / 4 * 3 + 3);
    const int decoded = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                        static_cast<int>(base64.size()));
    if (decoded < 0 || key.size() != 32) {
        ADD_FAILURE() << "not an envelope OpenSSL can read";
        return {};
    }
    std::size_t padding = 0;
    for (auto it = base64.rbegin(); it != base64.rend() && *it == '='; ++it) {
        ++padding;
    }
    cipher.resize(static_cast<std::size_t>(decoded) - padding);

    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> plain(cipher.size() + 16);
    int written = 0;
    int finalWritten = 0;
    const bool ok =
        EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv) == 1 &&
        EVP_DecryptUpdate(context, plain.data(), &written, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
        EVP_DecryptFinal_ex(context, plain.data() + written, &finalWritten) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok) {
        ADD_FAILURE() << "OpenSSL could not decipher the envelope";
        return {};
    }
    return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(written + finalWritten));
}

} // namespace testing_support
