#include "platform/sdl/SdlRenderer.h"

#include "engine/Log.h"
#include "platform/sdl/GraphicsDevice.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const engine::Color& color) {
    return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// The four corners of a turned quad, tinted with the draw's colour: turned clockwise on screen, which
// with y pointing down the usual rotation matrix does. A negative width or height mirrors the quad.
void PlaceTurned(const engine::DrawQuad& quad, ResolvedDraw& draw) {
    const double radians = quad.rotationDegrees * std::numbers::pi / 180.0;
    const auto cosA = static_cast<float>(std::cos(radians));
    const auto sinA = static_cast<float>(std::sin(radians));
    const float hw = quad.width / 2;
    const float hh = quad.height / 2;
    const std::array<SDL_FPoint, 4> corners{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        draw.corners[i].position = {quad.centerX + corners[i].x * cosA - corners[i].y * sinA,
                                    quad.centerY + corners[i].x * sinA + corners[i].y * cosA};
        draw.corners[i].color = draw.color;
    }
}

// SDL's software renderer cuts a copy's position and size down to whole pixels each on its own, so two
// parts of one picture side by side could leave a pixel between them; with both edges rounded instead
// the parts meet.
SDL_FRect OnWholePixels(const SDL_FRect& rect) {
    // Just under a half, so an edge worked out as x.5 from two sides lands on one pixel either way.
    const auto snap = [](float edge) { return std::floor(edge + 0.499f); };
    const float left = snap(rect.x);
    const float top = snap(rect.y);
    return SDL_FRect{left, top, snap(rect.x + rect.w) - left, snap(rect.y + rect.h) - top};
}

int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// The name of the OpenGL driver behind `renderer` when it draws with OpenGL, else empty.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).find("opengl") == std::string_view::npos || SDL_GL_GetCurrentContext() == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// Mesa's rasterisers that run on the processor (a machine without a graphics driver, a virtual display):
// there every frame through OpenGL costs several times what SDL's own software renderer costs.
bool IsSoftwareOpenGl(const std::string& glRenderer) {
    for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (glRenderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RendererHandle CreateRenderer(const SdlWindow& window, const SdlRendererOptions& options) {
    RendererHandle renderer;
    const bool driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // SDL's Wayland driver has no software window surface of its own: its software renderer
    // draws into one backed by OpenGL (EGL), so there OpenGL is used even on the processor.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    const bool wayland = videoDriver != nullptr && std::string_view(videoDriver) == "wayland";
    if (!window.IsOffscreen() && !driverAsked && !wayland && !HasGraphicsDevice()) {
        // Creating an OpenGL renderer only to find Mesa drawing on the processor costs a start tens of
        // megabytes and a tenth of a second.
        engine::Log::Info("No graphics device here: drawing with SDL's software renderer");
    } else if (!window.IsOffscreen()) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer.reset(SDL_CreateRenderer(window.Handle(), -1, flags));
        if (!renderer) {
            engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        } else if (const std::string gl = OpenGlRendererName(renderer.get());
                   !driverAsked && !wayland && IsSoftwareOpenGl(gl)) {
            engine::Log::Info("OpenGL draws on the processor here (" + gl + "): drawing with SDL's software renderer");
            renderer.reset();
        }
    }
    if (!renderer) {
        if (!wayland) {
            // The window's pixels go straight to the display, not through another OpenGL texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        renderer.reset(SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        throw std::runtime_error(std::string("Could not create a renderer: ") + SDL_GetError());
    }
    return renderer;
}

} // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, SdlRendererOptions options)
    : _video(window.IsOffscreen() ? VideoDriver::Offscreen : VideoDriver::Default),
      _blendOpaqueFills(options.blendOpaqueFills), _window(window), _renderer(CreateRenderer(window, options)),
      _fonts(options.fonts), _sprites(_renderer.get(), options.spriteIdleFrames),
      _texts(_renderer.get(), _fonts, options.textIdleFrames, options.maxTextTextures),
      _useFrameTexture(SDL_RenderTargetSupported(_renderer.get()) == SDL_TRUE),
      _showsFrames(!window.IsOffscreen() || options.showOffscreenFrames), _software(IsSoftware(_renderer.get())),
      _windowId(SDL_GetWindowID(window.Handle())) {
    SDL_AddEventWatch(&SdlRenderer::WatchEvent, this);
}

SdlRenderer::~SdlRenderer() { SDL_DelEventWatch(&SdlRenderer::WatchEvent, this); }

int SdlRenderer::WatchEvent(void* renderer, SDL_Event* event) {
    auto& self = *static_cast<SdlRenderer*>(renderer);
    bool lost = event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET;
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == self._windowId) {
        switch (event->window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: lost = true; break;
        default: break;
        }
    }
    if (lost) {
        self._shownFrameLost.store(true, std::memory_order_relaxed);
    }
    return 1;
}

