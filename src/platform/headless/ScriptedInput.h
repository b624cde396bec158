#pragma once

#include <mutex>
#include <vector>

#include "engine/Input.h"

namespace platform {

// Input a test writes: what it queues comes out, in order, at the next Poll (the next frame).
class ScriptedInput final : public engine::IInputSource {
public:
    void PointerDown(float x, float y);
    void PointerUp(float x, float y);
    void PointerMove(float x, float y);
    void KeyDown(engine::KeyCode key);
    void KeyUp(engine::KeyCode key);
    // Down and up of the back key in one frame.
    void Back();
    void Quit();
    // The player switches to another window, and back.
    void FocusLost();
    void FocusGained();
    void Queue(engine::InputEvent event);

    [[nodiscard]] std::vector<engine::InputEvent> Poll() override;
    [[nodiscard]] std::size_t QueuedCount() const;

private:
    mutable std::mutex _mutex;
    std::vector<engine::InputEvent> _queued;
};

} // namespace platform
