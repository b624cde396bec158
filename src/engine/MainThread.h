#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Hands work from other threads (asset decoding, the ads client) to the game's main thread. Post
// is safe from any thread; the frame runs the posted work in its main-thread phase, in the order it was posted.
// Work posted while that step runs waits for the next frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // The main-thread phase of the frame (FramePhase::MainThread); also callable by a test that drives
    // no frames. Answers how much work ran.
    static std::size_t RunPosted();
    // Called by every Post, on the posting thread, after the work is queued: a frame loop that
    // sleeps while nothing happens is woken by it. Set it before other threads post; none: nothing.
    static void SetWakeUp(std::function<void()> wakeUp);
    [[nodiscard]] static std::size_t PendingCount();
    // Drops whatever is still waiting (a new engine starts with an empty queue).
    static void Clear();
};

} // namespace engine
