#pragma once

#include <functional>
#include <optional>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/ScriptedInput.h"

namespace engine {
class GameObject;
}

namespace platform {

// The engine on the headless backend, with the moves a test makes: advance frames or seconds,
// tap an object, press keys. Every move that says so runs the frame(s) it needs.
class HeadlessEngine {
public:
    explicit HeadlessEngine(int width = 540, int height = 960,
                            double frameSeconds = FixedFrameClock::kDefaultFrameSeconds);

    [[nodiscard]] engine::Runtime& runtime() { return _runtime; }
    [[nodiscard]] NullRenderer& renderer() { return _renderer; }
    [[nodiscard]] ScriptedInput& input() { return _input; }
    [[nodiscard]] FixedFrameClock& clock() { return _clock; }

    void LoadScene(std::function<void()> builder) { _runtime.LoadScene(std::move(builder)); }
    void AdvanceFrames(int frames);
    // Enough fixed frames for at least `seconds` more game time.
    void AdvanceSeconds(double seconds);

    // Pointer down and up at the centre of the object's rectangle, then one frame. Whatever is
    // on top there takes the tap, as it would for a player. False, and no tap, when the object
    // is not shown.
    bool Tap(const engine::GameObject* object);
    // Pointer down and up at a window pixel, then one frame.
    void TapAt(float x, float y);
    // Back key down and up, then one frame.
    void PressBack();
    // Key down and up, then one frame.
    void PressKey(engine::KeyCode key);

    // Centre of the object's rectangle in window pixels, with layout brought up to date; none
    // when it is not active in the hierarchy.
    [[nodiscard]] std::optional<engine::Vector2> ScreenCenterOf(const engine::GameObject* object);
    [[nodiscard]] const engine::DrawList& LastDrawList() const { return _renderer.LastDrawList(); }

private:
    NullRenderer _renderer;
    ScriptedInput _input;
    FixedFrameClock _clock;
    engine::Runtime _runtime; // last: it uses the backends above
};

} // namespace platform
