/*
 * Builds labels in a headless engine and checks where each character lands, which bytes it came
 * from and what is drawn. Layout is asked of the label directly, with no frame run, so a field
 * changed between two calls must show in the next answer. Only the drawing test puts its label
 * under a canvas and advances frames, then reads the engine's last draw list.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using namespace engine;

namespace {

// The null renderer measures 0.55 × fontSize per character and fontSize per line; at 540 × 960
// the canvas scale is 1, so with fontSize 20 a character is 11 units wide and a line 20 high.
class TextGeometry : public ::testing::Test {
protected:
    Text* Label(const std::string& content, Vector2 size, TextAnchor alignment) {
        GameObject* object = GameObject::Create("label");
        object->transform()->sizeDelta = size;
        auto* text = object->AddComponent<Text>();
        text->text = content;
        text->fontSize = 20;
        text->alignment = alignment;
        return text;
    }
    platform::HeadlessEngine engine;
};

TEST_F(TextGeometry, CharacterBoxesFollowTheMeasuredAdvance) {
    Text* text = Label("abc", {100, 40}, TextAnchor::UpperLeft);
    const auto boxes = text->GetCharacterBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // The rect spans x −50…50 and y −20…20 around the pivot.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(boxes[i].box.x, -50 + 11 * static_cast<float>(i), 1e-4);
        EXPECT_NEAR(boxes[i].box.width, 11, 1e-4);
        EXPECT_NEAR(boxes[i].box.y, 0, 1e-4);
        EXPECT_NEAR(boxes[i].box.height, 20, 1e-4);
        EXPECT_EQ(boxes[i].byteOffset, i);
        EXPECT_TRUE(boxes[i].visible);
    }
}

TEST_F(TextGeometry, AlignmentPlacesTheBlock) {
    Text* text = Label("ab", {100, 100}, TextAnchor::LowerRight);
    // Two characters make a block 22 wide and 20 high. In a rect from −50 to 50 both ways it ends
    // at x 50 and starts at y −50; centred, it starts at −11 and −10.
    const auto boxes = text->GetCharacterBoxes();
    EXPECT_NEAR(boxes[1].box.x + boxes[1].box.width, 50, 1e-4);
    EXPECT_NEAR(boxes[0].box.y, -50, 1e-4);
    text->alignment = TextAnchor::MiddleCenter;
    EXPECT_NEAR(text->GetCharacterBoxes()[0].box.x, -11, 1e-4);
    EXPECT_NEAR(text->GetCharacterBoxes()[0].box.y, -10, 1e-4);
}

TEST_F(TextGeometry, LinesBreakAtNewlinesAndBetweenWordsAtTheWidth) {
    // "aaa bbb" is 77 units wide: in a 50 wide box it wraps into two lines.
    Text* text = Label("aaa bbb\ncc", {50, 100}, TextAnchor::UpperLeft);
    const auto boxes = text->GetCharacterBoxes();
    // The width of 50 holds four characters (44 units) but not seven, so the text makes three
    // lines with 3 + 3 + 2 boxes. Box 3 is the first b, whose byte offset is 4 because the dropped
    // space still counts in the source text.
    ASSERT_EQ(boxes.size(), 8u) << "the space at the break is dropped, newlines have no box";
    EXPECT_EQ(boxes[3].line, 1);
    EXPECT_EQ(boxes[3].byteOffset, 4u);
    EXPECT_NEAR(boxes[3].box.x, -25, 1e-4);
    EXPECT_EQ(boxes[6].line, 2);
    EXPECT_EQ(text->text.substr(boxes[6].byteOffset, 1), "c");
    EXPECT_NEAR(text->GetPreferredSize().y, 60, 1e-4);

    text->wrap = false;
    EXPECT_EQ(text->GetCharacterBoxes().size(), 9u);
    EXPECT_FALSE(text->GetCharacterBoxes()[3].visible) << "a space keeps its box but shows nothing";
}

TEST_F(TextGeometry, MultiByteCharactersCountOnce) {
    Text* text = Label("a\xC3\xA9\xE2\x9C\x93", {200, 40}, TextAnchor::UpperLeft); // a, é, ✓
    const auto boxes = text->GetCharacterBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].byteLength, 2u);
    EXPECT_EQ(boxes[2].byteLength, 3u);
    // The x follows the character's index, two advances of 11, and not its byte offset, which is
    // 3.
    EXPECT_NEAR(boxes[2].box.x, -100 + 22, 1e-4);
}

TEST_F(TextGeometry, OffsetCharactersAreDrawnOneByOne) {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    Text* text = Label("ab", {100, 40}, TextAnchor::UpperLeft);
    text->gameObject()->SetParent(canvas, false);
    text->SetCharacterOffsets({{0, 5}, {0, -5}});
    engine.AdvanceFrames(1);
    const auto& commands = engine.LastDrawList().commands;
    ASSERT_EQ(commands.size(), 2u);
    const auto& a = std::get<DrawText>(commands[0]);
    const auto& b = std::get<DrawText>(commands[1]);
    EXPECT_EQ(a.text, "a");
    EXPECT_EQ(b.text, "b");
    // Canvas centre (270, 480); 'a' spans x −50…−39 and y 0…20, raised by 5: centre (225.5, 495).
    EXPECT_NEAR(a.x + a.width / 2, 225.5f, 1e-3);
    // Draw commands measure y from the top, canvas space from the bottom, hence 960 − 495. The
    // second character is lowered by 5, to 485, so its centre lies 10 further down the screen.
    EXPECT_NEAR(a.y + a.height / 2, 960 - 495, 1e-3);
    EXPECT_NEAR((b.y + b.height / 2) - (a.y + a.height / 2), 10, 1e-3);

    text->ClearCharacterOffsets();
    engine.AdvanceFrames(1);
    ASSERT_EQ(engine.LastDrawList().commands.size(), 1u);
    EXPECT_EQ(std::get<DrawText>(engine.LastDrawList().commands[0]).text, "ab");
}

} // namespace
