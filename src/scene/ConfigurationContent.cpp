/*
 * Turns the text of the configuration and of the ad unit ids into typed values, checking each one
 * as it is read. For the configuration, each section has a table that pairs a field's name with a
 * closure writing straight into the component, and ReadFields walks what the file holds and runs
 * the matching closure. Because the closures write as they go, a refusal half-way leaves the
 * earlier fields already changed. Sound closures also note their non-empty names in one shared
 * list that goes back to the caller. The ad unit ids are stricter: every known name must be
 * present, and the finished map then serves to refuse strays.
 */
#include "scene/ConfigurationContent.h"

#include <array>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "ads/GoogleMobileAdsIds.h"
#include "scene/content/ContentError.h"
#include "scene/content/ContentLimits.h"
#include "scene/content/ContentNode.h"
#include "scene/content/LevelContent.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

// The upper bound Count passes on, so a number too large for the 32-bit target is refused instead
// of wrapping.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// Every field a section may hold is known; a few more are refused one by one as unknown.
constexpr std::size_t kFieldsLimit = 200;

// Keeps only the last part of the path: a file at some/folder/ads.json is labelled
// "content/ads.json" in messages, whichever folder it was really read from.
std::string ConfigurationFileLabel(const std::filesystem::path& file) { return "content/" + file.filename().string(); }

engine::Color ToColor(const RgbaColor& c) { return {c[0], c[1], c[2], c[3]}; }

// Reads the whole list into a local and returns it, while noting each non-empty name in `named`
// with its own place in the file. An empty entry stays in the returned list, so the other entries
// keep their positions, but it is not noted because there is no sound to look up.
std::vector<std::string> SoundList(const ContentNode& node, bool music, std::vector<ConfigurationSound>& named) {
    std::vector<std::string> names;
    for (const ContentNode& item : node.Items("an array of sound names", ContentLimits::kSoundList, "sounds")) {
        names.push_back(item.AsText("a sound name (empty for none)"));
        if (!names.back().empty()) {
            named.push_back({item.Place(), names.back(), music});
        }
    }
    return names;
}

// One table of every field the file may set, so a misspelt name is refused instead of ignored.
struct Field {
    // A view, not a copy: the text must outlive the table. The string literals the tables are
    // built from do.
    std::string_view name;
    // Holds references to the component's members and to the list of names, so a table is built,
    // used and dropped within one call and must not be kept.
    std::function<void(const ContentNode&)> read;
};

// Goes through the members the file holds, not through the table. A table entry the file leaves
// out is therefore not reported, and its target keeps the value it had before.
void ReadFields(const ContentNode& section, const std::vector<Field>& fields) {
    section.ExpectObject("an object of configuration values");
    for (const auto& [name, value] : section.Members("an object of configuration values", kFieldsLimit, "fields")) {
        bool known = false;
        for (const Field& field : fields) {
            if (field.name == name) {
                field.read(value);
                known = true;
                // The first match wins, so a second table entry with the same name would never be
                // reached. Keep the names in a table distinct.
                break;
            }
        }
        if (!known) {
            // Raised on the value and not on the section, so the message points at the misspelt
            // field itself.
            value.Fail("unknown field '" + name + "'");
        }
    }
}

Field Text(std::string_view name, std::string& target) {
    return {name, [&target](const ContentNode& n) { target = n.AsText("text"); }};
}
// Sound fields also note the names they set, so the catalogue can be asked for each.
Field Sound(std::string_view name, std::string& target, std::vector<ConfigurationSound>& named) {
    // The target is set before the name is tested: an empty text still overwrites an earlier
    // sound, and only the note for the catalogue is skipped. A single sound is noted as an effect,
    // never as music.
    return {name, [&target, &named](const ContentNode& n) {
                target = n.AsText("a sound name (empty for none)");
                if (!target.empty()) {
                    named.push_back({n.Place(), target, false});
                }
            }};
}
Field Sounds(std::string_view name, std::vector<std::string>& target, std::vector<ConfigurationSound>& named,
             bool music) {
    // `target` and `named` are references already, so capturing them by reference binds to the
    // caller's objects; `music` is a parameter that ends with this call and has to be copied.
    // SoundList finishes before the assignment, so the file's list replaces the old one whole
    // instead of adding to it, and a refused entry leaves the old list in place.
    return {name, [&target, &named, music](const ContentNode& n) { target = SoundList(n, music, named); }};
}
Field Colour(std::string_view name, engine::Color& target) {
    return {name, [&target](const ContentNode& n) { target = ToColor(n.AsColor()); }};
}
Field Flag(std::string_view name, bool& target) {
    return {name, [&target](const ContentNode& n) { target = n.AsFlag(); }};
}
Field Seconds(std::string_view name, float& target) {
    // The number is checked as a double and then narrowed. Whole seconds up to the limit of
    // 1,000,000 stay exact, since a float holds every whole number up to 16,777,216. Zero is
    // allowed here; a field that must be above zero needs a check of its own.
    return {name, [&target](const ContentNode& n) {
                target = static_cast<float>(n.AsNumber(0.0, 1e6, "a number of seconds, 0 or more"));
            }};
}
Field Count(std::string_view name, std::int32_t& target, std::int32_t min) {
    // `min` is copied because the closure runs after this function has returned. It sets both the
    // bound and the wording: with a min of 1, a 0 in the file is refused with "a whole number, 1
    // or more".
    return {name, [&target, min](const ContentNode& n) {
                target = n.AsInteger(min, kIntMax, "a whole number, " + std::to_string(min) + " or more");
            }};
}

