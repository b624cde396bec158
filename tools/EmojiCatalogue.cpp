/*
 * Turns the lines of Unicode's emoji test file into catalogue entries, and code points back into
 * hex text. Group and subgroup headings are remembered as the lines go by and stamped on the
 * entries below them, so the order of the lines matters. A data line has to pass the status and
 * group test, then the code point test, before its name is cut out of the trailing comment.
 */
#include "EmojiCatalogue.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

// One such code point anywhere rejects the whole line. Besides the ranges named here, 20E3 is the
// keycap mark, 200D the joiner of sequences, and E0020 to E007F are tag characters.
bool LeftOut(char32_t c) {
    return (c >= 0x1F1E6 && c <= 0x1F1FF) || // regional indicators: flags
           (c >= 0x1F3FB && c <= 0x1F3FF) || // skin tones
           (c >= 0x1F9B0 && c <= 0x1F9B3) || // hair components
           c == 0x20E3 || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F);
}

// The end also loses a '\r', so files with Windows line endings parse alike. For a lone "\r" first
// is 0 and last is npos, so the length wraps to 0 and the result is empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

std::vector<EmojiEntry> ReadEmojiCatalogue(const std::filesystem::path& emojiTestFile) {
    std::ifstream in(emojiTestFile);
    if (!in) {
        throw std::runtime_error("cannot read " + emojiTestFile.string() + " (install unicode-data)");
    }
    std::vector<EmojiEntry> entries;
    std::string group, subgroup, line;
    while (std::getline(in, line)) {
        if (line.rfind("# group: ", 0) == 0) {
            group = Trim(line.substr(9));
            continue;
        }
        if (line.rfind("# subgroup: ", 0) == 0) {
            subgroup = Trim(line.substr(12));
            continue;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto semicolon = line.find(';');
        const auto hash = line.find('#');
        if (semicolon == std::string::npos || hash == std::string::npos) {
            continue;
        }
        if (Trim(line.substr(semicolon + 1, hash - semicolon - 1)) != "fully-qualified" || group == "Flags" ||
            group == "Component") {
            continue;
        }
        std::u32string codePoints;
        std::istringstream tokens(line.substr(0, semicolon));
        std::string token;
        int pictures = 0;
        bool usable = true;
        while (tokens >> token) {
            const auto c = static_cast<char32_t>(std::stoul(token, nullptr, 16));
            usable = usable && !LeftOut(c);
            // FE0F only asks for the picture form, so it stays in codePoints but is not counted:
            // "2600 FE0F" counts 1 and passes.
            pictures += c == 0xFE0F ? 0 : 1;
            codePoints.push_back(c);
        }
        if (!usable || pictures != 1) {
            continue;
        }
        // The name follows the emoji and its version: "# 🍎 E0.6 red apple".
        std::string name = Trim(line.substr(hash + 1));
        const auto version = name.find(" E");
        if (version != std::string::npos) {
            // Starting two characters on skips the " E" itself, so the space found is the one
            // after the version number.
            const auto space = name.find(' ', version + 2);
            name = space == std::string::npos ? std::string() : name.substr(space + 1);
        }
        entries.push_back({codePoints, group, subgroup, name});
    }
    return entries;
}

std::string EmojiHex(const std::u32string& codePoints) {
    std::string text;
    for (const char32_t c : codePoints) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(c));
        text += (text.empty() ? "" : " ") + std::string(hex);
    }
    return text;
}

} // namespace tools
