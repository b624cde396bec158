#include "engine/Runtime.h"

#include <stdexcept>

#include "engine/DrawListBuilder.h"
#include "engine/LayoutPass.h"
#include "engine/MainThread.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
} // namespace

Runtime::Runtime(IRenderer& renderer, IInputSource& input, IFrameClock& clock)
    : _renderer(renderer), _inputSource(input), _clock(clock), _scene(_coroutines), _events(_scene),
      _focus(_scene, _events) {
    if (g_current != nullptr) {
        throw std::logic_error("An engine runtime is already running: only one can exist at a time");
    }
    g_current = this;
    MainThread::Clear();
}

Runtime::~Runtime() {
    // Hooks of the objects going away still reach the engine through Current().
    _scene.DestroyAll();
    _tweens.KillAll();
    _invokes.Clear();
    _coroutines.Clear();
    MainThread::Clear();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        throw std::logic_error("No engine runtime is running: create an engine::Runtime first");
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::ReadInput() {
    _input.BeginFrame();
    for (const InputEvent& event : _inputSource.Poll()) {
        _input.Apply(event);
        switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            // The player took the mouse (or a finger): the keyboard's outline would only be in the way.
            _focus.Hide();
            _events.PointerDown({event.x, event.y});
            break;
        case InputEvent::Kind::PointerUp: _events.PointerUp({event.x, event.y}); break;
        case InputEvent::Kind::Quit: _quitRequested = true; break;
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
        case InputEvent::Kind::Resized:
        case InputEvent::Kind::FocusLost:
        case InputEvent::Kind::FocusGained: break;
        }
    }
}

void Runtime::Tick() {
    _phase = FramePhase::Time;
    const double seconds = std::max(0.0, _clock.NextFrameDuration());
    _deltaTime = static_cast<float>(seconds);
    _time += seconds;
    ++_frame;

    _phase = FramePhase::Input;
    ReadInput();

    _phase = FramePhase::MainThread;
    MainThread::RunPosted();

    _phase = FramePhase::Update;
    _scene.RunFrameHooks();

    _phase = FramePhase::DelayedCalls;
    _invokes.RunDue(_time, _frame);

    _phase = FramePhase::Coroutines;
    _coroutines.ResumeFrame(_time, _frame);
    _coroutines.Purge();

    _phase = FramePhase::Tweens;
    _tweens.Advance(seconds, _frame);

    _phase = FramePhase::Render;
    UpdateLayout();
    _focus.Refresh(_time);
    if (++_framesSinceDraw >= _framesPerDraw) {
        _framesSinceDraw = 0;
        DrawList list = DrawListBuilder::Build(_scene, _clearColor);
        _focus.AddOutline(list);
        _renderer.Render(list);
    }

    _phase = FramePhase::EndOfFrame;
    _coroutines.ResumeEndOfFrame();

    _phase = FramePhase::Destroy;
    _scene.FlushDestroys();
    _coroutines.Purge();
    _scene.FreeDestroyed();
    _phase = FramePhase::Idle;

    if (_pendingLoad) {
        std::function<void()> builder = std::move(*_pendingLoad);
        _pendingLoad.reset();
        LoadNow(builder);
    }
}

void Runtime::LoadScene(std::function<void()> builder) {
    if (_phase != FramePhase::Idle) {
        _pendingLoad = std::move(builder);
        return;
    }
    LoadNow(builder);
}

void Runtime::LoadNow(const std::function<void()>& builder) {
    _scene.Load(builder);
    _coroutines.Purge();
    _scene.FreeDestroyed();
}

void Runtime::UpdateLayout() { LayoutPass::Apply(_scene); }

} // namespace engine
