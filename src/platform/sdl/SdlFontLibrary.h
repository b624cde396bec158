#pragma once

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TtfLibrary.h"

#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>

namespace platform {

struct SdlFontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The label fonts, opened once per pixel size and weight. Labels use a handful of sizes, but a
// size tween could ask for many, so the least recently used sizes are closed past a limit.
// Main thread only.
class SdlFontLibrary {
public:
    // Throws std::runtime_error when a font file is missing or unreadable.
    explicit SdlFontLibrary(SdlFontFiles files = {}, std::size_t maxOpenFonts = 24);

    // The font whose em is `pixelSize` pixels high (SDL_ttf's point size at 72 dpi); never null.
    [[nodiscard]] TTF_Font* Get(int pixelSize, bool bold);

    [[nodiscard]] std::size_t OpenCount() const { return _fonts.size(); }

private:
    struct Entry {
        FontHandle font;
        std::uint64_t lastUse = 0;
    };

    [[nodiscard]] FontHandle Open(const std::filesystem::path& file, int pixelSize) const;

    TtfLibrary _ttf; // first member: fonts close before SDL_ttf shuts down
    SdlFontFiles _files;
    std::size_t _maxOpenFonts;
    std::map<std::pair<int, bool>, Entry> _fonts;
    std::uint64_t _useCounter = 0;
};

} // namespace platform
