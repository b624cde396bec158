#pragma once
// How much content the game accepts, in one place. Each is far beyond anything a designer writes
// (the shipped game has 20 levels of at most 9 boards, files of tens of kilobytes, pictures of
// 128 × 128) and low enough that a run-away file is refused at once with a message naming the
// limit, instead of a start-up that takes minutes and gigabytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvoria {

struct ContentLimits {
    // A designer's JSON file: configuration, levels, ad unit ids, sound catalogue.
    static constexpr std::uintmax_t kFileBytes = 4u << 20;
    // Arrays and objects inside arrays and objects.
    static constexpr int kNestingDepth = 32;
    // One text value: a level's name, an address, a message.
    static constexpr std::size_t kTextLength = 2000;
    static constexpr std::size_t kLevels = 500;
    static constexpr std::size_t kBoardsPerLevel = 200;
    static constexpr std::size_t kBoards = 5000;
    // Details painted onto one picture.
    static constexpr std::size_t kPictureDetails = 16;
    // Sounds in the catalogue; names in one playlist or answer-sound list.
    static constexpr std::size_t kSounds = 500;
    static constexpr std::size_t kSoundList = 100;
    // A picture file named by the levels and its size in pixels.
    static constexpr std::uintmax_t kPictureFileBytes = 4u << 20;
    static constexpr int kPictureSide = 2048;
    // A sound file of the catalogue (ten minutes of stereo 48 kHz 16-bit is about 110 MB).
    static constexpr std::uintmax_t kSoundFileBytes = 128u << 20;
    // A video clip the game plays (the shipped ones are a few hundred kilobytes, 270 × 360), held
    // whole in memory while it plays, and the size of its frames.
    static constexpr std::uintmax_t kClipFileBytes = 64u << 20;
    static constexpr int kClipSide = 1920;
};

// "over the limit of 500 levels": the tail of every refusal for size, so the message names the limit.
[[nodiscard]] inline std::string OverTheLimit(std::uintmax_t limit, const std::string& unit) {
    return "over the limit of " + std::to_string(limit) + " " + unit;
}

} // namespace zelvoria
