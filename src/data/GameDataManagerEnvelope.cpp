// GameDataManager's saved form: which of the two forms an entry is in, the envelope around the
// record, and its cipher.

#include "data/GameDataManager.h"
#include "data/GameDataUnreadableError.h"
#include "engine/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/CryptoError.h"
#include "platform/prefs/IPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"

#include <array>

namespace zelvoria {

namespace {

using platform::Crypto;

// The same zero vector for every save; the fresh key of each save is what makes entries differ.
constexpr std::array<std::uint8_t, Crypto::kAesBlockSize> kZeroIv{};

// DecryptString drops these three bytes from the front of the deciphered text, so the record's
// parser gets text that starts with the JSON itself.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The span points into the caller's text and copies nothing, so it must not outlive that text.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// ---- load and save ---------------------------------------------------------------------------

bool GameDataManager::IsEnvelopeText(std::string_view text) {
    // A plain search for both names, without parsing. A damaged envelope that still holds both
    // goes to OpenEnvelope and fails there with GameDataUnreadableError; a text with only one of
    // them is read as a raw record.
    return text.find("key") != std::string_view::npos && text.find("gameDataDto") != std::string_view::npos;
}

GameDataDto GameDataManager::LoadGameDataFromPreferences(GameDataMendings* mendings) {
    const std::optional<std::string> text = Store().GetString(kGameDataKey);
    // A missing entry also takes the encrypted path, which creates the new record, so a new
    // player's first entry is an envelope.
    if (text && !IsEnvelopeText(*text)) {
        return LoadRawGameDataFromPreferences(mendings);
    }
    return LoadEncryptedGameDataFromPreferences(mendings);
}

// Always the envelope form: an entry that was read raw turns into an envelope at its next save.
void GameDataManager::SaveGameDataToPreferences(const GameDataDto& gameDataDto) {
    SaveEncryptedGameDataToPreferences(gameDataDto);
}

GameDataDto GameDataManager::LoadEncryptedGameDataFromPreferences(GameDataMendings* mendings) {
    if (const std::optional<std::string> text = Store().GetString(kGameDataKey)) {
        return OpenEnvelope(*text, mendings);
    }
    // With no entry, the default record is saved before it is returned. While the stored entry is
    // protected the save does nothing, and the caller still gets its record.
    GameDataDto fresh;
    SaveEncryptedGameDataToPreferences(fresh);
    return fresh;
}

GameDataDto GameDataManager::OpenEnvelope(std::string_view text, GameDataMendings* mendings) {
    const EncryptedGameDataDto envelope = EncryptedGameDataDto::FromJson(text);
    const std::string plainText = DecryptString(envelope.key, envelope.gameDataDto);
    // Only the parsing is inside the try: DecryptString's errors already say which step failed,
    // while a parse error gets a prefix telling that deciphering had worked.
    try {
        return GameDataDto::FromJson(plainText, mendings);
    } catch (const GameDataUnreadableError& error) {
        throw GameDataUnreadableError(std::string("the deciphered record cannot be read: ") + error.what());
    }
}

GameDataDto GameDataManager::OpenEntryText(std::string_view text, GameDataMendings* mendings) {
    return IsEnvelopeText(text) ? OpenEnvelope(text, mendings) : GameDataDto::FromJson(text, mendings);
}

void GameDataManager::SaveEncryptedGameDataToPreferences(const GameDataDto& gameDataDto) {
    // The player's old entry could be neither opened nor kept aside, so changes stay in memory and
    // the stored text is not replaced.
    if (_storedEntryProtected) {
        return;
    }
    EncryptedGameDataDto envelope;
    // When making the key or enciphering fails, the error is logged and nothing reaches
    // WriteRecord, so the previous entry stays. The caller is not told.
    try {
        // Key and cipher text must come from the same save, as the entry can only be opened with
        // the key stored in it.
        envelope.key = GenerateKey();
        envelope.gameDataDto = EncryptString(envelope.key, gameDataDto.ToJson());
    } catch (const platform::CryptoError& error) {
        engine::Log::Error(std::string("Player data could not be saved: ") + error.what());
        return;
    }
    WriteRecord(envelope.ToJson());
}

GameDataDto GameDataManager::LoadRawGameDataFromPreferences(GameDataMendings* mendings) {
    if (const std::optional<std::string> text = Store().GetString(kGameDataKey)) {
        return GameDataDto::FromJson(*text, mendings);
    }
    GameDataDto fresh;
    SaveRawGameDataToPreferences(fresh);
    return fresh;
}

void GameDataManager::SaveRawGameDataToPreferences(const GameDataDto& gameDataDto) {
    if (_storedEntryProtected) {
        return;
    }
    WriteRecord(gameDataDto.ToJson());
}

// Uses the store it is given and none of the class's own state, so it works before Configure.
std::optional<GameDataDto> GameDataManager::PeekGameData(const platform::IPreferencesStore& store,
                                                         GameDataMendings* mendings) {
    const std::optional<std::string> text = store.GetString(kGameDataKey);
    if (!text) {
        return std::nullopt;
    }
    return OpenEntryText(*text, mendings);
}

// ---- cipher ----------------------------------------------------------------------------------

std::vector<std::uint8_t> GameDataManager::GenerateKey() { return Crypto::RandomBytes(Crypto::kAes256KeySize); }

// The cipher text is arbitrary bytes; Base64 makes it plain ASCII that fits in a JSON string.
std::string GameDataManager::EncryptString(std::span<const std::uint8_t> key, std::string_view plainText) {
    // Our texts are UTF-8 already and never start with a byte-order mark.
    return Crypto::Base64Encode(Crypto::EncryptAes256Cbc(key, kZeroIv, AsBytes(plainText)));
}

std::string GameDataManager::DecryptString(std::span<const std::uint8_t> key, std::string_view cipherText) {
    // Checked before any decoding, so a 16-byte key is reported as "16 bytes long, not 32" and not
    // as a cipher failure.
    if (key.size() != Crypto::kAes256KeySize) {
        throw GameDataUnreadableError("the envelope's key is " + std::to_string(key.size()) + " bytes long, not 32");
    }
    Crypto::Bytes cipher;
    // Decoding and deciphering have a try each, so the message names the step that failed. Both
    // turn CryptoError into GameDataUnreadableError, the one type that callers must handle for a
    // bad entry.
    try {
        cipher = Crypto::Base64Decode(cipherText);
    } catch (const platform::CryptoError& error) {
        throw GameDataUnreadableError(std::string("the envelope's \"gameDataDto\" is not valid Base64: ") +
                                      error.what());
    }
    Crypto::Bytes plain;
    try {
        plain = Crypto::DecryptAes256Cbc(key, kZeroIv, cipher);
    } catch (const platform::CryptoError& error) {
        throw GameDataUnreadableError(std::string("the record cannot be deciphered: ") + error.what());
    }
    // A view into `plain`: removing the mark only moves its start, and the return copies the rest
    // before `plain` is destroyed.
    std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return std::string(text);
}

} // namespace zelvoria
