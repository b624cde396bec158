/*
 * Owns the scene, input, events, coroutines, tweens and delayed calls, and drives them one frame
 * per Tick in a fixed order of phases. Each phase reports whether anything happened, and the count
 * of quiet frames built from that lets SecondsUntilNextWork tell the caller how long it may wait.
 * One Runtime exists at a time and is reached through Current(). Scene loads asked for in the
 * middle of a frame wait until its end.
 */
#include "engine/Runtime.h"

#include <algorithm>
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
    // When this throws, the destructor of the half-built object does not run, so `g_current` still
    // names the first runtime.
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

bool Runtime::ReadInput() {
    _input.BeginFrame();
    const auto& events = _inputSource.Poll();
    for (const InputEvent& event : events) {
        // Applied before the event is passed on, so handlers called from the switch see input that
        // already includes it.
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
    // Any event counts as activity, even one the switch does nothing with, such as a resize.
    return !events.empty();
}

void Runtime::Tick() {
    _phase = FramePhase::Time;
    // A negative duration counts as 0, so `_time` never runs backwards.
    const double seconds = std::max(0.0, _clock.NextFrameDuration());
    _deltaTime = static_cast<float>(seconds);
    _time += seconds;
    ++_frame;

    _phase = FramePhase::Input;
    bool happened = ReadInput();

    _phase = FramePhase::MainThread;
    // The call stands left of `||` here and in the phases below. With `happened` first,
    // short-circuiting would skip the whole phase as soon as an earlier one had done something.
    happened = MainThread::RunPosted() > 0 || happened;

    _phase = FramePhase::Update;
    happened = _scene.RunFrameHooks() > 0 || happened;

    _phase = FramePhase::DelayedCalls;
    happened = _invokes.RunDue(_time, _frame) || happened;

    _phase = FramePhase::Coroutines;
    happened = _coroutines.ResumeFrame(_time, _frame) > 0 || happened;
    _coroutines.Purge();

    _phase = FramePhase::Tweens;
    happened = _tweens.Advance(seconds, _frame) || happened;

    _phase = FramePhase::Render;
    UpdateLayout();
    _focus.Refresh(_time);
    // Layout and focus are refreshed on each tick, but drawing may be rarer: with `_framesPerDraw`
    // at 2, the tick after a draw counts 1 and skips, and the next one draws.
    if (++_framesSinceDraw >= _framesPerDraw) {
        _framesSinceDraw = 0;
        DrawList list = DrawListBuilder::Build(_scene, _clearColor);
        _focus.AddOutline(list);
        _renderer.Render(list);
    }

    _phase = FramePhase::EndOfFrame;
    happened = _coroutines.ResumeEndOfFrame() > 0 || happened;

    _phase = FramePhase::Destroy;
    // Destruction is left to the end of the frame, after drawing and the end-of-frame coroutines.
    // Keep the purge ahead of FreeDestroyed, the order LoadNow uses too.
    _scene.FlushDestroys();
    _coroutines.Purge();
    _scene.FreeDestroyed();
    _phase = FramePhase::Idle;

    if (_pendingLoad) {
        // A load counts as activity, so the frames after it run without waiting.
        happened = true;
        std::function<void()> builder = std::move(*_pendingLoad);
        _pendingLoad.reset();
        LoadNow(builder);
    }
    _quietFrames = happened ? 0 : _quietFrames + 1;
}

// Returns 0 when the next Tick should run at once.
double Runtime::SecondsUntilNextWork() const {
    // Two quiet frames, not one: what a hook changes late in a frame (a delayed call setting a flag)
    // is picked up by another hook's Update in the next, which must still run.
    if (_quietFrames < 2 || _focus.IsLookingForObject() || MainThread::PendingCount() > 0) {
        return 0;
    }
    const double due = std::min(_invokes.NextDue(), _coroutines.NextDue(_time));
    // The due time is a point on the `_time` scale and must be turned into a wait; the other two
    // already are waits. Due at 12.5 with `_time` at 12 gives 0.5, and a tween due in 0.2 shortens
    // it to 0.2. Overdue work gives 0.
    return std::max(0.0, std::min({due - _time, _tweens.SecondsUntilDue(), _scene.SecondsUntilOwnWork()}));
}

// Loads at once between frames. During a frame it only stores the builder, since replacing the
// scene would pull objects from under the running phase; a second call in the same frame replaces
// the first.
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
