#pragma once
// The levels of the game, read from content/levels.json into plain records. A file that cannot be
// used is refused with a ContentError that says where and what was expected.

#include "scene/content/LevelRecord.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace zelvoria {

inline constexpr int kSmallestGridSize = 2;
inline constexpr int kLargestGridSize = 7;

class LevelContent {
public:
    // Reads the file; its folder and name ("content/levels.json") lead every error message.
    [[nodiscard]] static LevelContent Read(const std::filesystem::path& file);
    // Reads text already in memory; fileLabel leads every error message.
    [[nodiscard]] static LevelContent Parse(std::string_view text, std::string_view fileLabel);

    [[nodiscard]] const std::vector<LevelRecord>& PuzzleLevels() const { return _puzzleLevels; }
    [[nodiscard]] int BoardCount() const;

private:
    std::vector<LevelRecord> _puzzleLevels;
};

// "content/levels.json" for ".../content/levels.json": the label error messages begin with.
[[nodiscard]] std::string ContentFileLabel(const std::filesystem::path& file);
// Reads a whole content file; a file that cannot be opened is a ContentError.
[[nodiscard]] std::string ReadContentFile(const std::filesystem::path& file, std::string_view expectation);

} // namespace zelvoria
