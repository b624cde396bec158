/*
 * Checks that the frame limiter keeps a steady beat: a wait sleeps until the next deadline and
 * returns the seconds since the previous wait returned, and deadlines missed in a stall are
 * dropped. The beat starts with the first wait, so the timing tests make that call before they
 * measure. They run on a fake clock, which makes the expected sleeps exact, except for the last,
 * which compares real time with processor time.
 */
#include "platform/sdl/FrameLimiter.h"

#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using platform::FrameLimiter;
using namespace std::chrono_literals;

namespace {

// A clock that only moves when the test or the limiter's sleep moves it.
class FakeTime {
public:
    // Both functions hold this object's address, so the FakeTime must stay in place for as long as
    // its limiter is used.
    FrameLimiter Limiter(double fps) {
        return FrameLimiter(
            fps, [this] { return _now; },
            [this](FrameLimiter::Clock::duration d) {
                sleeps.push_back(d);
                _now += d;
            });
    }
    void Spend(FrameLimiter::Clock::duration d) { _now += d; }
    std::vector<FrameLimiter::Clock::duration> sleeps;

private:
    FrameLimiter::Clock::time_point _now{};
};

TEST(FrameLimiter, ShortFramesAreStretchedToThePeriod) {
    FakeTime time;
    FrameLimiter limiter = time.Limiter(50); // 20 ms
    EXPECT_EQ(limiter.WaitForNextFrame(), 0) << "the first call only starts the clock";
    EXPECT_TRUE(time.sleeps.empty());

    for (int frame = 0; frame < 3; ++frame) {
        time.Spend(5ms);
        EXPECT_NEAR(limiter.WaitForNextFrame(), 0.020, 1e-9);
    }
    ASSERT_EQ(time.sleeps.size(), 3u);
    for (const auto& sleep : time.sleeps) {
        EXPECT_EQ(sleep, 15ms);
    }
}

TEST(FrameLimiter, ALateFrameIsNotFollowedByABurst) {
    FakeTime time;
    FrameLimiter limiter = time.Limiter(50);
    (void)limiter.WaitForNextFrame();
    // The stall runs through the deadlines from 20 to 100 ms, and they are not made up for. The
    // next one is at 120 ms, so 2 ms of work leave an 18 ms sleep.
    time.Spend(100ms); // a stall of five periods
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.100, 1e-9);
    EXPECT_TRUE(time.sleeps.empty());

    time.Spend(2ms);
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.020, 1e-9) << "the next frame still takes a full period";
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 18ms);
}

TEST(FrameLimiter, ASlightlyLateFrameKeepsTheRhythm) {
    FakeTime time;
    FrameLimiter limiter = time.Limiter(50);
    (void)limiter.WaitForNextFrame();
    time.Spend(25ms); // 5 ms past the first deadline
    (void)limiter.WaitForNextFrame();
    // The clock goes to 26 ms, which leaves 14 to the deadline at 40. A period counted from the
    // late return at 25 ms would have given a sleep of 19.
    time.Spend(1ms);
    (void)limiter.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 14ms) << "the second deadline stays 40 ms after the start";
}

TEST(FrameLimiter, FramesWithNothingToDoAreSkippedOnTheBeat) {
    FakeTime time;
    FrameLimiter limiter = time.Limiter(50); // 20 ms
    (void)limiter.WaitForNextFrame();        // the beat: 20, 40, 60 … ms from here
    time.Spend(5ms);
    std::vector<FrameLimiter::Clock::duration> asked;
    // This sleep moves the same clock but notes its times in asked, so time.sleeps holds just the
    // plain wait. The skip sleeps from 5 to 80 ms, the plain wait from 83 to 100.
    const auto sleep = [&](FrameLimiter::Clock::duration d) {
        asked.push_back(d);
        time.Spend(d);
    };
    EXPECT_NEAR(limiter.WaitForFrames(4, sleep), 0.080, 1e-9) << "the fourth beat, at 80 ms";
    time.Spend(3ms);
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.020, 1e-9) << "the next beat, at 100 ms";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], 75ms);
    EXPECT_TRUE(time.sleeps.size() == 1 && time.sleeps[0] == 17ms) << "the plain wait is the usual sleep";
}

TEST(FrameLimiter, ASkipWokenEarlyStartsTheFrameAtOnceAndTheNextOneOnTheBeat) {
    FakeTime time;
    FrameLimiter limiter = time.Limiter(50);
    (void)limiter.WaitForNextFrame();
    time.Spend(5ms);
    // Input comes 52 ms into a skip of ten beats.
    EXPECT_NEAR(limiter.WaitForFrames(10, [&](FrameLimiter::Clock::duration) { time.Spend(47ms); }), 0.052, 1e-9);
    // The skip aimed at 200 ms, but its sleep came back at 52, and the limiter goes by the clock
    // rather than by the time it asked for. From 54 ms it sleeps 6 to the beat at 60, which is 8
    // after the last return.
    time.Spend(2ms);
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.008, 1e-9) << "the beat after the input, at 60 ms";
    time.Spend(2ms);
    EXPECT_NEAR(limiter.WaitForNextFrame(), 0.020, 1e-9);
}

TEST(FrameLimiter, SixtyFramesASecondByDefault) {
    const FrameLimiter limiter;
    EXPECT_NEAR(std::chrono::duration<double>(limiter.Period()).count(), 1.0 / 60, 1e-9);
    EXPECT_THROW(FrameLimiter(0), std::invalid_argument);
    EXPECT_THROW(FrameLimiter(-30), std::invalid_argument);
}

// Counts the processor time of the calling thread alone, so time spent asleep and the work of
// other threads add nothing.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(FrameLimiter, WaitsAsleepNotSpinning) {
    // The real clock and sleep: an idle window must leave the processor to others while it waits.
    FrameLimiter limiter(100);
    (void)limiter.WaitForNextFrame();
    const auto wallStart = FrameLimiter::Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    double waited = 0;
    for (int frame = 0; frame < 10; ++frame) {
        waited += limiter.WaitForNextFrame();
    }
    const double wall = std::chrono::duration<double>(FrameLimiter::Clock::now() - wallStart).count();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    // Ten periods of 10 ms end about 100 ms after the beat began; the 5 ms of slack cover
    // wallStart being read slightly later than that.
    EXPECT_GE(wall, 0.095) << "ten frames at 100 a second take a tenth of a second";
    EXPECT_NEAR(waited, wall, 0.002);
    EXPECT_LT(cpu, wall / 4) << "the limiter used the processor while waiting: " << cpu << " s in " << wall << " s";
}

} // namespace