int SdlRenderer::ScreenWidth() const {
    int w = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &w, nullptr) != 0) {
        w = _window.PixelWidth();
    }
    return w;
}

int SdlRenderer::ScreenHeight() const {
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), nullptr, &h) != 0) {
        h = _window.PixelHeight();
    }
    return h;
}

std::string SdlRenderer::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) != 0 || info.name == nullptr) {
        return "unknown";
    }
    return info.name;
}

void SdlRenderer::PrepareFrameTexture(int width, int height) {
    if (_frame && width == _frameWidth && height == _frameHeight) {
        return;
    }
    _frame.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!_frame) {
        engine::Log::Warning(std::string("Could not make the frame texture (") + SDL_GetError() +
                             "); screenshots read every frame back instead");
        _useFrameTexture = false;
        return;
    }
    SDL_SetTextureBlendMode(_frame.get(), SDL_BLENDMODE_NONE);
}

void SdlRenderer::Render(const engine::DrawList& list) {
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    if (width <= 0 || height <= 0) {
        return; // minimised
    }
    if (_useFrameTexture) {
        PrepareFrameTexture(width, height);
    }
    if (_shownFrameLost.exchange(false, std::memory_order_relaxed) || width != _frameWidth || height != _frameHeight) {
        _shown.reset();
    }
    _frameWidth = width;
    _frameHeight = height;

    // Every frame counts for the texture caches, drawn or not: what the list still shows stays.
    ++_frameCount;
    _next.clear();
    for (const engine::DrawCommand& command : list.commands) {
        std::visit([this](const auto& item) { Resolve(item, _next); }, command);
    }
    _sprites.DropUnused(_frameCount);
    _texts.DropUnused(_frameCount);
    const SDL_Color clear = ToSdl(list.clearColor);
    const SDL_Rect screen{0, 0, width, height};
    // Without a frame texture the frame is drawn into the window, which keeps nothing for us: whole.
    std::vector<SDL_Rect> areas = _shown && _useFrameTexture
                                      ? ChangedAreas(*_shown, _shownClear, _next, clear, width, height)
                                      : std::vector<SDL_Rect>{screen};
    if (areas.empty()) {
        return; // the window already shows this frame
    }
    ++_presentedFrames;
    const bool whole = areas.size() == 1 && SDL_RectEquals(&areas.front(), &screen) == SDL_TRUE;

    if (_useFrameTexture) {
        SDL_SetRenderTarget(_renderer.get(), _frame.get());
    }
    for (const SDL_Rect& area : areas) {
        DrawArea(area, whole, clear);
    }
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    _lastDrawnAreas = std::move(areas);

    if (!_useFrameTexture) {
        ReadBack(_lastFrameRgb);
    } else {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
    }
    Show();
    _hasFrame = true;
    if (_shown) {
        std::swap(*_shown, _next); // both keep their storage for the frames to come
    } else {
        _shown.emplace(std::move(_next));
        _next = ResolvedFrame();
        _next.reserve(_shown->size());
    }
    _shownClear = clear;
}

void SdlRenderer::DrawArea(const SDL_Rect& area, bool whole, SDL_Color clear) {
    if (!whole) {
        SDL_RenderSetClipRect(_renderer.get(), &area);
    }
    // Whatever lies under the last draw that paints every pixel of the area opaquely is painted over,
    // the clear included: on a screen with a backdrop that is the whole screen cleared and filled once
    // for nothing.
    const auto cover = std::find_if(_next.rbegin(), _next.rend(),
                                    [&area](const ResolvedDraw& draw) { return CoversOpaquely(draw, area); });
    const auto first = static_cast<std::size_t>(_next.rend() - cover) - (cover == _next.rend() ? 0 : 1);
    if (cover == _next.rend()) {
        SDL_SetRenderDrawColor(_renderer.get(), clear.r, clear.g, clear.b, clear.a);
        if (whole) {
            SDL_RenderClear(_renderer.get());
        } else {
            SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(_renderer.get(), &area);
        }
    }
    for (std::size_t i = first; i < _next.size(); ++i) {
        if (whole || SDL_HasIntersection(&_next[i].bounds, &area) == SDL_TRUE) {
            Draw(_next[i]);
        }
    }
}

