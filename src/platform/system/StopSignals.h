#pragma once

#include <csignal>

namespace platform {

// Turns SIGINT and SIGTERM into a request to stop that the frame loop reads, so Ctrl+C or a
// `kill` ends a run the way closing the window does (the frame finished, the record saved, every
// file closed) instead of killing it in the middle of a write.
//
// The handler only sets a flag: nothing else is safe inside a signal handler. A signal has no
// receiver to carry, so that flag is the one piece of process-wide state here; one StopSignals
// is alive at a time, and the handlers in place before it come back when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0 while none has.
    [[nodiscard]] int Received() const;
    [[nodiscard]] bool IsStopRequested() const { return Received() != 0; }

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

} // namespace platform
