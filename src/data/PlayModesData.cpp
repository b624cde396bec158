#include "data/PlayModesData.h"

#include "data/GameDataManager.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zelvoria {

bool PlayModesData::IsRelaxed() {
    Load();
    return _relaxed;
}

void PlayModesData::SetRelaxed(bool relaxed) {
    Load();
    _relaxed = relaxed;
    Save();
}

std::string PlayModesData::ToJson(bool relaxed) {
    nlohmann::json entry = nlohmann::json::object();
    entry["relaxed"] = relaxed;
    return entry.dump();
}

void PlayModesData::ResetInMemoryState() {
    _loaded = false;
    _relaxed = false;
}

void PlayModesData::Load() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    _relaxed = false;
    const std::optional<std::string> text = GameDataManager::ReadEntry(kPlayModesKey);
    if (!text) {
        return;
    }
    const nlohmann::json entry = nlohmann::json::parse(*text, nullptr, false);
    const bool usable = entry.is_object() && (!entry.contains("relaxed") || entry["relaxed"].is_boolean());
    if (!usable) {
        const std::string kept = GameDataManager::KeepUnreadableEntry(kPlayModesKey, *text);
        engine::Log::Error("The play modes entry cannot be used; it is kept in " + kept + " and the defaults are used");
        Save(); // the defaults replace it, so the next start does not keep it aside again
        return;
    }
    _relaxed = entry.value("relaxed", false);
}

void PlayModesData::Save() { GameDataManager::WriteEntry(kPlayModesKey, ToJson(_relaxed)); }

} // namespace zelvoria
