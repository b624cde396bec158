#include "platform/sdl/SdlRenderer.h"

#include "platform/engine/Log.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace platform {

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const engine::Color& color) {
    return SDL_Color{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

RendererHandle CreateRenderer(const SdlWindow& window, const SdlRendererOptions& options) {
    RendererHandle renderer;
    if (!window.IsOffscreen()) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer.reset(SDL_CreateRenderer(window.Handle(), -1, flags));
        if (!renderer) {
            engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        }
    }
    if (!renderer) {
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
      _useFrameTexture(SDL_RenderTargetSupported(_renderer.get()) == SDL_TRUE) {}

SdlRenderer::~SdlRenderer() = default;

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
    ++_frameCount;
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    if (width <= 0 || height <= 0) {
        return; // minimised
    }
    if (_useFrameTexture) {
        PrepareFrameTexture(width, height);
    }
    if (_useFrameTexture) {
        SDL_SetRenderTarget(_renderer.get(), _frame.get());
    }
    _frameWidth = width;
    _frameHeight = height;

    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer.get());
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    for (const engine::DrawCommand& command : list.commands) {
        std::visit([this](const auto& item) { Draw(item); }, command);
    }

    if (_useFrameTexture) {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        SDL_RenderCopy(_renderer.get(), _frame.get(), nullptr, nullptr);
    } else {
        ReadBack(_lastFrameRgb);
    }
    SDL_RenderPresent(_renderer.get());
    _hasFrame = true;

    _sprites.DropUnused(_frameCount);
    _texts.DropUnused(_frameCount);
}

void SdlRenderer::Draw(const engine::DrawQuad& quad) {
    if (quad.color.a <= 0 || quad.width == 0 || quad.height == 0) {
        return;
    }
    const SDL_Color color = ToSdl(quad.color);
    if (!quad.sprite) {
        // An opaque fill covers what is under it whatever the mode; copying skips the software
        // renderer's per-pixel blend, most of its work on a busy board.
        const bool opaque = color.a == 255 && !_blendOpaqueFills;
        SDL_SetRenderDrawBlendMode(_renderer.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer.get(), color.r, color.g, color.b, color.a);
        if (quad.rotationDegrees == 0) {
            const float w = std::abs(quad.width);
            const float h = std::abs(quad.height);
            const SDL_FRect rect{quad.centerX - w / 2, quad.centerY - h / 2, w, h};
            SDL_RenderFillRectF(_renderer.get(), &rect);
            return;
        }
        // Turned clockwise on screen: with y pointing down the usual rotation matrix does that.
        const double radians = quad.rotationDegrees * std::numbers::pi / 180.0;
        const auto cosA = static_cast<float>(std::cos(radians));
        const auto sinA = static_cast<float>(std::sin(radians));
        const float hw = quad.width / 2;
        const float hh = quad.height / 2;
        const std::array<SDL_FPoint, 4> corners{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
        std::array<SDL_Vertex, 4> vertices{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            vertices[i].position = {quad.centerX + corners[i].x * cosA - corners[i].y * sinA,
                                    quad.centerY + corners[i].x * sinA + corners[i].y * cosA};
            vertices[i].color = color;
        }
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    SDL_Texture* texture = _sprites.Get(*quad.sprite, _frameCount);
    if (texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = SDL_FLIP_NONE;
    if (quad.width < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.height < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const float w = std::abs(quad.width);
    const float h = std::abs(quad.height);
    const SDL_FRect target{quad.centerX - w / 2, quad.centerY - h / 2, w, h};
    SDL_RenderCopyExF(_renderer.get(), texture, nullptr, &target, quad.rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::Draw(const engine::DrawText& text) {
    if (text.text.empty() || text.color.a <= 0 || text.scale == 0) {
        return;
    }
    SdlTextTextureCache::Key key;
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
    const SDL_FRect target{centerX + (x - centerX) * scale, centerY + (y - centerY) * scale, blockWidth * scale,
                           blockHeight * scale};
    const SDL_FPoint pivot{centerX - target.x, centerY - target.y};
    const SDL_Color color = ToSdl(text.color);
    SDL_SetTextureColorMod(block.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(block.texture, color.a);
    const auto flip =
        text.scale < 0 ? static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL) : SDL_FLIP_NONE;
    SDL_RenderCopyExF(_renderer.get(), block.texture, nullptr, &target, text.rotationDegrees, &pivot, flip);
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
