// `zelvoria layout check` on the game as shipped: every screen and panel, four window shapes, both
// colour schemes, and not one fault.

#include <gtest/gtest.h>

#include <string>

#include "support/ShellCommand.h"

namespace {

TEST(LayoutCheckCommand, TheShippedGamePasses) {
    const zelvoria::testing::ShellRun run =
        zelvoria::testing::RunShell(std::string(ZELVORIA_BINARY_DIR) + "/zelvoria layout check 2>/dev/null");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(
        run.out.find("layout check: 0 faults over every screen and panel in 4 window shapes and 2 colour schemes"),
        std::string::npos)
        << run.out;
}

} // namespace
