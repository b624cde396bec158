#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "StandInPortal.h"
#include "engine/MainThread.h"
#include "platform/appearance/PortalDesktopAppearance.h"

namespace zelvoria::testing {
namespace {

using platform::DesktopColorScheme;
using platform::PortalDesktopAppearance;

// The reports the main thread has been handed, gathered until `count` have come (or a generous
// bound passes: the test waits for the reports, not for a time).
class Reports {
public:
    // The callback holds a pointer to this object, so posted reports must not run after it is
    // gone. In these tests they run only inside WaitFor.
    explicit Reports(PortalDesktopAppearance& appearance) {
        appearance.Watch([this](DesktopColorScheme scheme) { _heard.push_back(scheme); });
    }
    // The count is the total since construction, not the number of new reports, so a caller
    // waiting for one more passes the current size plus one. It returns at once when enough have
    // come, and more than asked for may have arrived.
    bool WaitFor(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (_heard.size() < count && std::chrono::steady_clock::now() < giveUp) {
            // The reports are delivered here, on the test's own thread, so the list needs no lock.
            engine::MainThread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return _heard.size() >= count;
    }
    [[nodiscard]] const std::vector<DesktopColorScheme>& Heard() const { return _heard; }

private:
    std::vector<DesktopColorScheme> _heard;
};

class PortalDesktopAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work left over from an earlier test would otherwise run in this test's first WaitFor.
        engine::MainThread::Clear();
        // GNOME's setting, where the portal is missing, as a machine without dconf has it.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        // The bus is a member, so it was started before SetUp, afresh for each test. Skipping here
        // keeps the test body from running, while TearDown still does.
        if (!_bus.IsUp()) {
            GTEST_SKIP() << "dbus-daemon could not start a private session bus (Debian's dbus-daemon package)";
        }
    }
    void TearDown() override { engine::MainThread::Clear(); }

    PrivateSessionBus _bus;
};

TEST_F(PortalDesktopAppearanceTest, ThePortalsPreferenceIsHeardAndEveryChangeWhileItRuns) {
    StandInPortal portal(1);
    ASSERT_TRUE(portal.IsServing());
    // An optional, so that the watcher can be ended on purpose at the end of the test while the
    // portal is still serving.
    std::optional<PortalDesktopAppearance> appearance;
    appearance.emplace();
    Reports reports(*appearance);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Heard()[0], DesktopColorScheme::Dark);
    EXPECT_EQ(portal.ReadsAnswered(), 1);

    // The thread listens for the change; a change sent before its match rule is in would be
    // missed, so the stand-in changes until it is heard (each change is a real one).
    const unsigned steps[] = {2, 0, 1};
    // The portal starts at 1, so the values run 1, 2, 0, 1: each step differs from the one before
    // it and is a change to report.
    const DesktopColorScheme expected[] = {DesktopColorScheme::Light, DesktopColorScheme::NoPreference,
                                           DesktopColorScheme::Dark};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const std::size_t before = reports.Heard().size();
        // Sending the same value again does no harm, as the loop ends with the first new report.
        for (int attempt = 0; attempt < 100 && reports.Heard().size() == before; ++attempt) {
            portal.Change(steps[i]);
            reports.WaitFor(before + 1);
        }
        ASSERT_GT(reports.Heard().size(), before) << "change " << i;
        // Looks at the last report and not at a fixed index, because a repeated change may have
        // been heard more than once. The assertion above makes sure there is one.
        EXPECT_EQ(reports.Heard().back(), expected[i]) << "change " << i;
    }
    appearance.reset(); // the thread ends with the object
}

// The bus runs but nobody owns the portal's name. A report still has to come, and the memory
// backend chosen in SetUp keeps the user's own GNOME setting out of it.
TEST_F(PortalDesktopAppearanceTest, WithoutAPortalOnTheBusNoPreferenceIsHeard) {
    PortalDesktopAppearance appearance;
    Reports reports(appearance);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Heard()[0], DesktopColorScheme::NoPreference);
}

// An environment variable set (or removed) for one test and put back after it.
class ScopedVariable {
public:
    // A value of nullopt removes the variable, which is not the same as setting it to an empty
    // string. The old value is copied before Set, since setenv may invalidate the pointer getenv
    // returned.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(_previous); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _previous;
};

// A user session without DBUS_SESSION_BUS_ADDRESS keeps its bus in the runtime folder.
TEST_F(PortalDesktopAppearanceTest, TheBusInTheRuntimeFolderIsUsedWhenNoAddressIsGiven) {
    // The portal has to be built before the variable is removed below, because its constructor
    // reads the bus's address from it.
    StandInPortal portal(2);
    ASSERT_TRUE(portal.IsServing());
    const ScopedVariable noAddress("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // The private bus names its socket "bus" in this folder, just as a runtime folder does. Both
    // variables are declared before the watcher and so are put back only after it has ended.
    const ScopedVariable runtime("XDG_RUNTIME_DIR", _bus.Folder().string());
    PortalDesktopAppearance appearance;
    Reports reports(appearance);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Heard()[0], DesktopColorScheme::Light);
    EXPECT_EQ(portal.ReadsAnswered(), 1);
}

// Where no bus is running none is started: libdbus would fork the game to launch one.
TEST(SessionBusAddress, TheGivenAddressElseTheRuntimeFoldersSocketElseNone) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("zelvoria-runtime-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    // A folder whose "bus" is an ordinary file: the name exists, yet no address may come of it.
    const std::filesystem::path plainFile = empty / "file-folder";
    std::filesystem::create_directories(plainFile);
    { std::ofstream(plainFile / "bus") << "not a socket"; }
    struct Case {
        std::optional<std::string> address;
        std::optional<std::string> runtime;
        std::optional<std::string> expected;
    };
    // A given address wins even when the runtime folder holds no socket, and an empty one counts
    // as not given. An empty or missing runtime folder gives no address either.
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", std::nullopt, "unix:path=/run/user/1000/bus"},
        {"unix:path=/somewhere/bus", empty.string(), "unix:path=/somewhere/bus"},
        {"", empty.string(), std::nullopt},
        {std::nullopt, empty.string(), std::nullopt},
        {std::nullopt, plainFile.string(), std::nullopt},
        {std::nullopt, "", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both are put back at the end of each round, so no case sees the values of the one
        // before.
        const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
        const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(PortalDesktopAppearance::SessionBusAddress(), c.expected)
            << c.address.value_or("(unset)") << " / " << c.runtime.value_or("(unset)");
    }
    std::filesystem::remove_all(empty);
}

TEST(DesktopColorSchemeNames, ThePortalsNumbersAndGnomesWords) {
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(0), DesktopColorScheme::NoPreference);
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(1), DesktopColorScheme::Dark);
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(2), DesktopColorScheme::Light);
    // An unknown number gives no value at all, which is kept apart from 0, the portal's way of
    // saying "no preference".
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(3), std::nullopt);
    // The text comes with its quotes and line break, as the gsettings command prints it; an error
    // message or an empty text gives no value.
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'prefer-dark'\n"), DesktopColorScheme::Dark);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'prefer-light'\n"), DesktopColorScheme::Light);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'default'\n"), DesktopColorScheme::NoPreference);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("No such schema “org.gnome.desktop.interface”"), std::nullopt);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText(""), std::nullopt);
}

} // namespace
} // namespace zelvoria::testing
