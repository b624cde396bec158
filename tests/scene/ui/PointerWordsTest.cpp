// The desktop reads "click" where a phone reads "tap", in the menus' own words and in any other
// text a player reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "effects/TextSlideAnimatedPanel.h"
#include "effects/TextSlideAnimatedPanelv2.h"
#include "engine/Engine.h"
#include "scene/ui/PointerWords.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

using platform::PlatformKind;

// A text as written for phones, which is also the input, and what the desktop must make of it.
struct WordsCase {
    const char* phone;
    const char* desktop;

    friend void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.phone; }
};

class PointerWordsOnTheDesktop : public ::testing::TestWithParam<WordsCase> {};

// The phone wording is the source text: PlatformKind::Other rewrites it, and the two phone
// platforms must hand it back unchanged.
TEST_P(PointerWordsOnTheDesktop, SayClickWhereAPhoneSaysTap) {
    EXPECT_EQ(ui::PointerWords(PlatformKind::Other, GetParam().phone), GetParam().desktop);
    EXPECT_EQ(ui::PointerWords(PlatformKind::Android, GetParam().phone), GetParam().phone);
    EXPECT_EQ(ui::PointerWords(PlatformKind::IPhone, GetParam().phone), GetParam().phone);
}

// The rows fix the rules of the rewrite: a capital stays a capital, the doubled p goes ("tapped"
// gives "clicked"), and only whole words change, so "tape", "tapir" and "Tapas" stay. In the "\\n"
// row the text holds a backslash and an n, not a line break, and the word before it must still be
// found.
INSTANTIATE_TEST_SUITE_P(
    Texts, PointerWordsOnTheDesktop,
    ::testing::Values(WordsCase{"Tap anywhere to close", "Click anywhere to close"},
                      WordsCase{"Tap a switch to change it", "Click a switch to change it"},
                      WordsCase{"Tap an item to get it", "Click an item to get it"},
                      WordsCase{"a wrong tap costs a life", "a wrong click costs a life"},
                      WordsCase{"two taps, one tapped, tapping", "two clicks, one clicked, clicking"},
                      WordsCase{"tap", "click"}, WordsCase{"Tap\\nthe odd one", "Click\\nthe odd one"},
                      WordsCase{"a tape, a tapir, a stopwatch, Tapas", "a tape, a tapir, a stopwatch, Tapas"},
                      WordsCase{"", ""}));

// Every text of the scene, shown or not: labels, and the slides still to come.
std::vector<std::string> EveryText(GameHarness& game) {
    // The true arguments bring in inactive objects, so screens that were never opened are read as
    // well. Repeated texts are kept.
    std::vector<std::string> texts;
    for (const auto& root : game.Engine().scene().roots()) {
        for (const engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
            texts.push_back(label->text);
        }
        for (const TextSlideAnimatedPanel* slides : root->GetComponentsInChildren<TextSlideAnimatedPanel>(true)) {
            texts.insert(texts.end(), slides->_texts.begin(), slides->_texts.end());
        }
        for (const TextSlideAnimatedPanelv2* slides : root->GetComponentsInChildren<TextSlideAnimatedPanelv2>(true)) {
            texts.insert(texts.end(), slides->_texts.begin(), slides->_texts.end());
        }
    }
    return texts;
}

// Compares whole strings, so a label that merely contains the text does not count.
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class PointerWordsInTheGame : public ::testing::TestWithParam<PlatformKind> {};

TEST_P(PointerWordsInTheGame, TheDesktopIsClickedAndPhonesAreTapped) {
    HarnessOptions options;
    // The platform has to be set before the game starts: the texts are read straight after, with
    // no screen opened in between.
    options.platform = GetParam();
    options.simulatedAds = false;
    GameHarness game(options);
    const std::vector<std::string> texts = EveryText(game);
    const bool desktop = GetParam() == PlatformKind::Other;
    // These known texts also show that the scene was really read; the searches below would pass on
    // an empty list.
    for (const char* phone : {"Tap anywhere to close", "Tap a switch to change it", "Tap an item to get it"}) {
        // The desktop wording comes from PointerWords itself, which the test above holds to
        // written-out results. What is checked here is that the scene's texts went through it.
        const std::string expected = desktop ? ui::PointerWords(PlatformKind::Other, phone) : phone;
        EXPECT_TRUE(Holds(texts, expected)) << expected;
    }
    // The word boundaries at both ends let "tap", "taps", "tapped" and "tapping" match but not
    // "tape" or "tapir". Only the first letter may be of either case, so "TAP" would go unnoticed.
    const std::regex tap(R"(\b[Tt]ap(s|ped|ping)?\b)");
    const std::regex click(R"(\b[Cc]lick(s|ed|ing)?\b)");
    for (const std::string& text : texts) {
        // Each platform is searched only for the other's word.
        if (desktop) {
            EXPECT_FALSE(std::regex_search(text, tap)) << text;
        } else {
            EXPECT_FALSE(std::regex_search(text, click)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, PointerWordsInTheGame,
                         ::testing::Values(PlatformKind::Other, PlatformKind::Android, PlatformKind::IPhone),
                         [](const ::testing::TestParamInfo<PlatformKind>& tested) {
                             // Other leaves the switch for the return below it, so every path
                             // gives a name and the desktop row reads as "Desktop" in the test's
                             // name.
                             switch (tested.param) {
                             case PlatformKind::Android: return std::string("Android");
                             case PlatformKind::IPhone: return std::string("IPhone");
                             case PlatformKind::Other: break;
                             }
                             return std::string("Desktop");
                         });

} // namespace
} // namespace zelvoria::testing
