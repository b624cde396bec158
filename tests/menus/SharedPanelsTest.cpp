/*
 * Covers the small panels and buttons that several screens share: the message window, the panel
 * that asks before a page is opened, the icon button and the share text. Most tests drive the
 * panels through the manager of a running game and look at what is shown, heard or opened. Others
 * build a bare object by hand to see what happens when a part such as a label is absent. A
 * counting handler records how often the consent panel reports that it was closed.
 */
#include <optional>
#include <ostream>
#include <string>

#include "MenuTest.h"
#include "menus/ButtonIcon.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "menus/PanelDisplayMessageWindow.h"
#include "menus/SharePanel.h"
#include "scene/ui/MenuIcons.h"
#include "shell/IPanelConsentForOpenUrlCallbackHandler.h"

namespace zelvoria::testing {
namespace {

// Counts the calls rather than setting a flag, so a close reported twice would fail too.
class CountingHandler : public IPanelConsentForOpenUrlCallbackHandler {
public:
    void OnPanelConsentForOpenUrlClosed() override { ++closed; }
    int closed = 0;
};

class SharedPanelsTest : public MenuTest {
protected:
    // The manager hands out an interface, and the tests need the concrete panel. The cast to a
    // reference throws if the panel is of another type, so a wrong one cannot go unnoticed.
    [[nodiscard]] PanelConsentForOpenUrl& Consent() {
        return dynamic_cast<PanelConsentForOpenUrl&>(*Manager().GetPanelConsentForOpenUrl());
    }
};

TEST_F(SharedPanelsTest, AMessageStaysUpWithItsAlertForThreeSecondsThenGoesWithIt) {
    Manager().DisplayMessage("Hello there");
    Game().Frames(1);
    EXPECT_EQ(MessageShown(), "Hello there");
    EXPECT_TRUE(IsSounding("message_alert"));
    // The checks stand close on both sides of the three-second limit: still up after about 2.8
    // seconds, gone after about 3.2.
    Game().Seconds(2.8f);
    EXPECT_EQ(MessageShown(), "Hello there");
    Game().Seconds(0.4f);
    EXPECT_EQ(MessageShown(), "");
    EXPECT_FALSE(IsSounding("message_alert"));
}

TEST_F(SharedPanelsTest, ASecondMessageGoesWhenTheFirstOnesTimeIsUp) {
    Manager().DisplayMessage("first");
    Game().Seconds(2.0f);
    Manager().DisplayMessage("second");
    Game().Frames(1);
    EXPECT_EQ(MessageShown(), "second");
    Game().Seconds(1.2f);
    EXPECT_EQ(MessageShown(), "");
}

TEST_F(SharedPanelsTest, AMessageWindowWithoutALabelDoesNothingNotEvenTheSound) {
    engine::GameObject* object = engine::GameObject::Create("BareWindow");
    auto* window = object->AddComponent<PanelDisplayMessageWindow>();
    // The window is given a sound that exists, so the silence below comes from the missing label
    // and not from a missing sound name.
    window->_errorMessageSound = "message_alert";
    object->SetActive(false);
    ClearSounds();
    window->DisplayMessage("lost");
    Game().Frames(1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(Started("message_alert"), 0);
}

enum class Answer { Open, Close, ClosePanel };

struct ConsentCase {
    const char* name;
    Answer answer;
    bool pageOpened;
    bool backSound;
    bool handlerTold;

    friend void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.name; }
};

// Builds on SharedPanelsTest to reach Consent(), with the case added as a parameter.
class ConsentAnswers : public SharedPanelsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentAnswers, EachWayOfClosingDoesWhatItSays) {
    const ConsentCase& c = GetParam();
    CountingHandler handler;
    Consent().DisplayPanel("A page", "https://example.org/page", &handler);
    ASSERT_TRUE(Consent().IsPanelDisplaying());
    ASSERT_TRUE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
    // Clears what was heard while the panel opened, so the back sound counted below belongs to the
    // answer.
    ClearSounds();
    switch (c.answer) {
    case Answer::Open: ASSERT_TRUE(Game().Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonOpen")); break;
    case Answer::Close: ASSERT_TRUE(Game().Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonClose")); break;
    // Calls the panel directly, as a screen does when it closes the panel itself, without any
    // button being tapped.
    case Answer::ClosePanel: Consent().ClosePanel(); break;
    }
    EXPECT_FALSE(Consent().IsPanelDisplaying());
    EXPECT_FALSE(Game().IsShown("Canvas/PanelConsentForOpenUrl"));
    EXPECT_EQ(Game().Browser().openedUrls.size(), c.pageOpened ? 1u : 0u);
    EXPECT_EQ(Started("button_back"), c.backSound ? 1 : 0);
    EXPECT_EQ(handler.closed, c.handlerTold ? 1 : 0);
}

// Confirming opens the page and tells the handler but makes no back sound; the close button does
// the reverse with page and sound, and still tells the handler. A close by a screen does none of
// the three.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswers,
                         ::testing::Values(ConsentCase{"Confirm", Answer::Open, true, false, true},
                                           ConsentCase{"CloseButton", Answer::Close, false, true, true},
                                           ConsentCase{"ClosedByAScreen", Answer::ClosePanel, false, false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The handler is passed and the address is valid, so the missing label is the only reason for the
// panel to stay closed.
TEST_F(SharedPanelsTest, AConsentPanelWithoutADescriptionLabelStaysClosed) {
    engine::GameObject* object = engine::GameObject::Create("BarePanel");
    auto* panel = object->AddComponent<PanelConsentForOpenUrl>();
    object->SetActive(false);
    CountingHandler handler;
    panel->DisplayPanel("A page", "https://example.org", &handler);
    EXPECT_FALSE(panel->IsPanelDisplaying());
    EXPECT_FALSE(object->activeSelf());
}

// An empty address must not leave the player stuck: nothing is opened, yet the handler hears of
// the close once.
TEST_F(SharedPanelsTest, ConfirmingWithoutAnAddressOpensNothingButStillCloses) {
    CountingHandler handler;
    Consent().DisplayPanel("Nowhere", "", &handler);
    ASSERT_TRUE(Game().Tap("Canvas/PanelConsentForOpenUrl/Card/ButtonOpen"));
    EXPECT_TRUE(Game().Browser().openedUrls.empty());
    EXPECT_EQ(handler.closed, 1);
}

// ClosePanel neither calls the handler nor forgets it, so the HidePanel after it brings the first
// count to 1. The next display replaces the handler: the second HidePanel raises only the second
// count. Both handlers are declared up front because the panel goes on using the one it was given
// until then.
TEST_F(SharedPanelsTest, TheHandlerIsRememberedUntilTheNextDisplay) {
    CountingHandler first;
    CountingHandler second;
    Consent().DisplayPanel("A", "https://a.example", &first);
    Consent().ClosePanel();
    // Closed by a screen, then its buttons' close still reaches the handler it was shown for.
    Consent().HidePanel();
    EXPECT_EQ(first.closed, 1);
    Consent().DisplayPanel("B", "https://b.example", &second);
    Consent().HidePanel();
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 1);
}

class ButtonIconTest : public SharedPanelsTest {
protected:
    // Builds a button with its three parts as child objects and sets the fields before any frame
    // runs, so that the button finds them when it starts. The caption's first text, "as built",
    // lets a test tell an untouched caption from a changed one.
    ButtonIcon* Make(bool showTextBottom) {
        engine::GameObject* object = engine::GameObject::Create("IconButton");
        auto* button = object->AddComponent<ButtonIcon>();
        button->_bgImage = engine::GameObject::Create("Background", object)->AddComponent<engine::Image>();
        button->_iconImage = engine::GameObject::Create("Icon", object)->AddComponent<engine::Image>();
        button->_textBottom = engine::GameObject::Create("Caption", object)->AddComponent<engine::Text>();
        button->_textBottom->text = "as built";
        button->_showTextBottom = showTextBottom;
        Game().Frames(2);
        return button;
    }
};

// The flag holds back only the caption: the same UpdateButton call must still take the icon and
// the colour.
TEST_F(ButtonIconTest, WithoutACaptionOfItsOwnTheCaptionStaysHiddenAndUnchanged) {
    ButtonIcon* button = Make(false);
    EXPECT_FALSE(button->_textBottom->gameObject()->activeSelf());
    const engine::SpritePtr icon = MenuIcons::Icon(MenuIcon::Star);
    button->UpdateButton(icon, {0.2f, 0.4f, 0.6f, 1}, std::string("changed"));
    EXPECT_EQ(button->_textBottom->text, "as built");
    EXPECT_EQ(button->_iconImage->sprite, icon);
    EXPECT_EQ(button->_bgImage->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ButtonIconTest, WithACaptionItShowsItAndKeepsWhatItIsNotGiven) {
    ButtonIcon* button = Make(true);
    EXPECT_TRUE(button->_textBottom->gameObject()->activeSelf());
    const engine::SpritePtr icon = MenuIcons::Icon(MenuIcon::Heart);
    button->UpdateButton(icon, {1, 0, 0, 1}, std::string("Music On"));
    EXPECT_EQ(button->_textBottom->text, "Music On");
    // No icon and no caption: both stay; the colour is always taken.
    button->UpdateButton(nullptr, {0, 1, 0, 1}, std::nullopt);
    EXPECT_EQ(button->_iconImage->sprite, icon);
    EXPECT_EQ(button->_textBottom->text, "Music On");
    EXPECT_EQ(button->_bgImage->color, (engine::Color{0, 1, 0, 1}));
}

// The daily result's coloured squares have no glyphs in the screen's font: the share panel shows
// them as squares it has, in the same order, and leaves every other text as it is.
TEST(SharePanelText, TheDailyMarksAreShownAsSquaresTheScreensFontHas) {
    // Each mark maps to one square: green to filled, yellow to a square within a square, black to
    // hollow. The second row repeats a mark to show that all of them are replaced, not just the
    // first, and the last two show that text without marks, or no text, passes through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"Zelvoria daily 2027-01-05: 2/3 in 0:09 \U0001F7E9\U0001F7E8\u2B1B https://x.example",
         "Zelvoria daily 2027-01-05: 2/3 in 0:09 \u25A0\u25A3\u25A1 https://x.example"},
        {"\u2B1B\u2B1B\U0001F7E9", "\u25A1\u25A1\u25A0"},
        {"I found the odd one in level 3!", "I found the odd one in level 3!"},
        {"", ""},
    };
    for (const auto& [shared, shown] : cases) {
        EXPECT_EQ(SharePanel::AsTheScreenFontDraws(shared), shown) << shared;
    }
}

} // namespace
} // namespace zelvoria::testing
