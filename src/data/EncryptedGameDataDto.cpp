// The JSON form of GameDataManager::EncryptedGameDataDto.

#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"

#include <nlohmann/json.hpp>

namespace zelvoria {

using OrderedJson = nlohmann::ordered_json;

// Writes the key bytes as plain numbers, so a key of 1 and 255 gives
// {"key":[1,255],"gameDataDto":"..."}. The default dump throws on invalid UTF-8, so gameDataDto
// must hold valid text.
std::string GameDataManager::EncryptedGameDataDto::ToJson() const {
    OrderedJson json = OrderedJson::object();
    OrderedJson bytes = OrderedJson::array();
    for (const std::uint8_t byte : key) {
        bytes.push_back(static_cast<unsigned>(byte));
    }
    json["key"] = std::move(bytes);
    json["gameDataDto"] = gameDataDto;
    return json.dump();
}

// Each malformed shape ends in GameDataUnreadableError, the type GetGameData catches to start its
// recovery. The messages name the broken part but never quote the stored content.
GameDataManager::EncryptedGameDataDto GameDataManager::EncryptedGameDataDto::FromJson(std::string_view text) {
    const OrderedJson json = OrderedJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        throw GameDataUnreadableError("the envelope is not valid JSON");
    }
    if (!json.is_object()) {
        throw GameDataUnreadableError("the envelope is not a JSON object");
    }
    const auto key = json.find("key");
    if (key == json.end()) {
        throw GameDataUnreadableError("the envelope has no member \"key\"");
    }
    const auto cipherText = json.find("gameDataDto");
    if (cipherText == json.end()) {
        throw GameDataUnreadableError("the envelope has no member \"gameDataDto\"");
    }
    if (!key->is_array()) {
        throw GameDataUnreadableError("the envelope's \"key\" is not an array of numbers 0 to 255");
    }
    if (!cipherText->is_string()) {
        throw GameDataUnreadableError("the envelope's \"gameDataDto\" is not a text");
    }

    EncryptedGameDataDto envelope;
    envelope.key.reserve(key->size());
    for (const OrderedJson& element : *key) {
        // Rejects -1, 3.0 and "7" by type and 256 by range. The value is compared at 64 bits,
        // before narrowing, since a cast first would turn 256 into 0.
        if (!element.is_number_unsigned() || element.get<std::uint64_t>() > 255) {
            throw GameDataUnreadableError("the envelope's \"key\" is not an array of numbers 0 to 255");
        }
        envelope.key.push_back(static_cast<std::uint8_t>(element.get<std::uint64_t>()));
    }
    // Taken over as it stands; only its being a string is checked here.
    envelope.gameDataDto = cipherText->get<std::string>();
    return envelope;
}

} // namespace zelvoria
