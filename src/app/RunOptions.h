#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zelvoria {

// The most frames a run may be asked for: over six months of play at 60 a second. Anything beyond
// is a mistake on the command line, not a run that would ever end.
constexpr std::int64_t kMostFrames = 1'000'000'000;

// What every run understands, from the command line.
struct RunOptions {
    std::optional<std::filesystem::path> dataDir;
    bool dev = false; // development build: the production switch off
    int windowWidth = 540;
    int windowHeight = 960;
    // A size given on the command line wins over the one the window had at the end of the last run.
    bool windowSizeGiven = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::int32_t> seed;
    std::string platform = "desktop"; // android | ios | desktop
    std::optional<std::string> ads;   // none | simulated; simulated by default with --dev
    std::optional<std::filesystem::path> screenshot;
    // A language for this run alone (`tour --lang LL`), over the player's and the desktop's.
    std::optional<std::string> language;
    // The how-to-play slideshow over the main menu at a first start (the tour shows it on its own).
    bool howToPlayAtFirstStart = true;

    [[nodiscard]] std::string AdsNetwork() const { return ads.value_or(dev ? "simulated" : "none"); }
};

} // namespace zelvoria
