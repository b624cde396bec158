// A label keeps its English text and shows its translation: laid out, measured and drawn in the
// current language, again at once when the language changes, and English with no catalogue.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/Translation.h"
#include "platform/headless/HeadlessEngine.h"

namespace {

// A catalogue of a few texts; the plural rule is English's.
class TableTranslator final : public engine::ITranslator {
public:
    std::map<std::string, std::string> texts;
    std::string language = "de";
    [[nodiscard]] std::string Translate(const std::string& english) const override {
        const auto found = texts.find(english);
        return found == texts.end() ? english : found->second;
    }
    [[nodiscard]] std::string TranslatePlural(const std::string& singular, const std::string& plural,
                                              unsigned long count) const override {
        return Translate(count == 1 ? singular : plural);
    }
    [[nodiscard]] std::string Language() const override { return language; }
};

class TranslatedText : public ::testing::Test {
protected:
    void SetUp() override { engine::SetTranslator(&translator); }
    void TearDown() override { engine::SetTranslator(nullptr); }
    engine::Text* Label(const std::string& english) {
        engine::GameObject* object = engine::GameObject::Create("label");
        object->transform()->sizeDelta = {400, 40};
        auto* label = object->AddComponent<engine::Text>();
        label->text = english;
        label->fontSize = 20;
        return label;
    }
    platform::HeadlessEngine runtime;
    TableTranslator translator;
};

TEST_F(TranslatedText, TheLabelIsLaidOutInItsTranslation) {
    translator.texts = {{"Play", "Spielen"}};
    engine::Text* label = Label("Play");
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->ShownText(), "Spielen");
    // One box a character of what is shown (the null renderer: 11 units a character at 20).
    EXPECT_EQ(label->GetCharacterBoxes().size(), 7u);
    EXPECT_NEAR(label->GetPreferredSize().x, 77, 1e-3);
}

TEST_F(TranslatedText, AChangeOfLanguageShowsAtOnce) {
    translator.texts = {{"Play", "Spielen"}};
    engine::Text* label = Label("Play");
    ASSERT_EQ(label->ShownText(), "Spielen");
    translator.texts = {{"Play", "Jouer"}};
    translator.language = "fr";
    // The label's cached layout is of the old language until the change is told.
    engine::NotifyLanguageChanged();
    EXPECT_EQ(label->ShownText(), "Jouer");
    EXPECT_EQ(label->GetCharacterBoxes().size(), 5u);
}

TEST_F(TranslatedText, WhatTheCatalogueLacksAndNoCatalogueAtAllStayEnglish) {
    engine::Text* label = Label("Not in the table");
    EXPECT_EQ(label->ShownText(), "Not in the table");
    translator.texts = {{"Play", "Spielen"}};
    engine::Text* play = Label("Play");
    engine::SetTranslator(nullptr);
    EXPECT_EQ(play->ShownText(), "Play");
    EXPECT_EQ(engine::CurrentLanguage(), "en");
}

TEST_F(TranslatedText, PlaceholdersAreFilledAfterTheLookup) {
    translator.texts = {{"Level {level} of {levels}", "Level {level} von {levels}"}};
    EXPECT_EQ(engine::Fill(engine::Fill(engine::Tr("Level {level} of {levels}"), "level", "3"), "levels", "52"),
              "Level 3 von 52");
    // A value that holds a placeholder's own name is not filled again.
    EXPECT_EQ(engine::Fill("{a} and {a}", "a", "{a}"), "{a} and {a}");
    EXPECT_EQ(engine::TrPlural("{count} star", "{count} stars", 1), "{count} star");
    EXPECT_EQ(engine::TrPlural("{count} star", "{count} stars", 0), "{count} stars");
}

TEST_F(TranslatedText, CountsAndDaysTakeTheLanguagesForm) {
    struct Case {
        const char* language;
        long long count;
        const char* grouped;
    };
    const Case cases[] = {
        {"en", 1250, "1,250"},          {"en", 999, "999"},         {"de", 1250, "1.250"},
        {"de", -1234567, "-1.234.567"}, {"fr", 1250, "1\u202f250"}, {"es", 1250, "1250"},
        {"es", 12500, "12.500"},        {"pl", 1250, "1250"},       {"ru", 1250, "1\u00a0250"},
    };
    for (const Case& c : cases) {
        translator.language = c.language;
        EXPECT_EQ(engine::FormatCount(c.count), c.grouped) << c.language << " " << c.count;
    }
    translator.texts = {{"{year}-{month}-{day}", "{day}.{month}.{year}"}};
    EXPECT_EQ(engine::FormatDate("2027-01-05"), "05.01.2027");
    // Anything that is not a stored day is shown as it is.
    EXPECT_EQ(engine::FormatDate("\u2013"), "\u2013");
}

} // namespace
