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
    // no frames.
    static void RunPosted();
    [[nodiscard]] static std::size_t PendingCount();
    // Drops whatever is still waiting (a new engine starts with an empty queue).
    static void Clear();
};

} // namespace engine