// Each entry binds a name in the file to one member, and the two are spelt alike, odd spellings
// included, so renaming a field here also changes what the file must say. A new setting needs a
// line in this table or the file cannot set it. The two playlists are the entries noted as music.
void ReadGameConfiguration(const ContentNode& section, GameConfiguration& c, std::vector<ConfigurationSound>& named) {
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
            Sounds("mainBackgroundMusicPlaylist", c.mainBackgroundMusicPlaylist, named, true),
            Sounds("gameBackgroundMusicPlaylist", c.gameBackgroundMusicPlaylist, named, true),
            Sounds("findOddSucceedSounds", c.findOddSucceedSounds, named, false),
            Sounds("findOddFailedSounds", c.findOddFailedSounds, named, false),
            Sound("oneLifeGoneSound", c.oneLifeGoneSound, named),
            Sound("timeSingleTickSound", c.timeSingleTickSound, named),
            Sound("timeTickSound", c.timeTickSound, named),
            Sound("countDownSound", c.countDownSound, named),
            Sound("timeIsUpSound", c.timeIsUpSound, named),
            Sound("nextLevelBeginsSound", c.nextLevelBeginsSound, named),
            Sound("hearbeatSound", c.hearbeatSound, named),
            Sound("gameOverSound", c.gameOverSound, named),
            Sound("snooringSound", c.snooringSound, named),
            Sound("fireSound", c.fireSound, named),
            Sound("collisionSound", c.collisionSound, named),
            Sound("allLevelsCompletedSound", c.allLevelsCompletedSound, named),
            Sound("notEnoughDiamondSound", c.notEnoughDiamondSound, named),
            Sound("notEnoughStarSound", c.notEnoughStarSound, named),
            Sound("rewardEarnedSound", c.rewardEarnedSound, named),
            Sound("buttonClickedSound", c.buttonClickedSound, named),
            Sound("buttonBackClickedSound", c.buttonBackClickedSound, named),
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
            Text("tiktokAccountUrl", c.tiktokAccountUrl),
            Text("youtubeChannelUrl", c.youtubeChannelUrl),
        });
    // Seconds lets 0 through, so the stricter rule is applied once the table has been read. The
    // test looks at the stored float: it also catches a value the file left at the component's own
    // default of 0 or less, and a tiny number such as 1e-60, which narrows to 0.
    if (c.maxTime <= 0.0f) {
        section.Fail("maxTime: must be more than 0 seconds");
    }
}

// The counts start at 1, so a 0 in the file is refused. The gained duration has its own closure
// because it is in minutes and may go up to 10,000,000, ten times the limit of Seconds.
void ReadGameManager(const ContentNode& section, GameManager& m) {
    ReadFields(section,
               {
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

// Both sections are required, and the manager's is read first: an error in the configuration
// section is found when the manager's values are already written. A caller that catches the error
// should not go on using the two components as if nothing had changed.
std::vector<ConfigurationSound> ApplyConfigurationContent(std::string_view text, std::string_view fileLabel,
                                                          GameConfiguration& configuration, GameManager& gameManager) {
    const ContentNode::Json document = ContentNode::ParseDocument(text, fileLabel);
    const ContentNode root(document, "", fileLabel);
    root.ExpectObject("an object with gameManager and gameConfiguration");
    // Runs before either section is read, so a stray top-level name is refused while both
    // components are still untouched.
    root.RejectUnknownFields({"gameManager", "gameConfiguration"});
    ReadGameManager(root.Require("gameManager", "an object of the game manager's values"), gameManager);
    std::vector<ConfigurationSound> named;
    ReadGameConfiguration(root.Require("gameConfiguration", "an object of configuration values"), configuration, named);
    return named;
}

void LoadConfigurationContent(const std::filesystem::path& file, GameConfiguration& configuration,
                              GameManager& gameManager) {
    // The sound names are dropped here, so this route does not look them up in the catalogue. A
    // caller who wants that check uses ApplyConfigurationContent.
    static_cast<void>(ApplyConfigurationContent(ReadContentFile(file, "the configuration"),
                                                ConfigurationFileLabel(file), configuration, gameManager));
}

// Works in two passes. The first demands every name in kFieldNames with a non-empty id; the second
// refuses whatever else the file holds. A misspelt name therefore usually shows up as the missing
// correct one, and an extra name is caught by the second pass.
std::map<std::string, std::string> ParseAdUnitIds(std::string_view text, std::string_view fileLabel) {
    const ContentNode::Json document = ContentNode::ParseDocument(text, fileLabel);
    const ContentNode root(document, "", fileLabel);
    root.ExpectObject("an object of ad unit ids");
    std::map<std::string, std::string> ids;
    for (std::string_view field : GoogleMobileAdsIds::kFieldNames) {
        ids[std::string(field)] = root.Require(field, "an ad unit id").AsNonEmptyText("an ad unit id");
    }
    // By now the map holds each known name, so a lookup in it tells known from unknown without a
    // second list.
    for (const auto& [name, value] : root.Members("an object of ad unit ids", kFieldsLimit, "fields")) {
        if (ids.find(name) == ids.end()) {
            value.Fail("unknown ad unit id field '" + name + "'");
        }
    }
    return ids;
}

std::map<std::string, std::string> LoadAdUnitIds(const std::filesystem::path& file) {
    return ParseAdUnitIds(ReadContentFile(file, "the ad unit ids"), ConfigurationFileLabel(file));
}

} // namespace zelvoria
