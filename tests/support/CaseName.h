#pragma once
// Names for the rows of a table of cases, so that every test name reads as words and stays the same from
// build to build (test tools and CI history follow tests by name).

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// "flexible fits three columns" -> "FlexibleFitsThreeColumns"; "mono16.wav" -> "Mono16Wav"; "" -> "Empty".
inline std::string CaseName(std::string_view words) {
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
        wordStart = false;
    }
    return name.empty() ? "Empty" : name;
}

} // namespace testing_support
