#include "scene/ConfigurationContent.h"

#include <array>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "ads/GoogleMobileAdsIds.h"
#include "scene/content/ContentError.h"
#include "scene/content/ContentNode.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::string ReadFile(const std::filesystem::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(label + ": cannot be read (expected the file at " + file.string() + ")");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LabelOf(const std::filesystem::path& file) { return "content/" + file.filename().string(); }

engine::Color ToColor(const RgbaColor& c) { return {c[0], c[1], c[2], c[3]}; }

std::vector<std::string> SoundList(const ContentNode& node) {
    std::vector<std::string> names;
    for (const ContentNode& item : node.Items("an array of sound names")) {
        names.push_back(item.AsText("a sound name (empty for none)"));
    }
    return names;
}

// One table of every field the file may set, so a misspelt name is refused instead of ignored.
struct Field {
    std::string_view name;
    std::function<void(const ContentNode&)> read;
};

void ReadFields(const ContentNode& section, const std::vector<Field>& fields) {
    section.ExpectObject("an object of configuration values");
    for (const auto& [name, value] : section.Members("an object of configuration values")) {
        bool known = false;
        for (const Field& field : fields) {
            if (field.name == name) {
                field.read(value);
                known = true;
                break;
            }
        }
        if (!known) {
            value.Fail("unknown field '" + name + "'");
        }
    }
}

Field Text(std::string_view name, std::string& target) {
    return {name, [&target](const ContentNode& n) { target = n.AsText("text"); }};
}
Field Sound(std::string_view name, std::string& target) {
    return {name, [&target](const ContentNode& n) { target = n.AsText("a sound name (empty for none)"); }};
}
Field Sounds(std::string_view name, std::vector<std::string>& target) {
    return {name, [&target](const ContentNode& n) { target = SoundList(n); }};
}
Field Colour(std::string_view name, engine::Color& target) {
    return {name, [&target](const ContentNode& n) { target = ToColor(n.AsColor()); }};
}
Field Flag(std::string_view name, bool& target) {
    return {name, [&target](const ContentNode& n) { target = n.AsFlag(); }};
}
Field Seconds(std::string_view name, float& target) {
    return {name, [&target](const ContentNode& n) {
                target = static_cast<float>(n.AsNumber(0.0, 1e6, "a number of seconds, 0 or more"));
            }};
}
Field Count(std::string_view name, std::int32_t& target, std::int32_t min) {
    return {name, [&target, min](const ContentNode& n) {
                target = n.AsInteger(min, kIntMax, "a whole number, " + std::to_string(min) + " or more");
            }};
}

void ReadGameConfiguration(const ContentNode& section, GameConfiguration& c) {
    ReadFields(
        section,
        {
            Text("websiteUrl", c.websiteUrl),
            Text("urlDescriptionForWebsiteUrl", c.urlDescriptionForWebsiteUrl),
            Text("privacyPolicyUrl", c.privacyPolicyUrl),
            Text("urlDescriptionForPolicyUrl", c.urlDescriptionForPolicyUrl),
            Text("shareLevelUrl", c.shareLevelUrl),
            Text("shareLevelSubject", c.shareLevelSubject),
            Text("shareLevelText", c.shareLevelText),
            Text("failedToLoadAdMessage", c.failedToLoadAdMessage),
            Sounds("mainBackgroundMusicPlaylist", c.mainBackgroundMusicPlaylist),
            Sounds("gameBackgroundMusicPlaylist", c.gameBackgroundMusicPlaylist),
            Sounds("findOddSucceedSounds", c.findOddSucceedSounds),
            Sounds("findOddFailedSounds", c.findOddFailedSounds),
            Sound("oneLifeGoneSound", c.oneLifeGoneSound),
            Sound("timeSingleTickSound", c.timeSingleTickSound),
            Sound("timeTickSound", c.timeTickSound),
            Sound("countDownSound", c.countDownSound),
            Sound("timeIsUpSound", c.timeIsUpSound),
            Sound("nextLevelBeginsSound", c.nextLevelBeginsSound),
            Sound("hearbeatSound", c.hearbeatSound),
            Sound("gameOverSound", c.gameOverSound),
            Sound("snooringSound", c.snooringSound),
            Sound("fireSound", c.fireSound),
            Sound("collisionSound", c.collisionSound),
            Sound("allLevelsCompletedSound", c.allLevelsCompletedSound),
            Sound("notEnoughDiamondSound", c.notEnoughDiamondSound),
            Sound("notEnoughStarSound", c.notEnoughStarSound),
            Sound("rewardEarnedSound", c.rewardEarnedSound),
            Sound("buttonClickedSound", c.buttonClickedSound),
            Sound("buttonBackClickedSound", c.buttonBackClickedSound),
            Colour("darkModeOnMainBGColor", c.darkModeOnMainBGColor),
            Colour("darkModeOffMainBGColor", c.darkModeOffMainBGColor),
            Colour("darkModeOnGameBGColor", c.darkModeOnGameBGColor),
            Colour("darkModeOnPuzzleObjectsGridColor", c.darkModeOnPuzzleObjectsGridColor),
            Colour("darkModeOffPuzzleObjectsGridColor", c.darkModeOffPuzzleObjectsGridColor),
            Flag("applyBlinkEffectForTextTimeLeft", c.applyBlinkEffectForTextTimeLeft),
            Flag("panelTimeBarVertical", c.panelTimeBarVertical),
            Colour("darkModeOffImageTimeBarBGColor", c.darkModeOffImageTimeBarBGColor),
            Colour("darkModeOnImageTimeBarBGColor", c.darkModeOnImageTimeBarBGColor),
            Colour("darkModeOffImageTimeBarFillColor", c.darkModeOffImageTimeBarFillColor),
            Colour("darkModeOnImageTimeBarFillColor", c.darkModeOnImageTimeBarFillColor),
            Flag("useProgressInDangerColor", c.useProgressInDangerColor),
            Flag("playCountDownMusic", c.playCountDownMusic),
            Seconds("progressInDangerTime", c.progressInDangerTime),
            Colour("progressInDangerColor", c.progressInDangerColor),
            Flag("animatePuzzleObjectsOnBegin", c.animatePuzzleObjectsOnBegin),
            Seconds("animatePuzzleObjectsOnBeginTransitionDuration", c.animatePuzzleObjectsOnBeginTransitionDuration),
            Seconds("maxTime", c.maxTime),
            Count("showTargetToFindDiamondPrice", c.showTargetToFindDiamondPrice, 0),
            Count("correctAnswerSequenceForStarReward", c.correctAnswerSequenceForStarReward, 1),
            Count("starRewardForCorrectAnswerSequence", c.starRewardForCorrectAnswerSequence, 0),
            Count("continueLevelStarPrice", c.continueLevelStarPrice, 0),
            Flag("dontPlacePuzzleOddObjectAtSameIndexAtNextGame", c.dontPlacePuzzleOddObjectAtSameIndexAtNextGame),
        });
    if (c.maxTime <= 0.0f) {
        section.Fail("maxTime: must be more than 0 seconds");
    }
}

