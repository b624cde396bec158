/*
 * Runs the loader of the configuration file against real GameConfiguration and GameManager
 * components and checks what it sets, what it leaves alone and what it refuses. The fixture puts
 * both components on one object in a headless runtime, with preferences kept in memory. Load
 * writes a text to a temporary file, runs the loader on it and turns a ContentError into its
 * message, so a test compares plain strings. One test reads the project's own content folder
 * instead, including the ad unit ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "platform/clock/ManualClock.h"
#include "platform/headless/FixedFrameClock.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "scene/ConfigurationContent.h"
#include "scene/content/ContentError.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ConfigurationContent : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the store starts out fresh, but
    // GameDataManager is reached through static calls and has to be reset and pointed at this
    // fixture's store and clock here.
    void SetUp() override {
        zelvoria::GameDataManager::ResetInMemoryState();
        zelvoria::GameDataManager::Configure(store, wallClock);
        runtime = std::make_unique<engine::Runtime>(renderer, input, clock);
        auto* object = engine::GameObject::Create("Holder");
        configuration = object->AddComponent<zelvoria::GameConfiguration>();
        manager = object->AddComponent<zelvoria::GameManager>();
    }
    // The runtime goes first, while the store and clock are still attached; Detach then ends the
    // static manager's use of members that are about to be destroyed.
    void TearDown() override {
        runtime.reset();
        zelvoria::GameDataManager::Detach();
    }

    // Loads `text` as content/configuration.json; the error message, or empty when it loaded.
    std::string Load(const std::string& text) {
        const fs::path file = folder / "configuration.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file) << text;
        try {
            zelvoria::LoadConfigurationContent(file, *configuration, *manager);
        } catch (const zelvoria::ContentError& error) {
            // The text is copied into the returned string before the exception object goes away.
            // Other exception types are not caught here and fail the test.
            return error.what();
        }
        return {};
    }

    testing_support::TempFolder temp;
    // Members are initialized in the order they are declared, so temp has to stay above this line.
    const fs::path folder = temp.Path();
    platform::MemoryPreferencesStore store;
    platform::ManualClock wallClock;
    platform::NullRenderer renderer;
    platform::ScriptedInput input;
    platform::FixedFrameClock clock;
    std::unique_ptr<engine::Runtime> runtime;
    // Both pointers are set in SetUp and only borrowed: the fixture never deletes the components.
    zelvoria::GameConfiguration* configuration = nullptr;
    zelvoria::GameManager* manager = nullptr;
};

TEST_F(ConfigurationContent, TheShippedFileLoadsAndSetsTheDesignersValues) {
    zelvoria::LoadConfigurationContent(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "configuration.json", *configuration,
                                       *manager);
    EXPECT_FLOAT_EQ(configuration->maxTime, 15.0f);
    EXPECT_EQ(configuration->findOddSucceedSounds.size(), 3u);
    EXPECT_EQ(configuration->failedToLoadAdMessage, "Check internet connection, Ad can not be loaded!");
    EXPECT_EQ(manager->_showInterstitialAdAfterGamePlayedXTimesPeriod, 10);
    EXPECT_EQ(manager->_gameVersion, ZELVORIA_VERSION) << "the version is the project's, not the content's";
    // The ids come back keyed by name; at() throws for a missing key, which fails the test rather
    // than adding an empty entry.
    const auto ids = zelvoria::LoadAdUnitIds(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "ads.json");
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(ids.at("TEST_Zelvoria_Android_Rewarded"), "ca-app-pub-3940256099942544/5224354917");
}

TEST_F(ConfigurationContent, UnsetValuesKeepTheirDefaults) {
    // The empty gameManager object is needed, since a file without one is refused (see
    // MissingGameManager below). The whole number 12 is accepted for a float field.
    EXPECT_EQ(Load(R"({"gameManager": {}, "gameConfiguration": {"maxTime": 12}})"), "");
    EXPECT_FLOAT_EQ(configuration->maxTime, 12.0f);
    EXPECT_FLOAT_EQ(configuration->progressInDangerTime, 3.0f);
    EXPECT_EQ(configuration->showTargetToFindDiamondPrice, 25);
    EXPECT_EQ(configuration->correctAnswerSequenceForStarReward, 10);
    EXPECT_TRUE(configuration->dontPlacePuzzleOddObjectAtSameIndexAtNextGame);
    EXPECT_EQ(manager->_showInterstitialAdAfterGamePlayedXTimesInitialValue, 5);
}

struct Malformed {
    const char* name;
    const char* text;
    const char* expected; // a part of the message
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in Test a second time.
class ConfigurationContentRefuses : public ConfigurationContent, public ::testing::WithParamInterface<Malformed> {};

TEST_P(ConfigurationContentRefuses, NamingTheFileThePlaceAndWhatWasExpected) {
    const std::string message = Load(GetParam().text);
    // A text that loads gives an empty message, where rfind returns npos, so a row that is wrongly
    // accepted fails here. The path expected is the content path, although Load writes to the
    // temporary folder.
    EXPECT_EQ(message.rfind("content/configuration.json", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationContentRefuses,
    ::testing::Values(
        Malformed{"MisspelledField", R"({"gameManager": {}, "gameConfiguration": {"maxTme": 12}})", "maxTme"},
        Malformed{"TextForANumber", R"({"gameManager": {}, "gameConfiguration": {"maxTime": "long"}})", "maxTime"},
        Malformed{"ZeroTime", R"({"gameManager": {}, "gameConfiguration": {"maxTime": 0}})", "maxTime"},
        Malformed{"ColourWithThreeChannels",
                  R"({"gameManager": {}, "gameConfiguration": {"progressInDangerColor": [2, 0, 0]}})",
                  "progressInDangerColor"},
        Malformed{"TextForAList", R"({"gameManager": {}, "gameConfiguration": {"findOddSucceedSounds": "ding"}})",
                  "findOddSucceedSounds"},
        Malformed{"ZeroInterstitialPeriod", R"({"gameManager": {"_showInterstitialAdAfterGamePlayedXTimesPeriod": 0},
                                     "gameConfiguration": {}})",
                  "_showInterstitialAdAfterGamePlayedXTimesPeriod"},
        Malformed{"MissingGameManager", R"({"gameConfiguration": {}})", "gameManager"},
        Malformed{"UnknownTopLevelMember", R"({"gameManager": {}, "gameConfiguration": {}, "extra": 1})", "extra"},
        Malformed{"CutShort", R"({"gameManager": {}, )", "line"}),
    [](const ::testing::TestParamInfo<Malformed>& row) { return testing_support::CaseName(row.param.name); });

} // namespace
