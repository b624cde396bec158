#include "data/SaveShow.h"

#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <ostream>

namespace zelvoria {

int SaveShow(const platform::IPreferencesStore& store, std::ostream& out, std::ostream& err) {
    try {
        const GameDataDto gameDataDto = GameDataManager::PeekGameData(store);
        out << gameDataDto.ToJson() << '\n';
        return 0;
    } catch (const GameDataUnreadableError& error) {
        err << "The saved player data cannot be opened: " << error.what()
            << ". The game will keep a copy of it beside the store and start a new record.\n";
        return 3;
    } catch (const platform::PreferencesStoreError& error) {
        err << "The preferences store cannot be read: " << error.what() << '\n';
        return 1;
    }
}

} // namespace zelvoria