void ReadGameManager(const ContentNode& section, GameManager& m) {
    ReadFields(section,
               {
                   Text("_gameVersion", m._gameVersion),
                   Count("_showInterstitialAdAfterGamePlayedXTimesInitialValue",
                         m._showInterstitialAdAfterGamePlayedXTimesInitialValue, 1),
                   Count("_showInterstitialAdAfterGamePlayedXTimesPeriod",
                         m._showInterstitialAdAfterGamePlayedXTimesPeriod, 1),
                   Count("_removeAdsFor24HoursRequiredWatchCount", m._removeAdsFor24HoursRequiredWatchCount, 1),
                   Seconds("_removeAdsFor24HoursBlockingDuration4NextAdWatch",
                           m._removeAdsFor24HoursBlockingDuration4NextAdWatch),
                   {"_removeAdsFor24HoursTotalGainedDuration",
                    [&m](const ContentNode& n) {
                        m._removeAdsFor24HoursTotalGainedDuration =
                            static_cast<float>(n.AsNumber(0.0, 1e7, "a number of minutes, 0 or more"));
                    }},
                   Seconds("_panelDisplayMessageWindowShowDuration", m._panelDisplayMessageWindowShowDuration),
               });
}

} // namespace

void LoadConfigurationContent(const std::filesystem::path& file, GameConfiguration& configuration,
                              GameManager& gameManager) {
    const std::string label = LabelOf(file);
    const std::string text = ReadFile(file, label);
    const ContentNode::Json document = ContentNode::ParseDocument(text, label);
    const ContentNode root(document, "", label);
    root.ExpectObject("an object with gameManager and gameConfiguration");
    root.RejectUnknownFields({"gameManager", "gameConfiguration"});
    ReadGameManager(root.Require("gameManager", "an object of the game manager's values"), gameManager);
    ReadGameConfiguration(root.Require("gameConfiguration", "an object of configuration values"), configuration);
}

std::map<std::string, std::string> LoadAdUnitIds(const std::filesystem::path& file) {
    const std::string label = LabelOf(file);
    const std::string text = ReadFile(file, label);
    const ContentNode::Json document = ContentNode::ParseDocument(text, label);
    const ContentNode root(document, "", label);
    root.ExpectObject("an object of ad unit ids");
    std::map<std::string, std::string> ids;
    for (std::string_view field : GoogleMobileAdsIds::kFieldNames) {
        ids[std::string(field)] = root.Require(field, "an ad unit id").AsNonEmptyText("an ad unit id");
    }
    for (const auto& [name, value] : root.Members("an object of ad unit ids")) {
        if (ids.find(name) == ids.end()) {
            value.Fail("unknown ad unit id field '" + name + "'");
        }
    }
    return ids;
}

} // namespace zelvoria
