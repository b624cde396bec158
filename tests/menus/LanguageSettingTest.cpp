// Settings → Language as a player uses it: the arrows step through System and the languages, each
// screen speaks the chosen one at its next frame (its composed lines too), the choice is kept, and
// System brings the desktop's language back.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "MenuTest.h"
#include "data/PlayerSettings.h"
#include "engine/Translation.h"
#include "menus/PlayerStandingText.h"
#include "platform/i18n/GettextCatalogue.h"
#include "platform/paths/InstalledFiles.h"

namespace zelvoria::testing {
namespace {

constexpr const char* kLanguage = "Canvas/GameSettingsMenu/ButtonIconGroup/Language";

class LanguageSettingTest : public MenuTest {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> folder =
            platform::GettextCatalogue::LocateFolder(platform::InstalledFilesLocator::ExecutableFolder(), {},
                                                     [](const char*) { return std::optional<std::string>(); });
        ASSERT_TRUE(folder.has_value()) << "no compiled catalogue beside the test binaries";
        // A desktop in English.
        _catalogue.emplace(*folder, [](const char* name) {
            return std::string_view(name) == "LANG" ? std::optional<std::string>("C.UTF-8") : std::nullopt;
        });
        engine::SetTranslator(&*_catalogue);
        Restart(HarnessOptions{.store = _store, .languageSetting = &*_catalogue});
    }
    void TearDown() override {
        Stop();
        engine::SetTranslator(nullptr);
    }

    void OpenSettings() {
        ASSERT_TRUE(Game().Tap("Canvas/MainMenu/ButtonIconGroup/ButtonSettings"));
        Game().Frames(1);
    }
    void Step(const char* arrow, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Game().Tap(std::string(kLanguage) + "/" + arrow));
            Game().Frames(1);
        }
    }
    // What the player reads on the label.
    [[nodiscard]] std::string Shown(const std::string& path) {
        engine::GameObject* object = Game().Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return label != nullptr ? label->ShownText() : "<no label at " + path + ">";
    }

    std::shared_ptr<platform::MemoryPreferencesStore> _store = std::make_shared<platform::MemoryPreferencesStore>();
    std::optional<platform::GettextCatalogue> _catalogue;
};

TEST_F(LanguageSettingTest, ChoosingGermanShowsEveryScreenInGermanAndIsKept) {
    OpenSettings();
    EXPECT_EQ(Shown(std::string(kLanguage) + "/TextLanguage"), "System");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/Title"), "Settings");

    Step("ButtonLanguageNext", 2); // English, then Deutsch
    EXPECT_EQ(Shown(std::string(kLanguage) + "/TextLanguage"), "Deutsch");
    EXPECT_EQ(PlayerSettings::GetLanguage(), "de");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/Title"), "Einstellungen");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonSound/TextBottom"), "Ton an");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/TextVersion").rfind("Version ", 0), 0u);

    ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonBack"));
    Game().Frames(2);
    EXPECT_EQ(Shown("Canvas/MainMenu/ButtonIconGroup/ButtonPlay/Caption"), "Spielen");
    Show(GameCanvasType::GameOverMenu);
    // A line composed of words and figures when the scene was built follows as well, once shown.
    const std::string continueButton =
        "Canvas/GameOverMenu/ButtonIconGroup/Buttons/ButtonContinueWithRewardedAdsRemoved";
    Game().Find(continueButton)->SetActive(true);
    Game().Frames(1);
    EXPECT_EQ(Shown(continueButton + "/Caption"), "Weiter für 1 \u2605");

    // The choice is kept beside the record for the next start.
    Restart(HarnessOptions{.store = _store, .languageSetting = &*_catalogue});
    EXPECT_EQ(PlayerSettings::GetLanguage(), "de");
}

TEST_F(LanguageSettingTest, TheArrowsGoRoundAndSystemIsTheDesktopsLanguageAgain) {
    OpenSettings();
    Step("ButtonLanguagePrevious"); // from System back round to the last language
    EXPECT_EQ(Shown(std::string(kLanguage) + "/TextLanguage"), "Русский");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/Title"), "Настройки");
    // System is named in the language the game speaks.
    Step("ButtonLanguageNext");
    EXPECT_EQ(PlayerSettings::GetLanguage(), "system");
    EXPECT_EQ(Shown(std::string(kLanguage) + "/TextLanguage"), "System");
    EXPECT_EQ(Shown("Canvas/GameSettingsMenu/Title"), "Settings");
}

TEST_F(LanguageSettingTest, TheModesMenuAndTheEndlessBestSpeakTheChosenLanguageWithItsPluralForms) {
    OpenSettings();
    Step("ButtonLanguagePrevious"); // Russian: one, few and many forms
    ASSERT_EQ(PlayerSettings::GetLanguage(), "ru");
    ASSERT_TRUE(Game().Tap("Canvas/GameSettingsMenu/ButtonIconGroup/ButtonBack"));
    Game().Frames(1);
    Show(GameCanvasType::ModesMenu);
    // A new record: the run is still closed, its caption composed with the level it opens after.
    EXPECT_EQ(Shown("Canvas/ModesMenu/ButtonEndless/Caption"), "Без конца после уровня 10");
    EXPECT_EQ(Shown("Canvas/ModesMenu/TextEndlessNote"), "Три жизни, без конца, всё сложнее");
    EXPECT_EQ(Shown("Canvas/ModesMenu/ButtonDaily/Caption"), "Задание дня");

    struct Case {
        int boards;
        const char* ending;
    };
    for (const Case& row :
         {Case{1, "за 1 поле"}, Case{3, "за 3 поля"}, Case{11, "за 11 полей"}, Case{21, "за 21 поле"}}) {
        const std::string line = PlayerStandingText::Describe(3, 52, 900, EndlessTally{row.boards, 40});
        EXPECT_EQ(line, "Уровень 3 из 52 \u00b7 рекорд 900 \u00b7 забег 40 " + std::string(row.ending)) << row.boards;
    }
}

} // namespace
} // namespace zelvoria::testing
