/*
 * Carries the player record to and from the page as C strings. Reads pass through Take, which
 * turns the page's buffer into a string, with null meaning no entry. The store and the save writer
 * hand their texts to the same page call and hold no data of their own.
 */
#include "platform/web/WebRecord.h"

#include "platform/web/BrowserCalls.h"

#include <cstdlib>
#include <memory>

namespace platform::web {
namespace {

// A text the page handed over (malloc'd on its side), taken into a string.
std::optional<std::string> Take(char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    // Owned before the copy, so the buffer is freed even if building the string throws.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return std::string(owned.get());
}

} // namespace

bool WebPreferencesStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

std::optional<std::string> WebPreferencesStore::GetString(std::string_view key) const {
    // A string_view need not end in a zero, hence the temporary string, which lives until the call
    // returns.
    return Take(zelvoria_web_record_get(std::string(key).c_str()));
}

void WebPreferencesStore::SetString(std::string_view key, std::string_view value) {
    zelvoria_web_record_put(std::string(key).c_str(), std::string(value).c_str());
}

std::string WebPreferencesStore::KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                    std::string_view stamp) {
    std::string name = std::string(key) + ".unreadable-" + std::string(stamp) + ".txt";
    // A taken name is passed over so an earlier copy survives: after the plain stamp come the
    // endings -2, -3 and so on.
    for (int number = 2; HasKey(name); ++number) {
        name = std::string(key) + ".unreadable-" + std::string(stamp) + "-" + std::to_string(number) + ".txt";
    }
    SetString(name, text);
    return "the browser's storage entry " + name;
}

void WebSaveWriter::Write(std::string_view key, std::string text) {
    zelvoria_web_record_put(std::string(key).c_str(), text.c_str());
}

SaveWriterStatus WebSaveWriter::GetStatus() const {
    SaveWriterStatus status;
    status.failing = zelvoria_web_save_status(0) != 0;
    status.written = static_cast<std::uint64_t>(zelvoria_web_save_status(1));
    status.failed = static_cast<std::uint64_t>(zelvoria_web_save_status(2));
    if (status.failing) {
        // Asked for while writes are failing; a null reason becomes an empty one.
        status.reason = Take(zelvoria_web_save_reason()).value_or("");
    }
    return status;
}

} // namespace platform::web
