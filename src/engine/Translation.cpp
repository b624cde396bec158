/*
 * Looks texts up through one translator held in a file-wide pointer and falls back to the English
 * text while none is set. A counter beside the pointer grows with each change, so a caller can
 * spot a stale result by comparing numbers. The formatting functions build on the same state:
 * FormatCount picks its separator by the current language, and FormatDate translates a pattern
 * before filling it in.
 */
#include "engine/Translation.h"

namespace engine {

namespace {

const ITranslator* gTranslator = nullptr;
std::uint64_t gGeneration = 1;

} // namespace

void SetTranslator(const ITranslator* translator) {
    gTranslator = translator;
    ++gGeneration;
}

void NotifyLanguageChanged() { ++gGeneration; }

std::uint64_t TranslationGeneration() { return gGeneration; }

std::string Tr(const std::string& english) {
    // An empty msgid is the catalogue's header, never a text of the game.
    if (gTranslator == nullptr || english.empty()) {
        return english;
    }
    return gTranslator->Translate(english);
}

std::string TrPlural(const std::string& singular, const std::string& plural, long long count) {
    const unsigned long n = count < 0 ? static_cast<unsigned long>(-count) : static_cast<unsigned long>(count);
    if (gTranslator == nullptr) {
        return n == 1 ? singular : plural;
    }
    return gTranslator->TranslatePlural(singular, plural, n);
}

std::string CurrentLanguage() { return gTranslator == nullptr ? "en" : gTranslator->Language(); }

std::string Fill(std::string text, std::string_view name, std::string_view value) {
    const std::string key = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value; starting over at the same place would loop
    // forever on a value that contains the key.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
    return text;
}

std::string FormatCount(long long value) {
    struct Grouping {
        std::string_view language, separator;
        std::size_t fewestDigits; // a number of fewer digits is written without a separator
    };
    static constexpr Grouping kGroupings[] = {
        {"en", ",", 4},    {"de", ".", 4}, {"fr", "\u202f", 4}, {"es", ".", 5},
        {"pt_BR", ".", 4}, {"it", ".", 4}, {"pl", "\u00a0", 5}, {"ru", "\u00a0", 4},
    };
    const std::string language = CurrentLanguage();
    // English grouping stands for any language the table does not list.
    Grouping grouping = kGroupings[0];
    for (const Grouping& candidate : kGroupings) {
        if (candidate.language == language) {
            grouping = candidate;
        }
    }
    std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    // The sign does not count as a digit: "-1250" has four, so it stays whole in Spanish.
    if (digits.size() - sign < grouping.fewestDigits) {
        return digits;
    }
    // Works from the right, so an insertion never shifts the places still to come, whatever the
    // separator's length in bytes. "1234567" is cut before index 4, then before index 1, giving
    // "1,234,567"; the bound keeps a separator from landing at the front or right behind a minus
    // sign.
    for (std::size_t at = digits.size(); at > sign + 3; at -= 3) {
        digits.insert(at - 3, grouping.separator);
    }
    return digits;
}

std::string FormatDate(const std::string& isoDate) {
    const bool iso = isoDate.size() == 10 && isoDate[4] == '-' && isoDate[7] == '-';
    if (!iso) {
        return isoDate;
    }
    // TRANSLATORS: the order and marks of a day in the high-score table; keep the three names.
    std::string text = Tr("{year}-{month}-{day}");
    text = Fill(std::move(text), "year", isoDate.substr(0, 4));
    text = Fill(std::move(text), "month", isoDate.substr(5, 2));
    return Fill(std::move(text), "day", isoDate.substr(8, 2));
}

} // namespace engine
