#pragma once

#include "engine/Render.h"
#include "platform/sdl/SdlHandles.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>

namespace platform {

// One texture per decoded picture, keyed by Sprite::id (refreshed when its revision moves on), made on first draw and
// dropped once the picture has gone undrawn for a number of frames (a level's pictures leave with the level). Main
// thread only; the renderer must outlive the cache.
class SdlSpriteTextureCache {
public:
    SdlSpriteTextureCache(SDL_Renderer* renderer, std::uint64_t idleFramesBeforeDrop);

    // The sprite's texture, or null when the sprite holds no usable picture (logged once).
    [[nodiscard]] SDL_Texture* Get(const engine::Sprite& sprite, std::uint64_t frame);
    void DropUnused(std::uint64_t frame);

    [[nodiscard]] std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        TextureHandle texture; // null for a sprite that cannot be drawn
        std::uint64_t lastUse = 0;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
    };

    [[nodiscard]] TextureHandle Create(const engine::Sprite& sprite) const;

    SDL_Renderer* _renderer;
    std::uint64_t _idleFrames;
    std::unordered_map<std::uint64_t, Entry> _entries;
};

} // namespace platform
