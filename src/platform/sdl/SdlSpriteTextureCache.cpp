/*
 * Turns sprites' RGBA bytes into static textures and hands them out by sprite id. Get has Create
 * build a missing entry, and rewrites or replaces the texture when the sprite's revision differs.
 * It stamps the entry with the caller's frame number, which DropUnused compares with the idle
 * limit, so both must be given the same frame count.
 */
#include "platform/sdl/SdlSpriteTextureCache.h"

#include "engine/Log.h"

#include <string>

namespace platform {

SdlSpriteTextureCache::SdlSpriteTextureCache(SDL_Renderer* renderer, std::uint64_t idleFramesBeforeDrop)
    : _renderer(renderer), _idleFrames(idleFramesBeforeDrop) {}

TextureHandle SdlSpriteTextureCache::Create(const engine::Sprite& sprite) const {
    const auto expected = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4;
    // Checked before SDL reads the bytes: a 2x3 sprite must hold exactly 2 * 3 * 4 = 24 of them.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() != expected) {
        engine::Log::Warning("Sprite '" + sprite.name + "' cannot be drawn: " + std::to_string(sprite.width) + "x" +
                             std::to_string(sprite.height) + " with " + std::to_string(sprite.rgba.size()) +
                             " bytes of pixels");
        return {};
    }
    TextureHandle texture(
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, sprite.rgba.data(), sprite.width * 4) != 0) {
        engine::Log::Warning("Sprite '" + sprite.name + "' cannot be drawn: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SdlSpriteTextureCache::Get(const engine::Sprite& sprite, std::uint64_t frame) {
    auto found = _entries.find(sprite.id);
    if (found == _entries.end()) {
        found = _entries.emplace(sprite.id, Entry{Create(sprite), frame, sprite.revision, sprite.width, sprite.height})
                    .first;
    } else if (found->second.revision != sprite.revision) {
        Entry& entry = found->second;
        const auto expected = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4;
        // Rewriting in place needs the same size and a full buffer, since SDL reads width * 4
        // bytes for each row; otherwise Create checks the sprite and logs.
        if (entry.texture && entry.width == sprite.width && entry.height == sprite.height &&
            sprite.rgba.size() == expected) {
            SDL_UpdateTexture(entry.texture.get(), nullptr, sprite.rgba.data(), sprite.width * 4);
        } else {
            entry.texture = Create(sprite);
            entry.width = sprite.width;
            entry.height = sprite.height;
        }
        // Set even when Create gave null, so a bad picture is not tried again on every frame.
        entry.revision = sprite.revision;
    }
    found->second.lastUse = frame;
    return found->second.texture.get();
}

void SdlSpriteTextureCache::DropUnused(std::uint64_t frame) {
    // With 300 idle frames, a texture last used in frame 100 stays through 400 and goes at 401.
    std::erase_if(_entries, [&](const auto& entry) { return entry.second.lastUse + _idleFrames < frame; });
}

} // namespace platform
