/*
 * Peeks at the stored record and splits the outcome over two streams: the JSON alone goes to
 * `out`, every message to `err`, so the output stays parseable when redirected. An entry and a
 * whole store that cannot be opened share one exit code.
 */
#include "data/SaveShow.h"

#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <ostream>

namespace zelvoria {

int SaveShow(const platform::IPreferencesStore& store, std::ostream& out, std::ostream& err) {
    try {
        GameDataMendings mendings;
        // The peek fills `mendings` while it reads; an empty result means no record, while
        // failures arrive as exceptions.
        const std::optional<GameDataDto> gameDataDto = GameDataManager::PeekGameData(store, &mendings);
        if (!gameDataDto) {
            err << "No player record is stored here yet: the game starts a new one at its first run.\n";
            return kSaveShowNoRecord;
        }
        for (const std::string& line : mendings.lines) {
            err << "The game mends the stored record when it loads it: " << line << '\n';
        }
        out << gameDataDto->ToJson() << '\n';
        return 0;
    } catch (const GameDataUnreadableError& error) {
        err << "The saved player data cannot be opened: " << error.what()
            << ". The game will keep a copy of it beside the store and start a new record.\n";
        return kSaveShowUnreadable;
    } catch (const platform::PreferencesStoreError& error) {
        // One exception type covers both a store the game will replace and other read failures,
        // which return 1.
        if (error.IsUnreadable()) {
            err << "The player data store cannot be opened: " << error.what()
                << ". The game will move it aside and start a new store.\n";
            return kSaveShowUnreadable;
        }
        err << "The preferences store cannot be read: " << error.what() << '\n';
        return 1;
    }
}

} // namespace zelvoria
