/*
 * Lays out a label's lines on one surface, uploads it as a texture and keeps the result under the
 * label's text and style. Get returns a stored block or has Render make it, first evicting entries
 * while the cache is full. Its frame stamp decides both which entry is evicted and what DropUnused
 * removes. The returned texture stays owned by the cache and goes with its entry.
 */
#include "platform/sdl/SdlTextTextureCache.h"

#include "engine/Log.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <vector>

namespace platform {

// The limit is at least 1: at 0, the loop in Get would find even an empty map full and never end.
SdlTextTextureCache::SdlTextTextureCache(SDL_Renderer* renderer, SdlFontLibrary& fonts,
                                         std::uint64_t idleFramesBeforeDrop, std::size_t maxTextures)
    : _renderer(renderer), _fonts(fonts), _idleFrames(idleFramesBeforeDrop),
      _maxTextures(std::max<std::size_t>(maxTextures, 1)) {}

SdlTextTextureCache::Entry SdlTextTextureCache::Render(const Key& key) const {
    TTF_Font* font = _fonts.Get(key.pixelSize, key.bold);
    const auto measure = [font](const std::string& line) {
        int w = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, nullptr) != 0) {
            w = 0;
        }
        return w;
    };
    const std::vector<std::string> lines = TextLayout::BreakLines(key.text, key.wrapWidth, measure);

    const SDL_Color white{255, 255, 255, 255};
    std::vector<SurfaceHandle> rendered;
    rendered.reserve(lines.size());
    int width = 0;
    for (const std::string& line : lines) {
        SurfaceHandle surface;
        if (!line.empty()) {
            surface.reset(TTF_RenderUTF8_Blended(font, line.c_str(), white));
            if (surface) {
                width = std::max(width, surface->w);
            }
        }
        // An empty or failed line is kept as null so that the index still gives the line's row.
        rendered.push_back(std::move(surface));
    }
    const int lineSkip = TTF_FontLineSkip(font);
    // The last line takes the font's height, not the skip: three lines with a skip of 20 and a
    // height of 18 give 2 * 20 + 18 = 58.
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);

    Entry entry;
    entry.width = width;
    entry.height = height;
    if (width == 0) {
        return entry;
    }
    SurfaceHandle block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        engine::Log::Warning(std::string("Could not lay out a label: ") + SDL_GetError());
        return entry;
    }
    SDL_FillRect(block.get(), nullptr, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) {
            continue;
        }
        const float x =
            TextLayout::AlignedStart(0, static_cast<float>(width), static_cast<float>(rendered[i]->w), key.alignH);
        SDL_Rect target{static_cast<int>(x), lineSkip * static_cast<int>(i), rendered[i]->w, rendered[i]->h};
        // Copies alpha as it is. Blended onto the clear block, a white edge at alpha 128 would
        // turn grey and be darkened again when the texture is drawn.
        SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(rendered[i].get(), nullptr, block.get(), &target);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(_renderer, block.get()));
    if (!entry.texture) {
        engine::Log::Warning(std::string("Could not make a label texture: ") + SDL_GetError());
        return entry;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry;
}

void SdlTextTextureCache::DropLeastRecentlyUsed() {
    auto oldest = std::min_element(_entries.begin(), _entries.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest != _entries.end()) {
        _entries.erase(oldest);
    }
}

SdlTextTextureCache::Block SdlTextTextureCache::Get(const Key& key, std::uint64_t frame) {
    auto found = _entries.find(key);
    if (found == _entries.end()) {
        while (_entries.size() >= _maxTextures) {
            DropLeastRecentlyUsed();
        }
        // A block without a texture is stored too, so a failed label is not rendered again on
        // every frame.
        found = _entries.emplace(key, Render(key)).first;
    }
    found->second.lastUse = frame;
    return {found->second.texture.get(), found->second.width, found->second.height};
}

void SdlTextTextureCache::DropUnused(std::uint64_t frame) {
    // With 120 idle frames, a label last drawn in frame 10 stays through 130 and goes at 131.
    std::erase_if(_entries, [&](const auto& entry) { return entry.second.lastUse + _idleFrames < frame; });
}

} // namespace platform
