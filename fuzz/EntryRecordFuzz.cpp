// The player record's JSON, read on its own and sealed in an envelope as the game saves it, so the
// fuzzer reaches the record reader behind the cipher too. Refusals are GameDataUnreadableError only.

#include "data/GameDataDto.h"
#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"
#include "engine/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/MemoryPreferencesStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The envelope the game writes: the key in the clear beside the Base64 of the enciphered record.
std::string Seal(std::string_view record) {
    std::array<std::uint8_t, platform::Crypto::kAes256KeySize> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    const std::array<std::uint8_t, platform::Crypto::kAesBlockSize> iv{};
    const auto cipher = platform::Crypto::EncryptAes256Cbc(
        key, iv, {reinterpret_cast<const std::uint8_t*>(record.data()), record.size()});
    std::string text = "{\"key\":[";
    for (std::size_t i = 0; i < key.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(key[i]);
    }
    return text + "],\"gameDataDto\":\"" + platform::Crypto::Base64Encode(cipher) + "\"}";
}

} // namespace

// The reader's error lines would bury the fuzzer's own report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record(reinterpret_cast<const char*>(data), size);
    try {
        static_cast<void>(zelvoria::GameDataDto::FromJson(record));
    } catch (const zelvoria::GameDataUnreadableError&) {
    }
    platform::MemoryPreferencesStore store;
    store.SetString(zelvoria::GameDataManager::kGameDataKey, Seal(record));
    try {
        static_cast<void>(zelvoria::GameDataManager::PeekGameData(store));
    } catch (const zelvoria::GameDataUnreadableError&) {
    }
    return 0;
}
