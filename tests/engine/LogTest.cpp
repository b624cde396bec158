/*
 * Checks that a LogCapture records the level and exact text of lines logged while it lives, and
 * that captures can be nested.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureRecordsLevelAndExactText) {
    LogCapture capture;
    Log::Info("filePath: /tmp/x.png");
    Log::Warning("The desired canvas was not found : StoreMenu");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "The desired canvas was not found : StoreMenu"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "filePath: /tmp/x.png"));
    EXPECT_EQ(capture.Count("filePath: /tmp/x.png"), 1);
}

TEST(Log, NestedCapturesBothSeeLinesAndOuterSurvivesInner) {
    LogCapture outer;
    {
        // When this inner capture ends, the outer one must go on receiving lines, as "after"
        // shows.
        LogCapture inner;
        Log::Error("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log::Info("after");
    EXPECT_TRUE(outer.Contains("inner"));
    EXPECT_TRUE(outer.Contains("after"));
}
