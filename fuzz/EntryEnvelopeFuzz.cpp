// The stored "gameData" entry as the game finds it at start: any text at all. Opening it may only
// give a record or refuse with GameDataUnreadableError; anything else (a crash, another exception,
// undefined behaviour) is a fault.

#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"
#include "engine/Log.h"
#include "platform/prefs/MemoryPreferencesStore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The reader's error lines would bury the fuzzer's own report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::MemoryPreferencesStore store;
    store.SetString(zelvoria::GameDataManager::kGameDataKey,
                    std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        static_cast<void>(zelvoria::GameDataManager::PeekGameData(store));
    } catch (const zelvoria::GameDataUnreadableError&) {
    }
    return 0;
}
