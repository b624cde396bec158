#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Ref.h"

namespace engine {

class Component;

// One started routine. The scheduler owns the frame; `current` is the innermost routine that is
// waiting (a Coroutine awaited by another one runs inside the same task).
struct CoroutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    const Component* ownerKey = nullptr; // compared only, never dereferenced
    Coroutine root;
    std::coroutine_handle<> current;
    CoroutineWait wait;
    double due = 0;
    std::int64_t requestFrame = 0;
    bool done = false;
    bool stopped = false;
};

// Runs the routines of every component. Frames of finished or stopped routines are destroyed
// only at Purge, never while a routine might be running.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    [[nodiscard]] bool IsRunning(CoroutineHandle handle) const;
    [[nodiscard]] int RunningCount(const Component& owner) const;
    [[nodiscard]] int RunningCount() const;

    // The coroutine phase (FramePhase::Coroutines): routines waiting for a frame, for seconds or
    // for a condition. Answers how many were resumed.
    std::size_t ResumeFrame(double time, std::int64_t frame);
    // The end-of-frame phase (FramePhase::EndOfFrame): routines waiting for the end of this frame.
    // Answers how many were resumed.
    std::size_t ResumeEndOfFrame();
    // The game time the next routine resumes at: `now` when one waits for a frame, a condition or
    // the end of a frame, the soonest end of a wait for seconds otherwise, infinity when none waits.
    [[nodiscard]] double NextDue(double now) const;
    // Destroys the frames of routines that are over. Only at a safe point of the frame.
    void Purge();
    void Clear();

private:
    void Resume(CoroutineTask& task);
    [[nodiscard]] bool OwnerGone(const CoroutineTask& task) const;

    std::vector<std::unique_ptr<CoroutineTask>> _tasks;
    std::uint64_t _nextId = 1;
};

} // namespace engine
