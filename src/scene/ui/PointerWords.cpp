#include "scene/ui/PointerWords.h"

#include <array>
#include <cctype>
#include <optional>

namespace zelvoria::ui {

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

struct Ending {
    std::string_view ofTap;
    std::string_view ofClick;
};
// Longest first, so "tapped" is not read as "tap" followed by letters.
constexpr std::array<Ending, 4> kEndings = {{{"ping", "ing"}, {"ped", "ed"}, {"s", "s"}, {"", ""}}};

// The whole word "tap" with one of its endings at the start of `rest`, or none.
std::optional<Ending> TapWord(std::string_view rest) {
    if (rest.size() < 3 || (rest[0] != 't' && rest[0] != 'T') || rest.substr(1, 2) != "ap") {
        return std::nullopt;
    }
    for (const Ending& ending : kEndings) {
        const std::size_t length = 3 + ending.ofTap.size();
        if (rest.substr(3, ending.ofTap.size()) == ending.ofTap && (rest.size() == length || !IsLetter(rest[length]))) {
            return ending;
        }
    }
    return std::nullopt;
}

} // namespace

std::string PointerWords(platform::PlatformKind platform, std::string_view phoneText) {
    if (platform != platform::PlatformKind::Other) {
        return std::string(phoneText);
    }
    std::string text;
    std::size_t at = 0;
    while (at < phoneText.size()) {
        const bool wordStart = at == 0 || !IsLetter(phoneText[at - 1]);
        if (const std::optional<Ending> tap = wordStart ? TapWord(phoneText.substr(at)) : std::nullopt) {
            text += phoneText[at] == 'T' ? "Click" : "click";
            text += tap->ofClick;
            at += 3 + tap->ofTap.size();
            continue;
        }
        text += phoneText[at];
        ++at;
    }
    return text;
}

} // namespace zelvoria::ui
