/*
 * Plays the settings screen through taps and the back key and checks what the player would notice:
 * labels, colours, icons and sounds, together with the state kept behind them. Each test starts
 * with Open(), which comes in from the main menu and clears the sound record, so later counts
 * cover the test's own taps. Where a setting has to last, the test keeps the shared store,
 * restarts the game on it and looks again. The volume tests divide what each audio source is given
 * by its entry's own volume, so they hold whatever the single sounds are set to.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "data/PlayModesData.h"
#include "menus/GameSettingsMenu.h"
#include "platform/audio/IAudioSource.h"
#include "scene/ui/MenuLayout.h"
#include "shell/GameConfiguration.h"

namespace zelvoria::testing {
namespace {

// The switches, the back button, the hint and both volume rows hang below this group. The consent
// panel lies directly under Canvas, so it can be shown while the group is hidden.
constexpr const char* kGroup = "Canvas/GameSettingsMenu/ButtonIconGroup";

// With a name alone this is the path to tap; a part goes below it and may hold slashes itself.
// Switch("ButtonSound", "Background/Icon") ends in "ButtonIconGroup/ButtonSound/Background/Icon".
std::string Switch(const char* name, const char* part = nullptr) {
    std::string path = std::string(kGroup) + "/" + name;
    return part != nullptr ? path + "/" + part : path;
}

class GameSettingsMenuTest : public MenuTest {
protected:
    // Needs the main menu to be active. A failed ASSERT leaves only this helper, not the test that
    // called it. The sounds are cleared last, or the tap that leads here could be counted by the
    // test.
    void Open() {
        ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
        ASSERT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
        Game().Frames(1);
        ClearSounds();
    }
    // The tests read the expected colours and icons from the screen's own fields, so a new palette
    // needs no change here.
    [[nodiscard]] GameSettingsMenu& Settings() { return *Screen<GameSettingsMenu>(GameCanvasType::GameSettingsMenu); }
    // Null when the path names no object. Several callers dereference the result at once, so their
    // paths must exist in the scene.
    [[nodiscard]] engine::Image* ImageAt(const std::string& path) {
        engine::GameObject* object = Game().Find(path);
        return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
    }
    // The screen need not be the active one: the dark mode test reads the main menu's background
    // while the settings are open.
    [[nodiscard]] engine::Color BackgroundOf(const char* screen) {
        return ImageAt(std::string("Canvas/") + screen + "/Background")->color;
    }
};

TEST_F(GameSettingsMenuTest, TurningSoundOffIsSilentShowsTheOffStateAndSurvivesARestart) {
    Open();
    ASSERT_EQ(TextOf(Switch("ButtonSound", "TextBottom")), "Sound On");
    ASSERT_TRUE(Game().Tap(Switch("ButtonSound")));
    // The mute is in force before the click would start, so the tap that turns sound off makes
    // none.
    EXPECT_EQ(Started("button_click"), 0);
    EXPECT_EQ(TextOf(Switch("ButtonSound", "TextBottom")), "Sound Off");
    EXPECT_EQ(ImageAt(Switch("ButtonSound", "Background"))->color, Settings()._soundOffColor);
    EXPECT_EQ(ImageAt(Switch("ButtonSound", "Background/Icon"))->sprite, Settings()._soundOffIcon);
    EXPECT_TRUE(GameDataManager::IsSoundMuted());

    // The store is held across the restart and handed to the new game, which finds the saved mute
    // in it.
    auto store = Game().SharedStore();
    Restart(HarnessOptions{.store = store});
    Open();
    EXPECT_TRUE(GameDataManager::IsSoundMuted());
    EXPECT_EQ(TextOf(Switch("ButtonSound", "TextBottom")), "Sound Off");
    // Effects stay silent after the restart too.
    ASSERT_TRUE(Game().Tap(Switch("ButtonPrivacyPolicy")));
    EXPECT_EQ(Started("button_click"), 0);
}

TEST_F(GameSettingsMenuTest, RelaxedModeIsOffUntilTurnedOnAndStaysOnAfterARestart) {
    Open();
    EXPECT_EQ(TextOf(Switch("ButtonRelaxedMode", "Caption")), "Relaxed Mode Off");
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    ASSERT_TRUE(Game().Tap(Switch("ButtonRelaxedMode")));
    EXPECT_EQ(TextOf(Switch("ButtonRelaxedMode", "Caption")), "Relaxed Mode On");
    EXPECT_TRUE(PlayModesData::IsRelaxed());
    EXPECT_EQ(Started("button_click"), 1);

    auto store = Game().SharedStore();
    Restart(HarnessOptions{.store = store});
    Open();
    EXPECT_TRUE(PlayModesData::IsRelaxed());
    EXPECT_EQ(TextOf(Switch("ButtonRelaxedMode", "Caption")), "Relaxed Mode On");
    // One tap must turn the mode off again: the switch flips the restored state and does not start
    // over from off.
    ASSERT_TRUE(Game().Tap(Switch("ButtonRelaxedMode")));
    EXPECT_FALSE(PlayModesData::IsRelaxed());
}

TEST_F(GameSettingsMenuTest, TurningSoundOnAgainIsHeard) {
    Open();
    ASSERT_TRUE(Game().Tap(Switch("ButtonSound")));
    ASSERT_TRUE(Game().Tap(Switch("ButtonSound")));
    // Two taps, one click: the first mutes and is silent, the second unmutes and is heard.
    EXPECT_EQ(Started("button_click"), 1);
    EXPECT_EQ(TextOf(Switch("ButtonSound", "TextBottom")), "Sound On");
    EXPECT_EQ(ImageAt(Switch("ButtonSound", "Background"))->color, Settings()._soundOnColor);
    EXPECT_FALSE(GameDataManager::IsSoundMuted());
}

TEST_F(GameSettingsMenuTest, MusicAndDarkModeSwitchesShowAndStoreTheirState) {
    Open();
    ASSERT_TRUE(Game().Tap(Switch("ButtonMusic")));
    EXPECT_EQ(TextOf(Switch("ButtonMusic", "TextBottom")), "Music Off");
    EXPECT_EQ(ImageAt(Switch("ButtonMusic", "Background/Icon"))->sprite, Settings()._musicOffIcon);
    EXPECT_TRUE(GameDataManager::IsMusicMuted());
    // The click of the music switch is heard either way.
    EXPECT_EQ(Started("button_click"), 1);
    ASSERT_TRUE(Game().Tap(Switch("ButtonDarkMode")));
    EXPECT_EQ(TextOf(Switch("ButtonDarkMode", "TextBottom")), "Dark Mode On");
    EXPECT_EQ(ImageAt(Switch("ButtonDarkMode", "Background"))->color, Settings()._darkModeOnColor);
    EXPECT_TRUE(GameDataManager::IsDarkMode());
    // Dark mode was switched in between, so this also shows that the music switch kept its own
    // state.
    ASSERT_TRUE(Game().Tap(Switch("ButtonMusic")));
    EXPECT_EQ(TextOf(Switch("ButtonMusic", "TextBottom")), "Music On");
    EXPECT_FALSE(GameDataManager::IsMusicMuted());
}

TEST_F(GameSettingsMenuTest, DarkModeRecoloursThisScreenAtOnceAndTheMainMenuBeforeItIsShownAgain) {
    Open();
    const engine::Color dark = Configuration().darkModeOnMainBGColor;
    const engine::Color light = Configuration().darkModeOffMainBGColor;
    // The test rests on a light start. From a dark one the first tap would lead to light and turn
    // every later expectation round.
    ASSERT_EQ(BackgroundOf("GameSettingsMenu"), light);
    ASSERT_TRUE(Game().Tap(Switch("ButtonDarkMode")));
    EXPECT_EQ(BackgroundOf("GameSettingsMenu"), dark);
    // The main menu is not active yet but already has its new colour, so it never comes back with
    // a light frame first.
    EXPECT_EQ(BackgroundOf("MainMenu"), dark);
    // Labels that stand on the background follow the scheme as well.
    engine::GameObject* hint = Game().Find(Switch("Hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::Text>()->color, ui::theme::kMutedDark);
    ASSERT_TRUE(Game().Tap(Switch("ButtonBack")));
    ASSERT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(BackgroundOf("MainMenu"), dark);
    // And back.
    ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
    ASSERT_TRUE(Game().Tap(Switch("ButtonDarkMode")));
    EXPECT_EQ(BackgroundOf("GameSettingsMenu"), light);
    EXPECT_EQ(BackgroundOf("MainMenu"), light);
}

// ZELVORIA_VERSION has to be a string literal, because the compiler joins it to "Version " to make
// one expected text.
TEST_F(GameSettingsMenuTest, TheVersionLineNamesTheGamesVersion) {
    Open();
    // The project's version, the one the package, the manual page and `zelvoria --version` give.
    EXPECT_EQ(TextOf("Canvas/GameSettingsMenu/TextVersion"), "Version " ZELVORIA_VERSION);
}

TEST_F(GameSettingsMenuTest, ThePrivacyPolicyOpensOnlyAfterConsentAndEitherAnswerBringsTheButtonsBack) {
    Open();
    ASSERT_TRUE(Game().Tap(Switch("ButtonPrivacyPolicy")));
    EXPECT_FALSE(Game().IsShown(kGroup));
    ASSERT_TRUE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_EQ(TextOf("Canvas/PanelConsentForOpenUrl/Card/TextUrlDescription"), "Privacy Policy Web Page");
    EXPECT_TRUE(Game().Browser().openedUrls.empty());

    ASSERT_TRUE(Game().Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonClose"));
    EXPECT_TRUE(Game().IsShown(kGroup));
    EXPECT_FALSE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_TRUE(Game().Browser().openedUrls.empty());

    ASSERT_TRUE(Game().Tap(Switch("ButtonPrivacyPolicy")));
    ASSERT_TRUE(Game().Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonOpen"));
    EXPECT_TRUE(Game().IsShown(kGroup));
    // Asserted before the element is read, since indexing an empty vector is undefined. A count of
    // one also shows that the request closed earlier did not open the page late.
    ASSERT_EQ(Game().Browser().openedUrls.size(), 1u);
    EXPECT_EQ(Game().Browser().openedUrls[0], "https://" + Configuration().privacyPolicyUrl);
}

TEST_F(GameSettingsMenuTest, TheBackKeyClosesTheConsentPanelBeforeItLeaves) {
    Open();
    ASSERT_TRUE(Game().Tap(Switch("ButtonPrivacyPolicy")));
    ClearSounds();
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::GameSettingsMenu);
    EXPECT_FALSE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_TRUE(Game().IsShown(kGroup));
    // The first press is used up by the panel and makes no back sound; the second leaves the
    // screen and makes one.
    EXPECT_EQ(Started("button_back"), 0);
    Game().Back();
    EXPECT_EQ(Game().ActiveType(), GameCanvasType::MainMenu);
    EXPECT_EQ(Started("button_back"), 1);
    // The main menu comes back as it was: its music is not started again.
    EXPECT_EQ(Started("music_menu_1"), 0);
}

// What each source of a table is given, over its entry's own volume (which the scene sets).
std::vector<float> GivenOverOwn(const std::vector<Sound>& table) {
    std::vector<float> ratios;
    for (const Sound& entry : table) {
        // Entries without a source have nothing to measure, and an own volume of zero would be
        // divided by. An entry of 0.5 whose source is given 0.35 yields 0.7, the slider's share.
        if (entry.source != nullptr && entry.volume > 0) {
            ratios.push_back(entry.source->Volume() / entry.volume);
        }
    }
    return ratios;
}

// all_of is true for an empty range, so without the first check a table with no measurable source
// would pass. The tolerance absorbs the rounding of multiplying by a volume and dividing by it
// again.
MATCHER_P(AllNear, expected, "") {
    return !arg.empty() && std::all_of(arg.begin(), arg.end(), [&](float v) { return std::abs(v - expected) < 1e-5f; });
}

TEST_F(GameSettingsMenuTest, TheVolumeSlidersScaleWhatTheAudioDeviceIsGivenAndSurviveARestart) {
    Open();
    const std::string sound = std::string(kGroup) + "/SoundVolume";
    const std::string music = std::string(kGroup) + "/MusicVolume";
    EXPECT_EQ(TextOf(sound + "/TextValue"), "100 %");
    EXPECT_EQ(TextOf(music + "/TextValue"), "100 %");
    ASSERT_THAT(GivenOverOwn(AudioManager::instance->sounds), AllNear(1.0f));

    // Each tap takes off ten points: 100, 90, 80, 70.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(Game().Tap(sound + "/ButtonVolumeDown"));
    }
    EXPECT_EQ(TextOf(sound + "/TextValue"), "70 %");
    // Each step is heard at the volume it set.
    EXPECT_EQ(Started("button_click"), 3);
    // The middle of the bar is half volume.
    ASSERT_TRUE(Game().Tap(music + "/Bar"));
    EXPECT_EQ(TextOf(music + "/TextValue"), "50 %");
    // Sounds and music are scaled apart: moving one slider leaves the other table at its own
    // share.
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->sounds), AllNear(0.7f));
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->backgroundMusics), AllNear(0.5f));
    // The store holds the percentage as text, not the factor of 0.7 that the sources are given.
    EXPECT_EQ(Game().Store().GetString("soundVolume"), "70");
    EXPECT_EQ(Game().Store().GetString("musicVolume"), "50");
    ASSERT_TRUE(Game().Tap(music + "/ButtonVolumeUp"));
    ASSERT_TRUE(Game().Tap(music + "/ButtonVolumeUp"));
    EXPECT_EQ(TextOf(music + "/TextValue"), "70 %");

    // The mute switch silences without touching the volume, and unmuting is heard at it.
    ASSERT_TRUE(Game().Tap(Switch("ButtonSound")));
    EXPECT_TRUE(GameDataManager::IsSoundMuted());
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->sounds), AllNear(0.7f));
    ClearSounds();
    // This step goes from 70 to 80 although the sound is muted, which is why 0.8 and "80 %" are
    // expected after the restart.
    ASSERT_TRUE(Game().Tap(sound + "/ButtonVolumeUp"));
    EXPECT_EQ(Started("button_click"), 0) << "a muted sound stays muted when its volume moves";
    EXPECT_EQ(TextOf(Switch("ButtonSound", "TextBottom")), "Sound Off");
    ASSERT_TRUE(Game().Tap(Switch("ButtonSound")));
    EXPECT_EQ(Started("button_click"), 1);

    auto store = Game().SharedStore();
    Restart(HarnessOptions{.store = store});
    // The sources are given the stored volumes from the start, before the settings are opened.
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->sounds), AllNear(0.8f));
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->backgroundMusics), AllNear(0.7f));
    Open();
    EXPECT_EQ(TextOf(sound + "/TextValue"), "80 %");
    EXPECT_EQ(TextOf(music + "/TextValue"), "70 %");
}

TEST_F(GameSettingsMenuTest, TheVolumeStepsStopAtBothEnds) {
    Open();
    const std::string music = std::string(kGroup) + "/MusicVolume";
    ASSERT_TRUE(Game().Tap(music + "/ButtonVolumeUp"));
    EXPECT_EQ(TextOf(music + "/TextValue"), "100 %");
    EXPECT_FALSE(Game().Store().HasKey("musicVolume")) << "nothing changed, nothing written";
    // Ten steps lead from 100 to 0; the last two must change nothing, though the button still
    // takes the tap.
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(Game().Tap(music + "/ButtonVolumeDown"));
    }
    EXPECT_EQ(TextOf(music + "/TextValue"), "0 %");
    EXPECT_THAT(GivenOverOwn(AudioManager::instance->backgroundMusics), AllNear(0.0f));
    // Zero is written like any other value, so chosen silence differs from a missing key, which
    // means 100.
    EXPECT_EQ(Game().Store().GetString("musicVolume"), "0");
}

} // namespace
} // namespace zelvoria::testing
