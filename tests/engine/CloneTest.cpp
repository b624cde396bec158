/*
 * Checks that instantiating a template gives an independent copy: plain values carry over,
 * references into the template's own subtree turn to the matching parts of the copy, and
 * references out of it stay as they are. The fixture builds one inactive tile whose fields hold
 * references of several kinds, and the cloning tests instantiate it and compare pointers. Wake-ups
 * and clicks go to the shared Journal, which outlives a single test and is therefore cleared
 * during setup. The last test leaves cloning aside and checks how a Ref compares, converts and
 * reads once its target is destroyed.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using enginetest::Journal;
using namespace engine;

namespace {

struct Record {
    int weight = 0;
    Ref<GameObject> mark;
};

// A tile-like template: references inside its own subtree and out of it, in every kind of field.
class Tile : public Component {
public:
    int score = 0;
    std::string caption;
    Ref<GameObject> marker;             // inside the template
    Ref<Image> markerImage;             // inside, a component
    Ref<Tile> self;                     // the component itself
    Ref<GameObject> board;              // outside the template
    std::vector<Ref<GameObject>> parts; // mixed, in a vector
    Record record;                      // nested in a plain record

    // The caption tells the template's line from a copy's, since both run the same class.
    void Awake() override { Journal::Add("Tile.Awake " + caption); }
    void OnClicked() { Journal::Add("clicked " + caption); }
};

class Cloning : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        engine.LoadScene([&] {
            board = GameObject::Create("board");
            templateObject = GameObject::Create("tile", board);
            tile = templateObject->AddComponent<Tile>();
            GameObject* marker = GameObject::Create("marker", templateObject);
            tile->score = 7;
            tile->caption = "template";
            tile->marker = marker;
            tile->markerImage = marker->AddComponent<Image>();
            tile->self = tile;
            tile->board = board;
            // One reference inside, one outside and one to the template's root, so a copy must
            // hold its own marker, the same board and itself, in that order.
            tile->parts = {marker, board, templateObject};
            tile->record = {3, marker};
            auto* button = templateObject->AddComponent<Button>();
            // The listener holds the component's pointer inside the button, not in a field of
            // Tile, so cloning has to redirect it separately.
            button->onClick.AddListener(tile, &Tile::OnClicked);
            templateObject->transform()->anchoredPosition = {12, 34};
            // Switched off before the scene callback ends, so the template's Awake does not run
            // during setup. The active-flag test relies on the journal still being empty after its
            // first Instantiate.
            templateObject->SetActive(false);
        });
    }
    platform::HeadlessEngine engine;
    GameObject* board = nullptr;
    GameObject* templateObject = nullptr;
    Tile* tile = nullptr;
};

TEST_F(Cloning, CopiesValuesAndPointsInternalReferencesAtTheCopies) {
    GameObject* copy = Instantiate(templateObject, board);
    auto* copied = copy->GetComponent<Tile>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, tile);
    // Looked up by name under the copy, which gives a pointer to compare with that does not depend
    // on the copied fields.
    GameObject* copiedMarker = copy->Find("marker");
    ASSERT_NE(copiedMarker, nullptr);

    EXPECT_EQ(copied->score, 7);
    EXPECT_EQ(copied->caption, "template");
    EXPECT_EQ(copied->marker.get(), copiedMarker);
    EXPECT_EQ(copied->markerImage.get(), copiedMarker->GetComponent<Image>());
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->board.get(), board) << "a reference out of the template stays";
    EXPECT_EQ(copied->parts.size(), 3u);
    EXPECT_EQ(copied->parts[0].get(), copiedMarker);
    EXPECT_EQ(copied->parts[1].get(), board);
    EXPECT_EQ(copied->parts[2].get(), copy);
    EXPECT_EQ(copied->record.weight, 3);
    EXPECT_EQ(copied->record.mark.get(), copiedMarker);
    EXPECT_EQ(copy->transform()->anchoredPosition, (Vector2{12, 34}));
    // The template is untouched.
    EXPECT_EQ(tile->marker.get(), templateObject->Find("marker"));
    // Redirecting the references must write to the copy alone; a template changed by its first
    // clone would spoil the next one.
    EXPECT_EQ(tile->self.get(), tile);
}

TEST_F(Cloning, KeepsTheTemplatesOwnActiveFlagAndWakesOnlyActiveCopies) {
    GameObject* hidden = Instantiate(templateObject, board);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(Journal::Lines().empty());

    templateObject->SetActive(true);
    // Activating the template has just run its own Awake, so that line is dropped before the copy
    // is made.
    Journal::Clear();
    tile->caption = "live";
    GameObject* shown = Instantiate(templateObject, board);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"Tile.Awake live"})) << "hooks run inside the call";

    Journal::Clear();
    hidden->SetActive(true);
    // The hidden copy took its caption before the template's changed to "live", so its late Awake
    // still reports "template".
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"Tile.Awake template"}));
}

TEST_F(Cloning, BoundListenersFollowTheCopyOfTheirComponent) {
    // A copy takes over the template's active flag, so this yields an active copy whose button can
    // be pressed.
    templateObject->SetActive(true);
    GameObject* copy = Instantiate(templateObject, board);
    copy->GetComponent<Tile>()->caption = "copy";
    copy->GetComponent<Button>()->Press();
    // The earlier lines come from the two Awake calls. A listener still bound to the template's
    // component would have written "clicked template" here.
    EXPECT_EQ(Journal::Lines().back(), "clicked copy");
}

TEST_F(Cloning, InstantiatingAComponentAnswersTheCopysComponent) {
    GameObject* parent = GameObject::Create("elsewhere");
    // Passing a component clones the whole object it sits on and returns the counterpart of that
    // component. The parent is given here as a transform, and further down as an object.
    Tile* copied = Instantiate(tile, parent->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, tile);
    EXPECT_EQ(copied->gameObject()->parent(), parent);
    EXPECT_EQ(copied->gameObject()->name(), "tile(Clone)");
    EXPECT_EQ(copied->self.get(), copied);

    Ref<Tile> ref = tile;
    Tile* viaRef = Instantiate(ref, parent);
    EXPECT_EQ(viaRef->self.get(), viaRef);
}

TEST_F(Cloning, ACopyIsDestroyedOnItsOwnWithoutTouchingTheTemplate) {
    GameObject* copy = Instantiate(templateObject, board);
    // A Ref to a child of the copy shows that destroying the root takes its children along, at
    // once and without a frame in between.
    Ref<GameObject> copiedMarker = copy->Find("marker");
    DestroyImmediate(copy);
    EXPECT_EQ(copiedMarker.get(), nullptr);
    EXPECT_NE(tile->marker.get(), nullptr);
}

TEST(Refs, ReadNullOnceTheTargetIsDestroyedAndCompareLikePointers) {
    platform::HeadlessEngine engine;
    GameObject* object = GameObject::Create("object");
    auto* image = object->AddComponent<Image>();
    Ref<GameObject> toObject = object;
    Ref<Image> toImage = image;
    // Built from another Ref, yet it follows the target itself, so it also reads null after the
    // destruction below.
    Ref<Graphic> toGraphic = toImage; // converts to a base
    Ref<Image> empty;
    EXPECT_TRUE(toObject);
    EXPECT_EQ(toGraphic.get(), image);
    EXPECT_TRUE(toImage == image);
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    DestroyImmediate(object);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toImage.get(), nullptr);
    EXPECT_EQ(toGraphic.get(), nullptr);
    EXPECT_FALSE(toImage);
}

} // namespace
