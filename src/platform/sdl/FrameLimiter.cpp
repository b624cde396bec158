/*
 * Paces frames against a stored deadline, the moment the next frame may start. The first wait only
 * sets it and returns 0. Later waits sleep until it, read the clock again and move it on by how
 * early or late they woke.
 */
#include "platform/sdl/FrameLimiter.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace platform {

FrameLimiter::FrameLimiter(double framesPerSecond)
    : FrameLimiter(
          framesPerSecond, [] { return Clock::now(); },
          [](Clock::duration duration) { std::this_thread::sleep_for(duration); }) {}

FrameLimiter::FrameLimiter(double framesPerSecond, Now now, SleepFor sleepFor)
    : _now(std::move(now)), _sleepFor(std::move(sleepFor)) {
    // Negated so that NaN is refused too.
    if (!(framesPerSecond > 0)) {
        throw std::invalid_argument("Frame rate must be positive");
    }
    _period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

double FrameLimiter::WaitForNextFrame() { return WaitForFrames(1, _sleepFor); }

double FrameLimiter::WaitForFrames(int periods, const SleepFor& sleep) {
    Clock::time_point now = _now();
    if (!_deadline) {
        _deadline = now + _period;
        _lastReturn = now;
        return 0;
    }
    // With a 10 ms period, the deadline at 100 and 3 periods, the start is 120; counts below 1 act
    // as 1.
    const Clock::time_point start = *_deadline + _period * (std::max(periods, 1) - 1);
    if (now < start) {
        sleep(start - now);
        now = _now();
    }
    if (now < start) {
        // Woken early: this frame starts now, the next one on the beat.
        while (*_deadline <= now) {
            *_deadline += _period;
        }
    } else if (now - start >= _period) {
        _deadline = now + _period; // far behind: start afresh rather than rush
    } else {
        // Less than a period late keeps the beat: waking at 125 for a start of 120 still gives
        // 130.
        _deadline = start + _period;
    }
    const double elapsed = std::chrono::duration<double>(now - _lastReturn).count();
    _lastReturn = now;
    return elapsed;
}

} // namespace platform
