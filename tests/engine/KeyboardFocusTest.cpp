/*
 * Drives keyboard focus through a headless engine and checks which object holds it, where its
 * outline is drawn and what a key press sets off. The fixture builds a row of buttons and draws
 * one frame; a test then sends arrows or presses, advances frames and reads back the focused
 * object's name, the draw list or the shared journal. Frames matter throughout, because focus that
 * is entered, lost or moved to another scope settles while frames pass. Button clicks and raw
 * pointer events both land in the journal, which the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"
#include "support/CaseName.h"

using enginetest::Journal;
using namespace engine;

namespace {

// Writes a separate line for each pointer phase, so a comparison of journals covers the order of
// down, up and click as well as their presence.
class Touchable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::string label;
    void OnPointerDown(const PointerEventData&) override { Journal::Add(label + " down"); }
    void OnPointerUp(const PointerEventData&) override { Journal::Add(label + " up"); }
    void OnPointerClick(const PointerEventData&) override { Journal::Add(label + " click"); }
};

// `window` is where its middle lies in the window.
GameObject* AddImage(const std::string& name, GameObject* parent, Vector2 window, Vector2 size) {
    // The position is set in world space, so the same window coordinates work under whatever
    // parent is passed. Window y runs down and world y runs up, hence the flip: window y 200
    // becomes world y 760.
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->sizeDelta = size;
    object->transform()->SetPosition(Vector3(Vector2{window.x, 960 - window.y}));
    object->AddComponent<Image>();
    return object;
}

// 540 × 960 window, canvas at scale 1: world (x, y) is window pixel (x, 960 − y). A row of five
// 80-pixel buttons b0 … b4 across the window's middle, 100 pixels apart from x = 70.
class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        engine.LoadScene([&] {
            canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            row = GameObject::Create("row", canvas);
            for (int i = 0; i < 5; ++i) {
                buttons.push_back(
                    AddButton("b" + std::to_string(i), row, {70.0f + 100.0f * static_cast<float>(i), 480}));
            }
        });
        // One frame passes before the test body starts, so the buttons have been through a full
        // update and a draw list exists.
        engine.AdvanceFrames(1);
    }

    GameObject* AddButton(const std::string& name, GameObject* parent, Vector2 window, Vector2 size = {80, 80}) {
        GameObject* object = AddImage(name, parent, window, size);
        // The listener captures the name by copy, since it outlives the reference passed to this
        // call.
        object->AddComponent<Button>()->onClick.AddListener([name] { Journal::Add(name + " click"); });
        return object;
    }

    KeyboardFocus& Focus() { return engine.runtime().keyboardFocus(); }
    // Advances a frame after the arrow, so both the focused object and the last draw list show its
    // effect when the test looks.
    void Move(FocusDirection direction) {
        Focus().Move(direction);
        engine.AdvanceFrames(1);
    }
    // Gives "-" when no object has the focus, which lets tests compare plain strings without a
    // null check.
    [[nodiscard]] std::string Focused() {
        const GameObject* focused = Focus().focused();
        return focused != nullptr ? focused->name() : "-";
    }
    // The quads of the focus outline in the frame drawn last.
    [[nodiscard]] std::vector<DrawQuad> OutlineQuads() const {
        // The outline's sides are told from other quads by having no sprite and one of the two
        // outline colours. An image without a sprite in one of those colours would be counted too.
        std::vector<DrawQuad> quads;
        for (const DrawCommand& command : engine.LastDrawList().commands) {
            const auto* quad = std::get_if<DrawQuad>(&command);
            if (quad != nullptr && !quad->sprite &&
                (quad->color == KeyboardFocus::kOutlineDark || quad->color == KeyboardFocus::kOutlineLight)) {
                quads.push_back(*quad);
            }
        }
        return quads;
    }

    platform::HeadlessEngine engine;
    // These raw pointers are filled in by SetUp. A test that destroys a button leaves its old
    // pointer in the vector and must not use that entry again.
    GameObject* canvas = nullptr;
    GameObject* row = nullptr;
    std::vector<GameObject*> buttons;
};

// One way of changing the middle button or its surroundings, with the focus expected after each
// arrow. GoogleTest takes only letters, digits and underscores in parameter names, so the spaced
// names here are passed through CaseName.
struct SkipCase {
    const char* name;
    std::function<void(GameObject& b2, GameObject& canvas)> change;
    std::vector<std::string> visited; // by Right pressed six times, the first one entering
};

// The base fixture already derives from Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class KeyboardFocusSkips : public KeyboardFocusTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(KeyboardFocusSkips, OnlyWhatATapCouldPressTakesTheFocus) {
    const SkipCase& c = GetParam();
    // The change comes after the fixture's frame and right before the first arrow, with no frame
    // between, so the search for a target has to notice it by itself.
    c.change(*buttons[2], *canvas);
    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        Move(FocusDirection::Right);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, c.visited);
}

// The first arrow enters at b0 and the next four walk to b4. The sixth has nowhere further to go
// and stays there, so the focus does not wrap round.
const std::vector<std::string> kAll{"b0", "b1", "b2", "b3", "b4", "b4"};
// With b2 skipped the end is reached one arrow sooner, so b4 is seen three times and both lists
// still hold six entries.
const std::vector<std::string> kWithoutB2{"b0", "b1", "b3", "b4", "b4", "b4"};

INSTANTIATE_TEST_SUITE_P(
    KeyboardFocus, KeyboardFocusSkips,
    ::testing::Values(
        SkipCase{"every button there", [](GameObject&, GameObject&) {}, kAll},
        SkipCase{"hidden", [](GameObject& b2, GameObject&) { b2.SetActive(false); }, kWithoutB2},
        SkipCase{"not interactable",
                 [](GameObject& b2, GameObject&) { b2.GetComponent<Button>()->interactable = false; }, kWithoutB2},
        SkipCase{"button switched off",
                 [](GameObject& b2, GameObject&) { b2.GetComponent<Button>()->SetEnabled(false); }, kWithoutB2},
        SkipCase{"in a group that is not interactable",
                 [](GameObject& b2, GameObject&) { b2.AddComponent<CanvasGroup>()->interactable = false; }, kWithoutB2},
        SkipCase{"faded out", [](GameObject& b2, GameObject&) { b2.AddComponent<CanvasGroup>()->alpha = 0; },
                 kWithoutB2},
        SkipCase{"in a group that lets taps through",
                 [](GameObject& b2, GameObject&) { b2.AddComponent<CanvasGroup>()->blocksRaycasts = false; },
                 kWithoutB2},
        SkipCase{"covered by a panel drawn over it",
                 [](GameObject&, GameObject& canvas) {
                     // The cover spans x 225 to 315 and hides all of b2, which spans 230 to 310,
                     // yet stays clear of b1 ending at 210 and b3 starting at 330. It joins the
                     // canvas after the row and so is drawn over it.
                     AddImage("cover", &canvas, {270, 480}, {90, 90});
                 },
                 kWithoutB2},
        SkipCase{"beyond the window's right edge",
                 [](GameObject& b2, GameObject&) {
                     // An 80-pixel button centred at 600 starts at x 560, wholly outside the
                     // 540-pixel window.
                     b2.transform()->SetPosition(Vector3(Vector2{600, 480}));
                 },
                 kWithoutB2},
        SkipCase{"squashed to nothing",
                 [](GameObject& b2, GameObject&) {
                     b2.transform()->localScale = {0, 0, 1};
                 },
                 kWithoutB2}),
    [](const ::testing::TestParamInfo<SkipCase>& row) { return testing_support::CaseName(row.param.name); });

TEST_F(KeyboardFocusTest, ShownFromTheFirstArrowOnAndHiddenByAPointerPress) {
    engine.AdvanceFrames(1);
    EXPECT_FALSE(Focus().IsShown());
    EXPECT_TRUE(OutlineQuads().empty()) << "a mouse player never sees the focus";

    Move(FocusDirection::Right);
    ASSERT_EQ(Focused(), "b0") << "coming in from the left";
    const std::vector<DrawQuad> outline = OutlineQuads();
    ASSERT_EQ(outline.size(), 8u) << "two rings of four sides";
    const auto& commands = engine.LastDrawList().commands;
    ASSERT_GE(commands.size(), 8u);
    const auto* last = std::get_if<DrawQuad>(&commands.back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->color, KeyboardFocus::kOutlineLight) << "drawn over everything else";
    // The outline lies around b0 (window 30 … 110 both ways round 70, 480) without covering it.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    int dark = 0;
    for (const DrawQuad& quad : outline) {
        left = std::min(left, quad.centerX - quad.width / 2);
        right = std::max(right, quad.centerX + quad.width / 2);
        top = std::min(top, quad.centerY - quad.height / 2);
        bottom = std::max(bottom, quad.centerY + quad.height / 2);
        dark += quad.color == KeyboardFocus::kOutlineDark ? 1 : 0;
        // The button's bounds are drawn in by 2 pixels, to 32 … 108 and 442 … 518, so a side
        // centred just on the edge is tolerated.
        const bool insideButton = quad.centerX > 32 && quad.centerX < 108 && quad.centerY > 442 && quad.centerY < 518;
        EXPECT_FALSE(insideButton) << "a side at " << quad.centerX << ", " << quad.centerY << " covers the button";
    }
    EXPECT_EQ(dark, 4);
    EXPECT_LT(left, 30.0f);
    EXPECT_GT(right, 110.0f);
    EXPECT_LT(top, 440.0f);
    EXPECT_GT(bottom, 520.0f);
    // The button's left edge is at 30, so this lets the outline reach less than 20 pixels
    // outwards.
    EXPECT_GT(left, 10.0f) << "close around it";

    Move(FocusDirection::Right);
    ASSERT_EQ(Focused(), "b1");
    // The row ends at y 520, so a tap at y 900 meets no button; the pointer press alone has to
    // hide the focus.
    engine.TapAt(270, 900); // on nothing at all
    EXPECT_FALSE(Focus().IsShown());
    EXPECT_TRUE(OutlineQuads().empty());
    // Had this arrow moved the focus as well as showing it, the result would be b0.
    Move(FocusDirection::Left);
    EXPECT_EQ(Focused(), "b1") << "the first arrow after the mouse shows it where it was, without moving it";
}

TEST_F(KeyboardFocusTest, ReturnGivesTheFocusedObjectTheTapTheMouseWouldGive) {
    GameObject* target = AddImage("t", canvas, {270, 200}, {120, 120});
    target->AddComponent<Touchable>()->label = "t";
    engine.AdvanceFrames(1);
    // A real tap records the reference, so the test does not spell out which pointer events make
    // up a tap or their order.
    engine.TapAt(270, 200);
    // This has to be a copy: Lines returns a reference, and the Clear below would empty the
    // reference data along with the journal.
    const std::vector<std::string> tapped = Journal::Lines();
    ASSERT_FALSE(tapped.empty());
    Journal::Clear();

    EXPECT_EQ(Focus().Press(), FocusPress::Shown) << "Return on a hidden focus only shows it";
    engine.AdvanceFrames(1);
    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_EQ(Focused(), "t") << "coming in from the top";

    EXPECT_EQ(Focus().Press(), FocusPress::Pressed);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Journal::Lines(), tapped);
    EXPECT_TRUE(Focus().IsShown()) << "pressing from the keyboard keeps the focus";
}

TEST_F(KeyboardFocusTest, TheOutlineFollowsItsObjectWhenTheWindowChangesSize) {
    Move(FocusDirection::Right);
    Move(FocusDirection::Right);
    ASSERT_EQ(Focused(), "b1");
    const Rect before = *Focus().focusedRect();
    EXPECT_FLOAT_EQ(before.center().x, 170);
    EXPECT_FLOAT_EQ(before.width, 80);

    // Doubling both sides takes the canvas scale from 1 to 2. No arrow is sent afterwards, so a
    // correct rectangle means it is worked out anew and not kept from the last move.
    engine.renderer().SetScreenSize(1080, 1920);
    engine.AdvanceFrames(1);
    ASSERT_EQ(Focused(), "b1");
    const Rect after = *Focus().focusedRect();
    const Vector2 middle = *engine.ScreenCenterOf(buttons[1]);
    EXPECT_NEAR(after.center().x, middle.x, 0.01);
    EXPECT_NEAR(after.center().y, middle.y, 0.01);
    EXPECT_NEAR(after.width, 160, 0.01) << "twice the window, twice the size";
}

TEST_F(KeyboardFocusTest, AnObjectThatGoesLeavesTheFocusToOneInItsPlaceAtOnceOrElseToTheNearest) {
    for (int i = 0; i < 2; ++i) {
        Move(FocusDirection::Right);
    }
    ASSERT_EQ(Focused(), "b1");
    DestroyImmediate(buttons[1]);
    // The replacement is added before a frame passes, so the focus finds an object in the old
    // place at the very next update and need not wait.
    AddButton("b1 again", row, {170, 480});
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "b1 again") << "a new board's tile where the old one was";

    // The arrows lead to b2, b3 and b4, and the fourth stays on b4.
    for (int i = 0; i < 4; ++i) {
        Move(FocusDirection::Right);
    }
    ASSERT_EQ(Focused(), "b4");
    DestroyImmediate(buttons[4]);
    engine.AdvanceFrames(1);
    EXPECT_TRUE(Focus().IsShown());
    EXPECT_EQ(Focused(), "-") << "nothing came in its place yet";
    EXPECT_FALSE(Focus().focusedRect().has_value());
    // Waits just past the time the focus holds an empty place open. Measured from b4 at x 470, b3
    // at 370 is then the nearest button.
    engine.AdvanceSeconds(KeyboardFocus::kLostSeconds + 0.05);
    EXPECT_EQ(Focused(), "b3") << "the nearest once it is plain that nothing comes back";
}

TEST_F(KeyboardFocusTest, AScopeKeepsTheFocusInsideAndLeavingItBringsTheFocusBack) {
    // The panel covers y 100 to 300, well above the row at 480. From its middle at x 270, p0 is 50
    // pixels away and p1 is 90, which decides where it is entered.
    GameObject* panel = AddImage("panel", canvas, {270, 200}, {400, 200});
    AddButton("p0", panel, {220, 200});
    AddButton("p1", panel, {360, 200});
    for (int i = 0; i < 4; ++i) {
        Move(FocusDirection::Right);
    }
    ASSERT_EQ(Focused(), "b3");

    Focus().SetScope(panel);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "-") << "it waits a frame to see that what it enters among stands still";
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "p0") << "a scope come to afresh is entered from the top, nearest the middle";
    Move(FocusDirection::Down);
    EXPECT_EQ(Focused(), "p0") << "the row below is out of reach";
    Move(FocusDirection::Right);
    EXPECT_EQ(Focused(), "p1");
    Move(FocusDirection::Right);
    EXPECT_EQ(Focused(), "p1");

    Focus().SetScope(nullptr);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "b3") << "back where it was before the panel";
    // One frame is enough this time, where the first visit took two: the scope's last focus is
    // remembered, so no entry has to be chosen.
    Focus().SetScope(panel);
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "p1") << "and back where it was in the panel";
}

TEST_F(KeyboardFocusTest, AScopeWithNothingToPressHoldsTheFocusOnItself) {
    GameObject* message = AddImage("message", canvas, {270, 150}, {500, 110});
    AddImage("text", message, {270, 150}, {400, 60});
    Move(FocusDirection::Right);
    // The focus was on b0, so a press that still went to it would leave "b0 click" in the journal.
    Focus().SetScope(message);
    // Two frames are needed, as with any scope entered for the first time.
    engine.AdvanceFrames(2);
    ASSERT_EQ(Focused(), "message");
    EXPECT_FLOAT_EQ(Focus().focusedRect()->width, 500);
    Journal::Clear();
    EXPECT_EQ(Focus().Press(), FocusPress::NothingToPress);
    engine.AdvanceFrames(1);
    EXPECT_TRUE(Journal::Lines().empty()) << "nothing under the message is pressed either";
}

TEST_F(KeyboardFocusTest, AScopesEntryTakesTheFirstArrowWhicheverItIs) {
    GameObject* board = AddImage("board", canvas, {270, 250}, {300, 200});
    AddButton("t0", board, {195, 200});
    AddButton("t1", board, {345, 200});
    AddButton("t2", board, {195, 300});
    // The tile is off the grid on purpose: it lies about 72 pixels from the board's middle at 270,
    // 250, while the other three lie about 90 away.
    AddButton("t3", board, {330, 290});
    // The whole canvas stays in reach, and the second argument names the part where the focus
    // enters. Without it an Up arrow would come in from the bottom, at the row of buttons.
    Focus().SetScope(canvas, board);
    engine.AdvanceFrames(1);
    Move(FocusDirection::Up);
    EXPECT_EQ(Focused(), "t3") << "the tile nearest the board's middle, not the row at the bottom";
}

TEST_F(KeyboardFocusTest, ABoardWhoseTilesGrowInOneByOneIsEnteredWhereItsLayoutSaysNotAtTheFirstToShow) {
    Move(FocusDirection::Right);
    ASSERT_EQ(Focused(), "b0");
    GameObject* board = AddImage("board", canvas, {270, 250}, {300, 300});
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer division the row, so t0 and t1 are at y
        // 175 and t2 and t3 at y 325. Each lies 75 pixels from the board's middle both ways.
        const Vector2 at{195.0f + 150.0f * static_cast<float>(i % 2), 175.0f + 150.0f * static_cast<float>(i / 2)};
        tiles.push_back(AddButton("t" + std::to_string(i), board, at, {140, 140}));
        tiles.back()->transform()->localScale = {0, 0, 1};
    }
    Focus().SetScope(board, board);
    // The last tile is at full size while the others still have none, so choosing the first
    // visible one would wrongly land on t3.
    tiles[3]->transform()->localScale = {1, 1, 1};
    engine.AdvanceFrames(3);
    for (int step = 1; step <= 5; ++step) {
        for (GameObject* tile : tiles) {
            // Tiles at zero go through 0.25, 0.5 and 0.75 to 1 in four steps; t3 is capped at 1
            // throughout. The fifth step changes nothing.
            const float grown = std::min(1.0f, tile->transform()->localScale.x + 0.25f);
            tile->transform()->localScale = {grown, grown, 1};
        }
        engine.AdvanceFrames(1);
        // Having no focus yet is accepted while the tiles grow, but a focus on any tile other than
        // t0 is not.
        EXPECT_TRUE(Focused() == "-" || Focused() == "t0") << "step " << step << ": on " << Focused();
    }
    engine.AdvanceFrames(1);
    EXPECT_EQ(Focused(), "t0") << "all four as near the board's middle: the first of them";
}

} // namespace
