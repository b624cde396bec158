#pragma once

#include "engine/Render.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSpriteTextureCache.h"
#include "platform/sdl/SdlTextTextureCache.h"
#include "platform/sdl/SdlVideoSubsystem.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SdlRendererOptions {
    SdlFontFiles fonts;
    std::uint64_t spriteIdleFrames = 300; // a picture's texture goes after this many undrawn frames
    std::uint64_t textIdleFrames = 120;
    std::size_t maxTextTextures = 512;
    bool vsync = true; // windowed only; offscreen always draws in software, at once
    // Blend even fully opaque fills. Blending them is slower and gives the same pixels; kept so the
    // two ways can be compared.
    bool blendOpaqueFills = false;
    // Copy each offscreen frame to the window and present it, as a window's frames are. Nobody sees an
    // offscreen window, so it is skipped unless asked; kept so the two ways can be compared.
    bool showOffscreenFrames = false;
};

// Draws the engine's DrawList into an SdlWindow at the window's real pixel size, so labels are
// rendered at the resolution they are seen (sharp on high-DPI displays). Each frame is drawn into
// a frame texture first and then shown, so the last frame can be read back after it was
// presented (screenshots are taken after drawing) without reading every frame back.
// Only what changed is drawn again: a frame that would put the same pixels on screen as the one shown
// is neither drawn nor presented (the window keeps showing it), and a frame where a few things moved
// redraws the part of the frame texture they cover. The window being exposed, resized, shown again or
// losing its textures makes the next frame draw everything.
// Main thread only; the window must outlive the renderer.
class SdlRenderer final : public engine::IRenderer {
public:
    explicit SdlRenderer(SdlWindow& window, SdlRendererOptions options = {}); // throws std::runtime_error
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    [[nodiscard]] int ScreenWidth() const override;
    [[nodiscard]] int ScreenHeight() const override;
    void Render(const engine::DrawList& list) override;
    [[nodiscard]] std::optional<engine::CapturedImage> CaptureFrame() override;
    [[nodiscard]] std::pair<float, float> MeasureText(const std::string& text, float fontSize,
                                                      bool bold) const override;
    void SetKeepScreenAwake(bool awake) override;

    [[nodiscard]] bool IsKeepingScreenAwake() const;
    [[nodiscard]] std::string RendererName() const; // "software", "opengl", ...
    [[nodiscard]] std::size_t CachedSpriteTextureCount() const { return _sprites.Count(); }
    [[nodiscard]] std::size_t CachedTextTextureCount() const { return _texts.Count(); }
    // Frames drawn and presented so far; a frame that showed nothing new is not counted.
    [[nodiscard]] std::uint64_t PresentedFrameCount() const { return _presentedFrames; }
    // The next frame is drawn and presented whole, changed or not, as after the window was exposed
    // (what a benchmark of the drawing itself asks for before each frame).
    void RedrawWhole() { _shown.reset(); }
    // The parts of the screen the last presented frame drew, apart (the whole screen when it drew
    // everything), and the box around them.
    [[nodiscard]] const std::vector<SDL_Rect>& LastDrawnAreas() const { return _lastDrawnAreas; }
    [[nodiscard]] SDL_Rect LastDrawnArea() const { return Bounding(_lastDrawnAreas); }

private:
    void PrepareFrameTexture(int width, int height);
    // What each command draws, its textures made or refreshed; commands that draw nothing are left out.
    void Resolve(const engine::DrawQuad& quad, ResolvedFrame& frame);
    void Resolve(const engine::DrawText& text, ResolvedFrame& frame);
    void Draw(const ResolvedDraw& draw);
    // Draws the part `area` of the frame again (all of it when `whole`), clipped to it.
    void DrawArea(const SDL_Rect& area, bool whole, SDL_Color clear);
    // Puts what was drawn on the window.
    void Show();
    void ReadBack(std::vector<std::uint8_t>& rgb) const;
    // SDL calls it for every event as it is queued, on the thread that queues it.
    static int WatchEvent(void* renderer, SDL_Event* event);

    SdlVideoSubsystem _video;
    bool _blendOpaqueFills = false;
    SdlWindow& _window;
    RendererHandle _renderer; // declared before every texture owner: textures go first
    mutable SdlFontLibrary _fonts;
    SdlSpriteTextureCache _sprites;
    SdlTextTextureCache _texts;
    TextureHandle _frame;
    int _frameWidth = 0;
    int _frameHeight = 0;
    bool _useFrameTexture = true;
    bool _showsFrames = true; // copied to the window and presented
    bool _software = false;   // SDL's software renderer, which draws into the window's own pixels
    bool _hasFrame = false;
    std::vector<std::uint8_t> _lastFrameRgb; // only when the renderer cannot draw into a texture
    std::uint64_t _frameCount = 0;
    std::uint64_t _presentedFrames = 0;
    // What the frame texture holds, to compare the next frame with; none until the first frame and
    // after the shown frame was lost.
    std::optional<ResolvedFrame> _shown;
    SDL_Color _shownClear{};
    ResolvedFrame _next;
    std::vector<SDL_Rect> _lastDrawnAreas;
    Uint32 _windowId = 0;
    std::atomic<bool> _shownFrameLost{false};
};

} // namespace platform
