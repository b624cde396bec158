#pragma once

#include "engine/Input.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlVideoSubsystem.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace platform {

// Turns SDL's events into the engine's input. Pointer positions are in the window's pixels, the
// same space as the renderer's ScreenWidth × ScreenHeight, for the mouse and for touch alike.
// A touch counts once: SDL's mouse events made up from touches are dropped, and only the first
// finger down acts as the pointer until it lifts. Escape and the Android back key are the back key.
// F11 and Alt+Enter switch the window between desktop fullscreen and a window, here, unseen by the game.
// Gamepads play as keys (see SdlGamepads); like the keyboard, they reach only the focused window.
// Main thread only; the window must outlive the input.
class SdlInput final : public engine::IInputSource {
public:
    explicit SdlInput(SdlWindow& window);

    [[nodiscard]] std::vector<engine::InputEvent> Poll() override;

    // The game's key for an SDL key; Unknown for keys the game does not use (they are not reported).
    [[nodiscard]] static engine::KeyCode KeyCodeOf(SDL_Keycode key);
    // Whether a key pressed with these modifiers (SDL's KMOD_ bits) switches fullscreen.
    [[nodiscard]] static bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers);

    [[nodiscard]] const SdlGamepads& Gamepads() const { return _gamepads; }

private:
    // One SDL event as the engine sees it, or none when the game has no use for it.
    [[nodiscard]] std::optional<engine::InputEvent> Translate(const SDL_Event& event);
    [[nodiscard]] float ScaleX() const;
    [[nodiscard]] float ScaleY() const;
    [[nodiscard]] std::optional<engine::InputEvent> TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type);

    SdlVideoSubsystem _video;
    SdlWindow& _window;
    SdlGamepads _gamepads;
    std::optional<SDL_FingerID> _activeFinger;
};

} // namespace platform
