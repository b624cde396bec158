/*
 * Turns a draw list into a flat list of steps once, in the constructor, then replays those steps
 * with plain SDL calls. Pictures are uploaded and labels rasterised up front, so a replay touches
 * only ready textures, rectangles and colours. Frame and CaptureRgb go through Draw, which clears
 * the window first; FrameParts clears and replays one clipped area at a time; both end in
 * DrawSteps. Steps keep the order of the list, because later ones paint over earlier ones. A step
 * takes one of three forms: a plain fill, a textured rectangle, or two textured triangles for a
 * turned part of a picture.
 */
#include "BareSdlFrame.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

// Clamps before scaling, since converting an out-of-range float to Uint8 is undefined. Adding a
// half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 is clamped to 1 and gives 255.
Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color Sdl(const engine::Color& color) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}; }

// Reads SDL's last error, so call it straight after the call that failed, before another SDL call
// can replace the message. SDL_ttf reports through the same error string.
std::runtime_error Failure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

} // namespace

// The list is needed only during construction: steps copy their numbers and colours, and textures
// hold their own pixels.
BareSdlFrame::BareSdlFrame(int width, int height, const engine::DrawList& list)
    : _clear(Sdl(list.clearColor)), _width(width), _height(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw Failure("SDL_InitSubSystem");
    }
    if (TTF_Init() != 0) {
        throw Failure("TTF_Init");
    }
    // Has to be set before the software renderer asks for the window's surface, which is when SDL
    // decides whether to back it with an accelerated one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (_window == nullptr) {
        throw Failure("SDL_CreateWindow");
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        throw Failure("SDL_CreateRenderer");
    }
    // Both maps only avoid repeated work while the steps are built: quads showing the same sprite
    // id share a texture, and labels of the same rounded size and weight share a font. The
    // textures themselves are owned by _textures.
    std::map<std::uint64_t, SDL_Texture*> pictures;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    for (const engine::DrawCommand& command : list.commands) {
        Step step;
        if (const auto* quad = std::get_if<engine::DrawQuad>(&command)) {
            step.color = Sdl(quad->color);
            // A negative size means a mirrored picture. The target needs positive sizes, so the
            // sign moves into the flip: centre 100 and width -40 give x 80, width 40 and a
            // horizontal flip.
            const float w = std::abs(quad->width);
            const float h = std::abs(quad->height);
            step.target = {quad->centerX - w / 2, quad->centerY - h / 2, w, h};
            step.degrees = quad->rotationDegrees;
            step.flip = static_cast<SDL_RendererFlip>((quad->width < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (quad->height < 0 ? SDL_FLIP_VERTICAL : 0));
            if (quad->sprite) {
                // A new id is inserted as a null pointer, which marks it as not uploaded yet.
                // Being a reference, the assignment below also fills the map.
                auto& texture = pictures[quad->sprite->id];
                if (texture == nullptr) {
                    const engine::Sprite& sprite = *quad->sprite;
                    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, four to a
                    // pixel, hence the row length of width * 4.
                    texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                sprite.width, sprite.height);
                    SDL_UpdateTexture(texture, nullptr, sprite.rgba.data(), sprite.width * 4);
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                    _textures.push_back(texture);
                }
                step.texture = texture;
                if (quad->source) {
                    step.source = SDL_Rect{quad->source->x, quad->source->y, quad->source->width, quad->source->height};
                    if (quad->rotationDegrees == 0) {
                        // The parts of a sliced picture meet on whole pixels, as the game draws them.
                        const auto snap = [](float edge) { return std::floor(edge + 0.499f); };
                        const float left = snap(step.target.x);
                        const float top = snap(step.target.y);
                        // The width comes from the snapped edges rather than from rounding the
                        // width itself. With x 10.3 and width 20.4 the edges snap to 10 and 31,
                        // giving width 21, and a neighbour starting at 30.7 also snaps to 31, so
                        // neither gap nor overlap appears.
                        step.target = {left, top, snap(step.target.x + step.target.w) - left,
                                       snap(step.target.y + step.target.h) - top};
                    } else {
                        // Turned, as two textured triangles whose edges the neighbouring parts share.
                        const double radians = quad->rotationDegrees * std::numbers::pi / 180.0;
                        const auto cosA = static_cast<float>(std::cos(radians));
                        const auto sinA = static_cast<float>(std::sin(radians));
                        // The half sizes keep their sign, so a mirrored quad gets its corners
                        // swapped here. The flip is not used for steps with corners.
                        const float hw = quad->width / 2;
                        const float hh = quad->height / 2;
                        const SDL_Rect& part = *step.source;
                        // SDL_RenderGeometry takes texture coordinates as fractions of the whole
                        // texture: pixel 32 of a sprite 128 wide becomes 0.25.
                        const auto u = [&](int x) {
                            return static_cast<float>(x) / static_cast<float>(quad->sprite->width);
                        };
                        const auto v = [&](int y) {
                            return static_cast<float>(y) / static_cast<float>(quad->sprite->height);
                        };
                        // The corners run top left, top right, bottom right, bottom left, and uv
                        // follows the same order. The triangle indices in DrawSteps rely on it.
                        const std::array<SDL_FPoint, 4> offsets{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
                        const std::array<SDL_FPoint, 4> uv{{{u(part.x), v(part.y)},
                                                            {u(part.x + part.w), v(part.y)},
                                                            {u(part.x + part.w), v(part.y + part.h)},
                                                            {u(part.x), v(part.y + part.h)}}};
                        for (std::size_t i = 0; i < offsets.size(); ++i) {
                            // Turns the offset about the quad's centre. With y pointing down,
                            // positive degrees turn clockwise, as in SDL_RenderCopyExF: at 90
                            // degrees the offset (10, 0) becomes (0, 10), below the centre.
                            step.corners.push_back({{quad->centerX + offsets[i].x * cosA - offsets[i].y * sinA,
                                                     quad->centerY + offsets[i].x * sinA + offsets[i].y * cosA},
                                                    step.color,
                                                    uv[i]});
                        }
                    }
                }
            }
        } else {
            // Whatever is not a quad is taken to be text; std::get throws if the command holds
            // anything else.
            const auto& text = std::get<engine::DrawText>(command);
            // Fonts open at whole sizes, so 13.5 becomes 14, and a size that rounds to 0 is raised
            // to 1.
            const int size = std::max(1, static_cast<int>(std::lround(text.fontSize)));
            TTF_Font*& font = fonts[{size, text.bold}];
            if (font == nullptr) {
                font = TTF_OpenFont(text.bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    size);
                if (font == nullptr) {
                    throw Failure("TTF_OpenFont");
                }
            }
            // A wrap length of 0 breaks lines only at newlines. A negative width is raised to 0
            // first, because converting it to an unsigned number would be undefined.
            const Uint32 wrap = text.wrap ? static_cast<Uint32>(std::max(0.0f, text.width)) : 0;
            // Rendered in white so that the colour modulation in DrawSteps yields exactly the
            // label's colour.
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
            if (surface == nullptr) {
                continue; // an empty label draws nothing
            }
            step.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            _textures.push_back(step.texture);
            const auto w = static_cast<float>(surface->w) * text.scale;
            const auto h = static_cast<float>(surface->h) * text.scale;
            // Centres the scaled label in its box: x 100, box width 200 and a surface 80 wide at
            // scale 1.5 give a width of 120 and a left edge of 140.
            step.target = {text.x + (text.width - w) / 2, text.y + (text.height - h) / 2, w, h};
            step.color = Sdl(text.color);
            step.degrees = text.rotationDegrees;
            SDL_FreeSurface(surface);
        }
        _steps.push_back(step);
    }
    // Fonts are needed only to rasterise the labels, and they must be closed before TTF_Quit runs
    // in the destructor.
    for (const auto& [key, font] : fonts) {
        TTF_CloseFont(font);
    }
}

