#pragma once

#include "engine/Render.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlHandles.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <string>

namespace platform {

// A label's text rendered once into a texture and drawn from it on every frame it stays the same.
// Glyphs are rendered white and coloured when drawn, so fading or recolouring a label reuses its
// texture. Textures undrawn for a number of frames are dropped, and the least recently drawn ones
// go first past a limit (a counting label makes a new text every frame). Main thread only.
class SdlTextTextureCache {
public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0; // 0: no wrapping
        engine::TextAlignH alignH = engine::TextAlignH::Left;
        auto operator<=>(const Key&) const = default;
    };

    struct Block {
        SDL_Texture* texture = nullptr; // null when nothing visible (empty or blank text)
        int width = 0;                  // the text block in pixels: widest line by all lines
        int height = 0;
    };

    SdlTextTextureCache(SDL_Renderer* renderer, SdlFontLibrary& fonts, std::uint64_t idleFramesBeforeDrop,
                        std::size_t maxTextures);

    [[nodiscard]] Block Get(const Key& key, std::uint64_t frame);
    void DropUnused(std::uint64_t frame);

    [[nodiscard]] std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };

    [[nodiscard]] Entry Render(const Key& key) const;
    void DropLeastRecentlyUsed();

    SDL_Renderer* _renderer;
    SdlFontLibrary& _fonts;
    std::uint64_t _idleFrames;
    std::size_t _maxTextures;
    std::map<Key, Entry> _entries;
};

} // namespace platform
