#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/CoroutineScheduler.h"
#include "engine/EventSystem.h"
#include "engine/IFrameClock.h"
#include "engine/Input.h"
#include "engine/InputState.h"
#include "engine/InvokeScheduler.h"
#include "engine/KeyboardFocus.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/TweenRunner.h"

namespace engine {

// Where the frame is; game code rarely needs it, tests and diagnostics do.
enum class FramePhase {
    Idle,
    Time,
    Input,
    MainThread,
    Update,
    DelayedCalls,
    Coroutines,
    Tweens,
    Render,
    EndOfFrame,
    Destroy
};

// The running engine: it owns the scene and every scheduler and runs the frame. One at a time;
// Time, Input, Screen, Tweens and the scene functions all talk to the current one.
class Runtime {
public:
    // The backends must outlive the runtime.
    Runtime(IRenderer& renderer, IInputSource& input, IFrameClock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running engine; throws std::logic_error when there is none.
    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static Runtime* CurrentOrNull();

    // One frame, in this order:
    //  1. time advances by the clock's frame duration;
    //  2. input: keys, the back key, pointer down/up routed to the scene (a press hides the
    //     keyboard focus);
    //  3. work posted to the main thread, in posting order;
    //  4. first-activation hooks due, then per-frame updates, in creation order;
    //  5. delayed calls that are due, by due time then scheduling order;
    //  6. coroutines waiting for a frame, for seconds or for a condition;
    //  7. tweens;
    //  8. layout, the keyboard focus brought up to date, drawing (its outline on top);
    //  9. coroutines waiting for the end of the frame (the drawn frame can be captured);
    // 10. deferred destroys, then a scene load asked for during the frame.
    void Tick();

    // Replaces the scene: every object not kept by DontDestroyOnLoad is destroyed, `builder`
    // creates the new objects and sets all their fields and references, and only then do the
    // creation hooks run, in creation order. Asked for inside a frame, it happens at its end.
    void LoadScene(std::function<void()> builder);

    [[nodiscard]] double time() const { return _time; }
    [[nodiscard]] float deltaTime() const { return _deltaTime; }
    [[nodiscard]] std::int64_t frameCount() const { return _frame; }
    [[nodiscard]] FramePhase phase() const { return _phase; }
    [[nodiscard]] bool IsQuitRequested() const { return _quitRequested; }
    void SetClearColor(Color color) { _clearColor = color; }
    // A run nobody watches builds and hands over the draw list of one frame in `frames` only;
    // every frame's logic and layout still run, and drawing stays exercised. 1 (the default):
    // every frame is drawn.
    void SetFramesPerDraw(int frames) { _framesPerDraw = frames > 1 ? frames : 1; }
    // Grids and slider fills now, not at the next drawing.
    void UpdateLayout();

    // After a frame, how long the game has nothing to do unless input comes, work is posted from
    // another thread or the window changes: 0 while anything moves or has just happened (input,
    // posted work, a Start, a delayed call, a coroutine or a tween ran in this frame or the one
    // before it; a tween is running; a coroutine waits for a frame or a condition; the keyboard focus
    // looks for an object; a component's Update needs every frame), otherwise the seconds until the
    // next delayed call, wait for seconds or component's own work is due, infinity when none is. A
    // windowed loop with nothing new on screen may sleep that long instead of running frames.
    [[nodiscard]] double SecondsUntilNextWork() const;

    [[nodiscard]] Scene& scene() { return _scene; }
    [[nodiscard]] InvokeScheduler& invokes() { return _invokes; }
    [[nodiscard]] CoroutineScheduler& coroutines() { return _coroutines; }
    [[nodiscard]] TweenRunner& tweens() { return _tweens; }
    [[nodiscard]] EventSystem& eventSystem() { return _events; }
    [[nodiscard]] KeyboardFocus& keyboardFocus() { return _focus; }
    [[nodiscard]] const InputState& inputState() const { return _input; }
    [[nodiscard]] IRenderer& renderer() { return _renderer; }

private:
    void LoadNow(const std::function<void()>& builder);
    // Answers whether any input came.
    bool ReadInput();

    IRenderer& _renderer;
    IInputSource& _inputSource;
    IFrameClock& _clock;
    // Declared before the scene: objects destroyed with it may still cancel calls and tweens.
    CoroutineScheduler _coroutines;
    InvokeScheduler _invokes;
    TweenRunner _tweens;
    Scene _scene;
    EventSystem _events;
    KeyboardFocus _focus;
    InputState _input;
    double _time = 0;
    float _deltaTime = 0;
    std::int64_t _frame = 0;
    FramePhase _phase = FramePhase::Idle;
    bool _quitRequested = false;
    Color _clearColor{0, 0, 0, 1};
    int _framesPerDraw = 1;
    int _framesSinceDraw = 0;
    int _quietFrames = 0; // frames in a row in which nothing of the above happened
    std::optional<std::function<void()>> _pendingLoad;
};

} // namespace engine
