/*
 * Drives the engine step by step by queueing scripted input and ticking the runtime. The input
 * moves queue a press and its release together, then run one frame so the engine can handle both
 * before control returns.
 */
#include "platform/headless/HeadlessEngine.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace platform {

HeadlessEngine::HeadlessEngine(int width, int height, double frameSeconds)
    : _renderer(width, height), _clock(frameSeconds), _runtime(_renderer, _input, _clock) {}

void HeadlessEngine::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _runtime.Tick();
    }
}

void HeadlessEngine::AdvanceSeconds(double seconds) {
    const double step = _clock.FrameDuration();
    // A step of zero would divide by zero below, and a negative span has no frames to run.
    if (step <= 0 || seconds <= 0) {
        return;
    }
    // Rounds up, less a hair for division noise: at 1/60 s per frame, 0.5 s gives 30 frames and
    // 0.51 s gives 31.
    AdvanceFrames(static_cast<int>(std::ceil(seconds / step - 1e-9)));
}

std::optional<engine::Vector2> HeadlessEngine::ScreenCenterOf(const engine::GameObject* object) {
    if (object == nullptr || !object->IsAlive() || !object->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    // Objects created or moved since the last frame may not have their final rectangle yet.
    _runtime.UpdateLayout();
    const engine::RectTransform& transform = *object->transform();
    return engine::Canvas::WorldToScreenPoint(transform, transform.WorldCenter());
}

bool HeadlessEngine::Tap(const engine::GameObject* object) {
    const std::optional<engine::Vector2> center = ScreenCenterOf(object);
    if (!center) {
        return false;
    }
    TapAt(center->x, center->y);
    return true;
}

void HeadlessEngine::TapAt(float x, float y) {
    _input.PointerDown(x, y);
    _input.PointerUp(x, y);
    AdvanceFrames(1);
}

void HeadlessEngine::PressBack() { PressKey(engine::KeyCode::Back); }

void HeadlessEngine::PressKey(engine::KeyCode key) {
    _input.KeyDown(key);
    _input.KeyUp(key);
    AdvanceFrames(1);
}

} // namespace platform
