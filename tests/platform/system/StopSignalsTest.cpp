/*
 * Raises SIGTERM and SIGINT in the test process itself and checks that a live StopSignals object
 * records the signal instead of letting it end the process. Destroying the object must put the
 * earlier handler back, and an object made afterwards must start without a request. Each test runs
 * once per signal.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/system/StopSignals.h"

namespace {

using platform::StopSignals;

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, TheSignalIsRecordedAndTheProcessGoesOn) {
    const StopSignals signals;
    EXPECT_FALSE(signals.IsStopRequested());
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(signals.IsStopRequested());
    EXPECT_EQ(signals.Received(), GetParam());
}

TEST_P(StopSignalsTest, TheHandlerInPlaceBeforeComesBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    // The original action is kept in before, so that the last call can restore it for the tests
    // that follow in this process.
    ASSERT_EQ(::sigaction(GetParam(), &ignore, &before), 0);
    { const StopSignals signals; }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(GetParam(), nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ASSERT_EQ(::sigaction(GetParam(), &before, nullptr), 0);
}

TEST_P(StopSignalsTest, EachRunStartsWithoutARequest) {
    {
        const StopSignals first;
        ASSERT_EQ(std::raise(GetParam()), 0);
        ASSERT_TRUE(first.IsStopRequested());
    }
    const StopSignals next;
    EXPECT_FALSE(next.IsStopRequested());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

} // namespace
