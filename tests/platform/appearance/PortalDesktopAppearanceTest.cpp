#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
    explicit Reports(PortalDesktopAppearance& appearance) {
        appearance.Watch([this](DesktopColorScheme scheme) { _heard.push_back(scheme); });
    }
    bool WaitFor(std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (_heard.size() < count && std::chrono::steady_clock::now() < giveUp) {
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
        engine::MainThread::Clear();
        // GNOME's setting, where the portal is missing, as a machine without dconf has it.
        setenv("GSETTINGS_BACKEND", "memory", 1);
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
    std::optional<PortalDesktopAppearance> appearance;
    appearance.emplace();
    Reports reports(*appearance);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Heard()[0], DesktopColorScheme::Dark);
    EXPECT_EQ(portal.ReadsAnswered(), 1);

    // The thread listens for the change; a change sent before its match rule is in would be
    // missed, so the stand-in changes until it is heard (each change is a real one).
    const unsigned steps[] = {2, 0, 1};
    const DesktopColorScheme expected[] = {DesktopColorScheme::Light, DesktopColorScheme::NoPreference,
                                           DesktopColorScheme::Dark};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const std::size_t before = reports.Heard().size();
        for (int attempt = 0; attempt < 100 && reports.Heard().size() == before; ++attempt) {
            portal.Change(steps[i]);
            reports.WaitFor(before + 1);
        }
        ASSERT_GT(reports.Heard().size(), before) << "change " << i;
        EXPECT_EQ(reports.Heard().back(), expected[i]) << "change " << i;
    }
    appearance.reset(); // the thread ends with the object
}

TEST_F(PortalDesktopAppearanceTest, WithoutAPortalOnTheBusNoPreferenceIsHeard) {
    PortalDesktopAppearance appearance;
    Reports reports(appearance);
    ASSERT_TRUE(reports.WaitFor(1));
    EXPECT_EQ(reports.Heard()[0], DesktopColorScheme::NoPreference);
}

TEST(DesktopColorSchemeNames, ThePortalsNumbersAndGnomesWords) {
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(0), DesktopColorScheme::NoPreference);
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(1), DesktopColorScheme::Dark);
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(2), DesktopColorScheme::Light);
    EXPECT_EQ(PortalDesktopAppearance::FromPortalValue(3), std::nullopt);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'prefer-dark'\n"), DesktopColorScheme::Dark);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'prefer-light'\n"), DesktopColorScheme::Light);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("'default'\n"), DesktopColorScheme::NoPreference);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText("No such schema “org.gnome.desktop.interface”"), std::nullopt);
    EXPECT_EQ(PortalDesktopAppearance::FromGnomeText(""), std::nullopt);
}

} // namespace
} // namespace zelvoria::testing