void SdlRenderer::Show() {
    if (!_showsFrames) {
        // Nobody sees an offscreen window: the frame texture is what screenshots read, and the frame is
        // drawn into it now rather than whenever SDL next sends its queued commands.
        SDL_RenderFlush(_renderer.get());
        return;
    }
    if (_useFrameTexture && _software) {
        // SDL's software renderer draws into the window's own pixels, which stay as they were between
        // frames: only the changed parts are copied there and sent to the display.
        for (const SDL_Rect& area : _lastDrawnAreas) {
            SDL_RenderCopy(_renderer.get(), _frame.get(), &area, &area);
        }
        SDL_RenderFlush(_renderer.get());
        if (SDL_UpdateWindowSurfaceRects(_window.Handle(), _lastDrawnAreas.data(),
                                         static_cast<int>(_lastDrawnAreas.size())) != 0) {
            SDL_RenderPresent(_renderer.get());
        }
        return;
    }
    if (_useFrameTexture) {
        // What a graphics driver shows after a present is undefined until drawn again: all of it.
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        SDL_RenderCopy(_renderer.get(), _frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer.get());
}

void SdlRenderer::Resolve(const engine::DrawQuad& quad, ResolvedFrame& frame) {
    if (quad.color.a <= 0 || quad.width == 0 || quad.height == 0) {
        return;
    }
    ResolvedDraw draw;
    draw.color = ToSdl(quad.color);
    if (!quad.sprite) {
        // An opaque fill covers what is under it whatever the mode; copying skips the software
        // renderer's per-pixel blend, most of its work on a busy board.
        const bool opaque = draw.color.a == 255 && !_blendOpaqueFills;
        draw.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (quad.rotationDegrees == 0) {
            const float w = std::abs(quad.width);
            const float h = std::abs(quad.height);
            draw.kind = ResolvedDraw::Kind::Fill;
            draw.target = SDL_FRect{quad.centerX - w / 2, quad.centerY - h / 2, w, h};
        } else {
            draw.kind = ResolvedDraw::Kind::TurnedFill;
            PlaceTurned(quad, draw);
        }
        draw.bounds = BoundsOf(draw);
        frame.push_back(std::move(draw));
        return;
    }
    SDL_Texture* texture = _sprites.Get(*quad.sprite, _frameCount);
    if (texture == nullptr) {
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.width < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.height < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const float w = std::abs(quad.width);
    const float h = std::abs(quad.height);
    draw.kind = ResolvedDraw::Kind::Copy;
    draw.texture = texture;
    SDL_QueryTexture(texture, nullptr, nullptr, &draw.textureWidth, &draw.textureHeight);
    draw.source = SDL_Rect{0, 0, draw.textureWidth, draw.textureHeight};
    draw.spriteId = quad.sprite->id;
    draw.spriteRevision = quad.sprite->revision;
    draw.target = SDL_FRect{quad.centerX - w / 2, quad.centerY - h / 2, w, h};
    if (quad.source) {
        const SDL_Rect asked{quad.source->x, quad.source->y, quad.source->width, quad.source->height};
        if (SDL_IntersectRect(&asked, &draw.source, &draw.source) == SDL_FALSE) {
            return;
        }
        if (quad.rotationDegrees == 0) {
            draw.target = OnWholePixels(draw.target);
        } else {
            // SDL turns a copy as a whole picture placed on whole pixels, which would open gaps between
            // the parts of a turned sliced picture; triangles meet exactly.
            draw.kind = ResolvedDraw::Kind::TurnedCopy;
            draw.blend = SDL_BLENDMODE_BLEND;
            PlaceTurned(quad, draw);
            const auto u = [&](int x) { return static_cast<float>(x) / static_cast<float>(draw.textureWidth); };
            const auto v = [&](int y) { return static_cast<float>(y) / static_cast<float>(draw.textureHeight); };
            const SDL_Rect& part = draw.source;
            draw.corners[0].tex_coord = {u(part.x), v(part.y)};
            draw.corners[1].tex_coord = {u(part.x + part.w), v(part.y)};
            draw.corners[2].tex_coord = {u(part.x + part.w), v(part.y + part.h)};
            draw.corners[3].tex_coord = {u(part.x), v(part.y + part.h)};
            draw.bounds = BoundsOf(draw);
            frame.push_back(std::move(draw));
            return;
        }
    }
    draw.angle = quad.rotationDegrees;
    draw.flip = static_cast<SDL_RendererFlip>(flip);
    draw.bounds = BoundsOf(draw);
    frame.push_back(std::move(draw));
}

void SdlRenderer::Resolve(const engine::DrawText& text, ResolvedFrame& frame) {
    if (text.text.empty() || text.color.a <= 0 || text.scale == 0) {
        return;
    }
    ResolvedDraw draw;
    SdlTextTextureCache::Key& key = draw.label;
    key.text = text.text;
    key.pixelSize = PixelSize(text.fontSize);
    key.bold = text.bold;
    key.wrapWidth = text.wrap ? std::max(0, static_cast<int>(std::floor(text.width))) : 0;
    key.alignH = text.alignH;
    const SdlTextTextureCache::Block block = _texts.Get(key, _frameCount);
    if (block.texture == nullptr) {
        return;
    }
    const auto blockWidth = static_cast<float>(block.width);
    const auto blockHeight = static_cast<float>(block.height);
    float x = TextLayout::AlignedStart(text.x, text.width, blockWidth, text.alignH);
    float y = TextLayout::AlignedStart(text.y, text.height, blockHeight, text.alignV);
    if (text.scale == 1 && text.rotationDegrees == 0) {
        // Whole pixels keep the glyphs exactly as rendered.
        x = std::round(x);
        y = std::round(y);
    }
    const float centerX = text.x + text.width / 2;
    const float centerY = text.y + text.height / 2;
    const float scale = std::abs(text.scale);
    draw.kind = ResolvedDraw::Kind::Copy;
    draw.texture = block.texture;
    draw.textureWidth = block.width;
    draw.textureHeight = block.height;
    draw.source = SDL_Rect{0, 0, block.width, block.height};
    draw.target = SDL_FRect{centerX + (x - centerX) * scale, centerY + (y - centerY) * scale, blockWidth * scale,
                            blockHeight * scale};
    draw.pivot = SDL_FPoint{centerX - draw.target.x, centerY - draw.target.y};
    draw.color = ToSdl(text.color);
    draw.angle = text.rotationDegrees;
    draw.flip = text.scale < 0 ? static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL) : SDL_FLIP_NONE;
    draw.bounds = BoundsOf(draw);
    frame.push_back(std::move(draw));
}

void SdlRenderer::Draw(const ResolvedDraw& draw) {
    switch (draw.kind) {
    case ResolvedDraw::Kind::Fill:
        SDL_SetRenderDrawBlendMode(_renderer.get(), draw.blend);
        SDL_SetRenderDrawColor(_renderer.get(), draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderFillRectF(_renderer.get(), &draw.target);
        return;
    case ResolvedDraw::Kind::TurnedFill: {
        SDL_SetRenderDrawBlendMode(_renderer.get(), draw.blend);
        SDL_SetRenderDrawColor(_renderer.get(), draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer.get(), nullptr, draw.corners.data(), static_cast<int>(draw.corners.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    case ResolvedDraw::Kind::TurnedCopy: {
        // The corners carry the tint.
        SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(draw.texture, 255);
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer.get(), draw.texture, draw.corners.data(), static_cast<int>(draw.corners.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    case ResolvedDraw::Kind::Copy:
        SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
        SDL_RenderCopyExF(_renderer.get(), draw.texture, &draw.source, &draw.target, draw.angle,
                          draw.pivot ? &*draw.pivot : nullptr, draw.flip);
        return;
    }
}

void SdlRenderer::ReadBack(std::vector<std::uint8_t>& rgb) const {
    rgb.assign(static_cast<std::size_t>(_frameWidth) * static_cast<std::size_t>(_frameHeight) * 3, 0);
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), _frameWidth * 3) != 0) {
        engine::Log::Warning(std::string("Could not read the frame back: ") + SDL_GetError());
    }
}

std::optional<engine::CapturedImage> SdlRenderer::CaptureFrame() {
    if (!_hasFrame) {
        return std::nullopt;
    }
    engine::CapturedImage image;
    image.width = _frameWidth;
    image.height = _frameHeight;
    if (_useFrameTexture) {
        SDL_SetRenderTarget(_renderer.get(), _frame.get());
        ReadBack(image.rgb);
        SDL_SetRenderTarget(_renderer.get(), nullptr);
    } else {
        image.rgb = _lastFrameRgb;
    }
    return image;
}

std::pair<float, float> SdlRenderer::MeasureText(const std::string& text, float fontSize, bool bold) const {
    TTF_Font* font = _fonts.Get(PixelSize(fontSize), bold);
    int w = 0;
    int h = TTF_FontHeight(font);
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        w = 0;
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetKeepScreenAwake(bool awake) {
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlRenderer::IsKeepingScreenAwake() const { return SDL_IsScreenSaverEnabled() == SDL_FALSE; }

} // namespace platform
