/*
 * Drains SDL's event queue and turns it into the engine's input events, in the order they arrived.
 * Poll gives gamepad events to the gamepad translator along with the list being filled, and passes
 * the rest to Translate, which yields one event or none. Mouse, touch and resize values all come
 * out in the window's pixels, the mouse by way of ScaleX and ScaleY. The finger acting as the
 * pointer is remembered between calls, so a drag may span many polls.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/Log.h"

namespace platform {

using engine::InputEvent;
using engine::KeyCode;

// The video subsystem is declared first in the class, so it is up before the gamepads are made and
// goes down after them.
SdlInput::SdlInput(SdlWindow& window)
    : _video(window.IsOffscreen() ? VideoDriver::Offscreen : VideoDriver::Default), _window(window) {}

std::vector<InputEvent> SdlInput::Poll() {
    std::vector<InputEvent> events;
    // Lives for one call, so only quits drained in the same poll are merged.
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (SdlGamepads::IsGamepadEvent(event.type)) {
            _gamepads.Translate(event, events);
            continue;
        }
        if (auto translated = Translate(event)) {
            // Closing the window arrives both as its own event and as SDL's quit: report it once.
            if (translated->kind == InputEvent::Kind::Quit) {
                if (quit) {
                    continue;
                }
                quit = true;
            }
            events.push_back(*translated);
        }
    }
    return events;
}

// Pixels per window unit, the unit of SDL's mouse positions. On a dense display a window 800 units
// wide may have 1600 pixels: the factor is 2, and a click at 100 becomes 200. A width of zero
// gives 1 instead of a division by zero.
float SdlInput::ScaleX() const {
    const int w = _window.Width();
    return w > 0 ? static_cast<float>(_window.PixelWidth()) / static_cast<float>(w) : 1.0f;
}

float SdlInput::ScaleY() const {
    const int h = _window.Height();
    return h > 0 ? static_cast<float>(_window.PixelHeight()) / static_cast<float>(h) : 1.0f;
}

KeyCode SdlInput::KeyCodeOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_c: return KeyCode::C;
    case SDLK_n: return KeyCode::N;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_p: return KeyCode::P;
    case SDLK_F1: return KeyCode::F1;
    default: return KeyCode::Unknown;
    }
}

bool SdlInput::IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_F11) {
        return true;
    }
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // KMOD_ALT holds the bits of both Alt keys, so either one will do, and other modifiers held
    // with it make no difference.
    return enter && (modifiers & KMOD_ALT) != 0;
}

std::optional<InputEvent> SdlInput::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt; // a touch SDL made up from the mouse, which is reported as the mouse
    }
    InputEvent out;
    // Finger positions are fractions of the window.
    out.x = finger.x * static_cast<float>(_window.PixelWidth());
    out.y = finger.y * static_cast<float>(_window.PixelHeight());
    switch (type) {
    case SDL_FINGERDOWN:
        // A further finger is ignored while one is held; its moves and its lift then fail the id
        // comparisons below.
        if (_activeFinger) {
            return std::nullopt;
        }
        _activeFinger = finger.fingerId;
        out.kind = InputEvent::Kind::PointerDown;
        return out;
    case SDL_FINGERUP:
        // An empty optional equals no id, so a lift without an active finger is dropped too. If
        // fingers 1 and 2 go down and 1 lifts, the pointer goes up and 2 stays ignored, since only
        // a new touch sets the active finger.
        if (_activeFinger != finger.fingerId) {
            return std::nullopt;
        }
        _activeFinger.reset();
        out.kind = InputEvent::Kind::PointerUp;
        return out;
    // Translate passes on just three finger types, so what is left here is motion.
    default:
        if (_activeFinger != finger.fingerId) {
            return std::nullopt;
        }
        out.kind = InputEvent::Kind::PointerMove;
        return out;
    }
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event) {
    InputEvent out;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        out.x = static_cast<float>(event.button.x) * ScaleX();
        out.y = static_cast<float>(event.button.y) * ScaleY();
        return out;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        // Moves are reported whether or not a button is held.
        out.kind = InputEvent::Kind::PointerMove;
        out.x = static_cast<float>(event.motion.x) * ScaleX();
        out.y = static_cast<float>(event.motion.y) * ScaleY();
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, event.type);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys repeat; the engine tracks held keys itself from the first down to the up.
        if (event.key.repeat != 0) {
            return std::nullopt;
        }
        // Must come before KeyCodeOf, which knows nothing of modifiers and would report Enter.
        if (IsFullscreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
            // Alt+Enter is not the game's Enter: neither its down nor its up reaches the game.
            if (event.type == SDL_KEYDOWN) {
                // Switched on the press alone; doing it on the release as well would switch
                // straight back.
                _window.ToggleFullscreen();
                engine::Log::Info(_window.IsFullscreen() ? "Fullscreen" : "Windowed");
            }
            return std::nullopt;
        }
        out.key = KeyCodeOf(event.key.keysym.sym);
        if (out.key == KeyCode::Unknown) {
            return std::nullopt;
        }
        out.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        return out;
    case SDL_QUIT: out.kind = InputEvent::Kind::Quit; return out;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            out.kind = InputEvent::Kind::Quit;
            return out;
        }
        // Minimised or switched away from: the player no longer sees the game.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            out.kind = InputEvent::Kind::FocusLost;
            return out;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            out.kind = InputEvent::Kind::FocusGained;
            return out;
        }
        // SDL sends this for size changes made by the program as well as by the user.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The new drawable size in pixels rides in x and y.
            out.kind = InputEvent::Kind::Resized;
            // Asked of the window, because the sizes in the event itself are in window units.
            out.x = static_cast<float>(_window.PixelWidth());
            out.y = static_cast<float>(_window.PixelHeight());
            return out;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace platform
