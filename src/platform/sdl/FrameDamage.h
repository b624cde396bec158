#pragma once
// What a frame draws, once every label and picture has been turned into the texture and the exact
// rectangle SDL is given, so two frames can be compared by what they put on screen: a label that moved
// by a fraction of a pixel or a colour that changed by less than one step of 255 draws the same pixels.

#include "platform/sdl/SdlTextTextureCache.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct ResolvedDraw {
    // A part of a picture that is turned is drawn as two textured triangles rather than copied, so the
    // parts of one sliced picture share their edges exactly.
    enum class Kind { Fill, TurnedFill, Copy, TurnedCopy };
    Kind kind = Kind::Fill;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_FRect target{};                  // Fill and Copy
    std::array<SDL_Vertex, 4> corners{}; // TurnedFill and TurnedCopy
    // Copy and TurnedCopy: the texture and what is in it (a picture's id and revision, or a label's text and font).
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_Rect source{}; // the part of the texture drawn (all of it unless the quad asked for less)
    std::uint64_t spriteId = 0;
    std::uint64_t spriteRevision = 0;
    SdlTextTextureCache::Key label;
    double angle = 0;
    std::optional<SDL_FPoint> pivot; // what it turns about, which matters only when it is turned
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // The pixels it may touch, a little wider than drawn so filtering at its edges stays inside.
    SDL_Rect bounds{};

    friend bool operator==(const ResolvedDraw& a, const ResolvedDraw& b);
};

using ResolvedFrame = std::vector<ResolvedDraw>;

// The whole pixels `draw` may touch, from its own rectangle or corners, widened by two pixels.
[[nodiscard]] SDL_Rect BoundsOf(const ResolvedDraw& draw);

// Whether `draw` paints every pixel of `area` in its own colour whatever was under it: an opaque fill
// on whole pixels, which every renderer fills exactly, so nothing drawn there before it shows.
[[nodiscard]] bool CoversOpaquely(const ResolvedDraw& draw, const SDL_Rect& area);

// The parts of a `width` by `height` screen where `next` draws differently from `shown` (both drawn on a
// screen cleared to their clear colours), as a few rectangles that do not overlap: none when the two show
// the same pixels, the whole screen when their draws cannot be paired one to one. Draws that stay the
// same but reach into a changed part are redrawn there too, and a draw SDL scales (whose clipped copy
// could sample differently) is then taken in whole into one of them, so a partial redraw shows exactly
// what a full one would.
[[nodiscard]] std::vector<SDL_Rect> ChangedAreas(const ResolvedFrame& shown, SDL_Color shownClear,
                                                 const ResolvedFrame& next, SDL_Color nextClear, int width, int height);

// The box around all of `areas` (empty when there are none).
[[nodiscard]] SDL_Rect Bounding(const std::vector<SDL_Rect>& areas);

} // namespace platform
