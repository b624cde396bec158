/*
 * Keeps open fonts in a map keyed by pixel size and weight. The constructor checks both files and
 * fills the map through Get, which calls Open for a font it lacks and stamps the font it returns
 * with a rising counter. The lowest stamp decides which font is closed when the map is full.
 */
#include "platform/sdl/SdlFontLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

SdlFontLibrary::SdlFontLibrary(SdlFontFiles files, std::size_t maxOpenFonts)
    : _files(std::move(files)), _maxOpenFonts(std::max<std::size_t>(maxOpenFonts, 2)) {
    for (const auto* file : {&_files.regular, &_files.bold}) {
        if (!std::filesystem::is_regular_file(*file)) {
            throw std::runtime_error("Font file not found: " + file->string() +
                                     " (install the Debian package fonts-dejavu-core)");
        }
    }
    // Open both weights once now so a broken file shows at start-up, not at the first label.
    (void)Get(24, false);
    (void)Get(24, true);
}

FontHandle SdlFontLibrary::Open(const std::filesystem::path& file, int pixelSize) const {
    FontHandle font(TTF_OpenFont(file.c_str(), pixelSize));
    if (!font) {
        throw std::runtime_error("Could not open font " + file.string() + ": " + TTF_GetError());
    }
    // Hinting snaps glyph outlines to the pixel grid, which keeps small labels crisp.
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

// The map owns the font: the pointer is good only until a later Get closes that entry, so fetch it
// again rather than keep it.
TTF_Font* SdlFontLibrary::Get(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(pixelSize, bold);
    auto found = _fonts.find(key);
    if (found == _fonts.end()) {
        if (_fonts.size() >= _maxOpenFonts) {
            auto oldest = std::min_element(_fonts.begin(), _fonts.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            _fonts.erase(oldest);
        }
        // Room was made first, so the limit holds. If Open throws, nothing is added, but the
        // oldest font is already closed.
        found = _fonts.emplace(key, Entry{Open(bold ? _files.bold : _files.regular, pixelSize), 0}).first;
    }
    found->second.lastUse = ++_useCounter;
    return found->second.font.get();
}

} // namespace platform
