#pragma once

#include <array>
#include <cstddef>

#include "engine/Input.h"
#include "engine/Vector2.h"

namespace engine {

// Key and pointer state across frames: what Input answers.
class InputState {
public:
    // Down and Up only last the frame they happened in.
    void BeginFrame();
    void Apply(const InputEvent& event);

    [[nodiscard]] bool KeyDown(KeyCode key) const { return _down[Index(key)]; }
    [[nodiscard]] bool Key(KeyCode key) const { return _held[Index(key)]; }
    [[nodiscard]] bool KeyUp(KeyCode key) const { return _up[Index(key)]; }
    [[nodiscard]] bool PointerDown() const { return _pointerDown; }
    [[nodiscard]] bool Pointer() const { return _pointerHeld; }
    [[nodiscard]] bool PointerUp() const { return _pointerUp; }
    [[nodiscard]] Vector2 PointerPosition() const { return _pointer; }
    [[nodiscard]] bool Focused() const { return _focused; }

private:
    static constexpr std::size_t kKeys = 64;
    [[nodiscard]] static std::size_t Index(KeyCode key) {
        const auto index = static_cast<std::size_t>(key);
        return index < kKeys ? index : 0;
    }

    std::array<bool, kKeys> _down{};
    std::array<bool, kKeys> _held{};
    std::array<bool, kKeys> _up{};
    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerUp = false;
    Vector2 _pointer;
    bool _focused = true; // a window opens with the player's attention
};

} // namespace engine
