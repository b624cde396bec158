/*
 * Checks how platform::HasGraphicsDevice judges a devices folder. Each row of the table is laid
 * out as ordinary files and folders in a temporary folder, and that folder is handed over in place
 * of the system's own, so the hardware of the machine running the test plays no part.
 */
#include "platform/sdl/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct DeviceLayout {
    const char* name;
    std::vector<std::string> entries; // under the devices folder; a trailing '/' makes a folder
    bool hasDevice;
};

class GraphicsDevices : public ::testing::TestWithParam<DeviceLayout> {};

TEST_P(GraphicsDevices, AreFoundByTheirNodes) {
    const testing_support::TempFolder devices;
    for (const std::string& entry : GetParam().entries) {
        const std::filesystem::path path = devices.Path() / entry;
        if (entry.back() == '/') {
            std::filesystem::create_directories(path);
        } else {
            // Opening a stream does not create folders, so "dri/card0" needs "dri" made first. For
            // an entry such as "null" the parent is the temporary folder itself, which already
            // exists; that is no error here.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path).put('\n');
        }
    }
    EXPECT_EQ(platform::HasGraphicsDevice(devices.Path()), GetParam().hasDevice);
}

// A "dri" folder is not enough by itself, even with a subfolder in it: the rows that expect true
// hold a card, render or nvidia entry.
INSTANTIATE_TEST_SUITE_P(Layouts, GraphicsDevices,
                         ::testing::Values(DeviceLayout{"Nothing", {}, false},
                                           DeviceLayout{
                                               "OnlyOtherDevices", {"null", "tty0", "snd/", "input/event0"}, false},
                                           DeviceLayout{"AnEmptyDriFolder", {"dri/"}, false},
                                           DeviceLayout{"DriWithoutNodes", {"dri/by-path/"}, false},
                                           DeviceLayout{"ACardNode", {"dri/card0"}, true},
                                           DeviceLayout{"ARenderNode", {"dri/renderD128"}, true},
                                           DeviceLayout{"AnNvidiaNode", {"nvidia0", "nvidiactl"}, true}),
                         [](const ::testing::TestParamInfo<DeviceLayout>& row) { return std::string(row.param.name); });

TEST(GraphicsDevices, AMissingDevicesFolderHasNone) {
    const testing_support::TempFolder folder;
    // Unlike the "Nothing" row, the folder itself does not exist here. The answer must still be a
    // plain false, as an exception would fail the test.
    EXPECT_FALSE(platform::HasGraphicsDevice(folder.Path() / "absent"));
}

} // namespace
