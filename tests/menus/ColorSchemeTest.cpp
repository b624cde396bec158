/*
 * Runs the game on desktops whose light or dark preference the tests control, and checks whether
 * the desktop or the player's choice decides dark mode and whether the screens are recoloured to
 * match. StartWith restarts the game on a given desktop, and passing it the store of an earlier
 * run carries that run's saved settings into the new one. A change on a fixed desktop is checked
 * after a frame or two, while the portal's reports cross threads and are waited for with
 * FramesUntil.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "MenuTest.h"
#include "data/PlayerSettings.h"
#include "engine/Image.h"
#include "menus/GameSettingsMenu.h"
#include "platform/appearance/IDesktopAppearance.h"
#include "platform/appearance/PortalDesktopAppearance.h"
#include "platform/appearance/StandInPortal.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

using platform::DesktopColorScheme;

constexpr const char* kSchemes = "Canvas/GameSettingsMenu/ButtonIconGroup/ColorScheme";

class ColorSchemeTest : public MenuTest {
protected:
    void StartWith(platform::IDesktopAppearance& appearance,
                   std::shared_ptr<platform::MemoryPreferencesStore> store = {}) {
        HarnessOptions options;
        options.desktopAppearance = &appearance;
        options.store = std::move(store);
        Restart(options);
    }
    // Looks at the tall window's main menu. The object and its image must exist, as neither is
    // checked for null.
    [[nodiscard]] engine::Color MainMenuBackground() {
        return Game().Find("Canvas/MainMenu/Background")->GetComponent<engine::Image>()->color;
    }
    [[nodiscard]] engine::Color SchemeFace(const char* button) {
        return Game().Find(std::string(kSchemes) + "/" + button + "/Face")->GetComponent<engine::Image>()->color;
    }
    [[nodiscard]] GameSettingsMenu& Settings() { return *Screen<GameSettingsMenu>(GameCanvasType::GameSettingsMenu); }
    // Frames until the condition holds: the report crosses threads, so the frames wait for it a
    // little (a generous bound, not a timing).
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tried before the first frame and then once per pass, so a condition
        // with an effect of its own repeats it, which the portal test uses to send its change
        // again.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            Game().Frames(1);
            // Leaves the other thread time to deliver its report instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

TEST_F(ColorSchemeTest, WithNoChoiceMadeDarkModeFollowsTheDesktopAndTheScreensAreRecoloured) {
    platform::FixedDesktopAppearance desktop(DesktopColorScheme::Dark);
    StartWith(desktop);
    const engine::Color light = Configuration().darkModeOffMainBGColor;
    ASSERT_TRUE(FramesUntil([] { return GameDataManager::IsDarkMode(); }));
    EXPECT_EQ(PlayerSettings::GetColorSchemeChoice(), ColorSchemeChoice::System);
    Game().Frames(1);
    EXPECT_EQ(MainMenuBackground(), Configuration().darkModeOnMainBGColor) << "the main menu is up and dark at once";

    desktop.Change(DesktopColorScheme::Light);
    Game().Frames(1);
    EXPECT_FALSE(GameDataManager::IsDarkMode());
    EXPECT_EQ(MainMenuBackground(), light);
    desktop.Change(DesktopColorScheme::NoPreference);
    Game().Frames(1);
    EXPECT_FALSE(GameDataManager::IsDarkMode()) << "no preference is light";
}

TEST_F(ColorSchemeTest, ChoosingWithTheSwitchOrTheButtonsIsTheirChoiceUntilTheyChooseSystemAgain) {
    platform::FixedDesktopAppearance desktop(DesktopColorScheme::Dark);
    StartWith(desktop);
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    // The mark shows the choice, not its outcome: System is marked while dark mode is on.
    EXPECT_EQ(SchemeFace("ButtonSystem"), Settings()._colorSchemeChosenColor);
    EXPECT_EQ(TextOf("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode/TextBottom"), "Dark Mode On");

    // The switch keeps its meaning: off is light, and the player's own choice.
    ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode"));
    EXPECT_FALSE(GameDataManager::IsDarkMode());
    EXPECT_EQ(PlayerSettings::GetColorSchemeChoice(), ColorSchemeChoice::Light);
    EXPECT_EQ(SchemeFace("ButtonLight"), Settings()._colorSchemeChosenColor);
    EXPECT_EQ(SchemeFace("ButtonSystem"), Settings()._colorSchemeOtherColor);
    // The desktop has been Dark since the start, so this reports again a value that disagrees with
    // the player's Light.
    desktop.Change(DesktopColorScheme::Dark);
    Game().Frames(2);
    EXPECT_FALSE(GameDataManager::IsDarkMode()) << "the desktop no longer decides";

    ASSERT_TRUE(Game().Tap(std::string(kSchemes) + "/ButtonDark"));
    EXPECT_TRUE(GameDataManager::IsDarkMode());
    EXPECT_EQ(TextOf("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode/TextBottom"), "Dark Mode On");
    desktop.Change(DesktopColorScheme::Light);
    Game().Frames(2);
    EXPECT_TRUE(GameDataManager::IsDarkMode());

    // The desktop's last report was Light, made while the player's Dark overruled it. Choosing
    // System brings it into force without a frame in between.
    ASSERT_TRUE(Game().Tap(std::string(kSchemes) + "/ButtonSystem"));
    EXPECT_FALSE(GameDataManager::IsDarkMode()) << "the desktop's light, at once";
    EXPECT_EQ(TextOf("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode/TextBottom"), "Dark Mode Off");
    desktop.Change(DesktopColorScheme::Dark);
    Game().Frames(1);
    EXPECT_TRUE(GameDataManager::IsDarkMode());
    EXPECT_EQ(TextOf("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonDarkMode/TextBottom"), "Dark Mode On");

    // The choice is kept for the next start.
    ASSERT_TRUE(Game().Tap(std::string(kSchemes) + "/ButtonLight"));
    // The shared pointer keeps the store alive while the first game is replaced.
    auto store = Game().SharedStore();
    // A Dark desktop disagrees with the saved Light, so a lost choice would show as dark mode.
    platform::FixedDesktopAppearance darkDesktop(DesktopColorScheme::Dark);
    StartWith(darkDesktop, store);
    Game().Frames(3);
    EXPECT_EQ(PlayerSettings::GetColorSchemeChoice(), ColorSchemeChoice::Light);
    EXPECT_FALSE(GameDataManager::IsDarkMode());
}

TEST_F(ColorSchemeTest, ARecordWithDarkModeOnAndNoChoiceStoredKeepsItsDarkMode) {
    auto store = std::make_shared<platform::MemoryPreferencesStore>();
    {
        platform::FixedDesktopAppearance none;
        StartWith(none, store);
        // Turns dark mode on without recording a choice, which the missing key below confirms.
        GameDataManager::SetDarkMode(true);
    }
    ASSERT_FALSE(store->HasKey("colorScheme"));
    platform::FixedDesktopAppearance lightDesktop(DesktopColorScheme::Light);
    StartWith(lightDesktop, store);
    Game().Frames(3);
    // Dark can come from the stored dark mode alone, since the desktop says Light.
    EXPECT_EQ(PlayerSettings::GetColorSchemeChoice(), ColorSchemeChoice::Dark);
    EXPECT_TRUE(GameDataManager::IsDarkMode());
}

// The real service on a private session bus, with a stand-in portal that changes its mind while
// the game runs.
TEST_F(ColorSchemeTest, DarkModeFollowsTheDesktopPortalWhileTheGameRuns) {
    // Keeps GSettings in memory, away from the user's real settings. Set first, so that what is
    // started below finds it.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // Destroyed in reverse order: the desktop service goes first, then the portal, and the bus
    // they talk over last.
    PrivateSessionBus bus;
    if (!bus.IsUp()) {
        GTEST_SKIP() << "dbus-daemon could not start a private session bus (Debian's dbus-daemon package)";
    }
    // In this test 1 turns dark mode on and 2 turns it off.
    StandInPortal portal(1);
    ASSERT_TRUE(portal.IsServing());
    platform::PortalDesktopAppearance desktop;
    StartWith(desktop);
    const engine::Color light = Configuration().darkModeOffMainBGColor;
    ASSERT_TRUE(FramesUntil([] { return GameDataManager::IsDarkMode(); }));
    EXPECT_EQ(MainMenuBackground(), Configuration().darkModeOnMainBGColor);

    // Changed until heard: a change made before the game listens for changes is not one it can see.
    ASSERT_TRUE(FramesUntil([&] {
        portal.Change(2);
        return !GameDataManager::IsDarkMode();
    }));
    EXPECT_EQ(MainMenuBackground(), light);
    ASSERT_TRUE(FramesUntil([&] {
        portal.Change(1);
        return GameDataManager::IsDarkMode();
    }));
    Stop(); // the game goes before the desktop service it listens to
}

} // namespace
} // namespace zelvoria::testing
