// One copy of the game per data folder, and a demo that never plays on the player's record.

#include <signal.h>

#include <string>
#include <vector>

#include "app/ZelvoriaProcess.h"

namespace {

using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;

class DataFolder : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    // A copy that stays in its frame loop until told to stop.
    [[nodiscard]] std::unique_ptr<ChildProcess> StartFirstCopy() const {
        auto first = std::make_unique<ChildProcess>(
            Command({"--headless", "--frames", "1000000000", "--data-dir", Data().string()}));
        EXPECT_TRUE(first->WaitForOutput(ReadyLine(), std::chrono::seconds(60))) << first->Output();
        return first;
    }

    [[nodiscard]] std::string InUseLine(const ChildProcess& holder) const {
        return "zelvoria: the data folder " + Data().string() + " is in use by another copy of the game (process " +
               std::to_string(holder.Pid()) + ")\n";
    }
};

TEST_F(DataFolder, ASecondCopyExitsWith4AndTheFirstCopysProgressIsUntouched) {
    MakeProgress();
    const nlohmann::json progress = StoredRecord();
    const std::unique_ptr<ChildProcess> first = StartFirstCopy();
    const std::optional<std::string> entry = StoredEntry();
    ASSERT_TRUE(entry.has_value());

    // The window (no display here: it would fall back to the demo), a headless run, a development
    // build (which resets part of the record at start) and the bot.
    const std::vector<std::vector<std::string>> secondCopies = {
        {"--data-dir", Data().string()},
        {"--headless", "--frames", "5", "--data-dir", Data().string()},
        {"--dev", "--headless", "--frames", "5", "--data-dir", Data().string()},
        {"autoplay", "--boards", "2", "--accuracy", "0", "--data-dir", Data().string()},
    };
    for (const std::vector<std::string>& arguments : secondCopies) {
        const Finished second = Run(arguments);
        EXPECT_EQ(DescribeStatus(second.status), "exit status 4") << arguments.front() << "\n" << second.output;
        EXPECT_EQ(second.output, InUseLine(*first)) << arguments.front();
        EXPECT_EQ(StoredEntry(), entry) << arguments.front();
    }

    // Looking only, `save show` works beside the game.
    EXPECT_EQ(StoredRecord(), progress);

    first->Signal(SIGTERM);
    ASSERT_EQ(DescribeStatus(first->WaitForExit(std::chrono::seconds(10))), "exit status 0") << first->Output();
    EXPECT_EQ(StoredRecord(), progress);
    // Once the first copy has ended, the folder is free.
    const Finished next = Run({"--headless", "--frames", "5", "--data-dir", Data().string()});
    EXPECT_EQ(DescribeStatus(next.status), "exit status 0") << next.output;
}

TEST_F(DataFolder, IsFreeAgainWhenTheCopyHoldingItDies) {
    const std::unique_ptr<ChildProcess> first = StartFirstCopy();
    first->Signal(SIGKILL);
    ASSERT_EQ(DescribeStatus(first->WaitForExit(std::chrono::seconds(10))), "killed by signal 9");

    const Finished next = Run({"--headless", "--frames", "5", "--data-dir", Data().string()});
    EXPECT_EQ(DescribeStatus(next.status), "exit status 0") << next.output;
}

TEST_F(DataFolder, WithoutADisplayTheDemoPlaysOnAScratchRecord) {
    MakeProgress();
    const std::optional<std::string> entry = StoredEntry();
    ASSERT_TRUE(entry.has_value());

    // The window is asked for; there is no display to open it on.
    const Finished demo = Run({"--data-dir", Data().string()}, Seconds(600));
    ASSERT_EQ(DescribeStatus(demo.status), "exit status 0") << demo.output;
    EXPECT_NE(demo.output.find("No display available"), std::string::npos) << demo.output;
    EXPECT_NE(demo.output.find(R"({"boards":6,)"), std::string::npos) << demo.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(Data() / "demo" / "board_0001.png"));

    EXPECT_EQ(StoredEntry(), entry);
    // The scratch record went with the demo.
    EXPECT_TRUE(std::filesystem::is_empty(Temporary()));
}

} // namespace
