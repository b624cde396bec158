#pragma once
// The single emoji the board generator may draw: one picture each, in Unicode's groups and
// subgroups ("Food & Drink" / "food-fruit"), read from the emoji test file of Debian's
// unicode-data. Flags, skin-tone and hair components, keycaps and sequences are left out.

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct EmojiEntry {
    std::u32string codePoints; // one code point, with FE0F where the picture form needs it
    std::string group;
    std::string subgroup;
    std::string name;
};

[[nodiscard]] std::vector<EmojiEntry> ReadEmojiCatalogue(const std::filesystem::path& emojiTestFile);

// "1F34E" or "2600 FE0F", the way content/levels.json writes an emoji.
[[nodiscard]] std::string EmojiHex(const std::u32string& codePoints);

} // namespace tools
