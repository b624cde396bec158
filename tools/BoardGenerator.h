#pragma once
// Writes the game's ladder of levels: candidate boards drawn at random (seeded) from the emoji
// catalogue and the kinds of difference, each measured as the game draws it and judged by the
// fairness rules, then laid out as levels whose difficulty rises in a gentle sawtooth.

#include "EmojiCatalogue.h"
#include "EmojiFont.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>

namespace tools {

struct BoardGeneratorOptions {
    std::uint64_t seed = 20261225;
    int keptLevels = 0; // hand-made levels kept at the start of the existing file
    int totalLevels = 52;
    int boardsPerLevel = 12;
    int firstLevelBoards = 6; // the first level is a short taste of the game on the smallest grid
    unsigned threads = 4;
};

// existing: the current content/levels.json (its first keptLevels levels are kept, re-measured
// and re-ordered). log gets one line per level. Returns the new file's document.
[[nodiscard]] nlohmann::ordered_json GenerateLevels(EmojiFont& font, const std::vector<EmojiEntry>& catalogue,
                                                    const nlohmann::ordered_json& existing,
                                                    const BoardGeneratorOptions& options, std::ostream& log);

// The document in the file's layout: one board a line.
[[nodiscard]] std::string FormatLevelsDocument(const nlohmann::ordered_json& document);

} // namespace tools