// Releases in reverse order of creation. Destroying the renderer frees its remaining textures too,
// so they have to go first. The two quit calls balance the constructor's counted inits and leave
// other users of SDL in the process running.
BareSdlFrame::~BareSdlFrame() {
    for (SDL_Texture* texture : _textures) {
        SDL_DestroyTexture(texture);
    }
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL may queue render calls; the flush makes the drawing happen inside this call, where a timer
// around it can see it.
void BareSdlFrame::Frame() {
    Draw();
    SDL_RenderFlush(_renderer);
}

// Clears each area with an unblended fill, since SDL_RenderClear ignores the clip rectangle and
// would wipe the whole window. The clip is lifted at the end so that the next Draw reaches
// everything.
void BareSdlFrame::FrameParts(const std::vector<SDL_Rect>& areas) {
    for (const SDL_Rect& area : areas) {
        SDL_RenderSetClipRect(_renderer, &area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
        SDL_RenderFillRect(_renderer, &area);
        DrawSteps(&area);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderFlush(_renderer);
}

// Reads the pixels before presenting, because the back buffer's content is undefined afterwards.
// Rows are packed without padding: 540 x 960 gives 1,555,200 bytes.
std::vector<std::uint8_t> BareSdlFrame::CaptureRgb() {
    Draw();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), _width * 3);
    SDL_RenderPresent(_renderer);
    return rgb;
}

void BareSdlFrame::Draw() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    SDL_RenderClear(_renderer);
    DrawSteps(nullptr);
}

// Replays the steps in order, skipping invisible ones and, given an area, upright ones that miss
// it. Clipping is left to the caller; the area here only saves calls.
void BareSdlFrame::DrawSteps(const SDL_Rect* area) {
    const auto outside = [area](const Step& step) {
        if (area == nullptr || step.degrees != 0 || !step.corners.empty()) {
            return false; // a turned part is not worth the sums: drawn, and clipped
        }
        const SDL_FRect part{static_cast<float>(area->x), static_cast<float>(area->y), static_cast<float>(area->w),
                             static_cast<float>(area->h)};
        return SDL_HasIntersectionF(&step.target, &part) == SDL_FALSE;
    };
    for (const Step& step : _steps) {
        if (step.color.a == 0 || outside(step)) {
            continue;
        }
        if (step.texture == nullptr) {
            // An opaque fill gives the same pixels without blending, and spares reading what lies
            // beneath.
            SDL_SetRenderDrawBlendMode(_renderer, step.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, step.color.r, step.color.g, step.color.b, step.color.a);
            SDL_RenderFillRectF(_renderer, &step.target);
            continue;
        }
        if (!step.corners.empty()) {
            // The vertices already carry the tint. The texture may be shared with a step that left
            // its own tint in it, so that is reset to white here or the two would multiply.
            SDL_SetTextureColorMod(step.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(step.texture, 255);
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(_renderer, step.texture, step.corners.data(), static_cast<int>(step.corners.size()),
                               indices.data(), static_cast<int>(indices.size()));
            continue;
        }
        // Tint and alpha are state of the texture, not of the call, so they are set again before
        // each copy.
        SDL_SetTextureColorMod(step.texture, step.color.r, step.color.g, step.color.b);
        SDL_SetTextureAlphaMod(step.texture, step.color.a);
        SDL_RenderCopyExF(_renderer, step.texture, step.source ? &*step.source : nullptr, &step.target, step.degrees,
                          nullptr, step.flip);
    }
}

} // namespace bench
