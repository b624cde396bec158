/*
 * Checks how a film strip fills its slot containers with clones of template images, from gif names
 * or from ready sprites. The fixture builds a plain and a ghost template, MakeStrip wires them to
 * a row of inactive slots, and Clone reads back what landed in a slot. With ghosts on, entry n
 * takes slot 2n and its ghost slot 2n + 1, so the strip holds half as many entries as it has
 * slots. Named entries also need DeliverFrames before they show a picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AnimatedEmojiScene.h"
#include "effects/ImageAnimatedGif.h"
#include "effects/ImageFilmRulo.h"

using effects_testing::FrameName;
using effects_testing::Shown;
using zelvoria::ImageAnimatedGif;
using zelvoria::ImageFilmRulo;

namespace {

class ImageFilmRuloTest : public effects_testing::AnimatedEmojiScene {
protected:
    ImageFilmRuloTest() : AnimatedEmojiScene(0.11) {
        AddSheet("Gem-stone", 40);
        AddSheet("Heart-red", 56);
        AddSheet("Rocket", 20);

        // The parent is inactive, which keeps both templates out of the active scene whatever
        // their own flags say.
        auto* templates = engine::GameObject::Create("Templates");
        templates->SetActive(false);
        entryTemplate = MakePlayer("", templates)->GetComponent<engine::Image>();
        // This makes the later activeInHierarchy check meaningful: a clone of a template that is
        // switched off has to be switched on by the strip.
        entryTemplate->gameObject()->SetActive(false); // a template's own flag is off
        auto* ghost = engine::GameObject::Create("Ghost", templates);
        ghost->SetActive(false);
        ghostTemplate = ghost->AddComponent<engine::Image>();
        ghost->AddComponent<ImageAnimatedGif>();
        // The lower alpha is the mark by which a test tells a ghost clone from a plain one, whose
        // alpha is 1.
        ghostTemplate->color = {1, 1, 1, 0.3f};
    }

    // Slots start inactive and empty, so an active slot or a child in it is the strip's doing. A
    // count of 0 is allowed and gives a strip without containers.
    ImageFilmRulo* MakeStrip(int slots, bool ghosts) {
        auto* object = engine::GameObject::Create("Strip");
        auto* strip = object->AddComponent<ImageFilmRulo>();
        for (int i = 0; i < slots; ++i) {
            auto* slot = engine::GameObject::Create("Slot" + std::to_string(i), object);
            slot->SetActive(false);
            strip->imageElementContainers.emplace_back(slot);
        }
        strip->imageTemplate = entryTemplate;
        strip->imageGhostTemplate = ghostTemplate;
        strip->showGhostImage = ghosts;
        return strip;
    }

    // The image cloned into a slot, or none.
    static engine::Image* Clone(const ImageFilmRulo& strip, int slot) {
        // The index is not checked, so `slot` must be below the number of containers.
        engine::GameObject* container = strip.imageElementContainers[static_cast<std::size_t>(slot)];
        // Looks at the first child alone; an empty container gives null, which tests use to mean
        // that the slot was not filled.
        return container->childCount() == 0 ? nullptr : container->GetChild(0)->GetComponent<engine::Image>();
    }

    engine::Image* entryTemplate = nullptr;
    engine::Image* ghostTemplate = nullptr;
};

TEST_F(ImageFilmRuloTest, SixSlotsWithGhostsHoldThreeEntriesAndIgnoreAFourth) {
    ImageFilmRulo* strip = MakeStrip(6, true);
    EXPECT_EQ(strip->GetImageElementsSize(), 3);
    // Four names against room for three: the request is dropped as a whole, so not even the first
    // three appear.
    strip->SetGifNames({"Gem-stone", "Heart-red", "Rocket", "Gem-stone"});
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Clone(*strip, slot), nullptr) << "slot " << slot;
        EXPECT_FALSE(strip->imageElementContainers[static_cast<std::size_t>(slot)]->activeSelf());
    }
    // Nothing was asked of the catalogue either, so the refusal comes before any loading.
    EXPECT_TRUE(catalogue.PendingRequests().empty());
}

TEST_F(ImageFilmRuloTest, EachEntryPlaysInItsSlotFollowedByItsGhost) {
    ImageFilmRulo* strip = MakeStrip(6, true);
    const std::vector<std::string> names{"Gem-stone", "Heart-red", "Rocket"};
    strip->SetGifNames(names);
    // Has to run before the pictures are compared, since the clones show frame 0 of their sheet
    // once the frames have arrived.
    DeliverFrames();
    for (int entry = 0; entry < 3; ++entry) {
        // Entry 1, for example, is expected in slots 2 and 3, both playing "Heart-red".
        for (int slot : {2 * entry, 2 * entry + 1}) {
            engine::Image* clone = Clone(*strip, slot);
            // A fatal check, because the lines below dereference the clone.
            ASSERT_NE(clone, nullptr) << "slot " << slot;
            EXPECT_TRUE(clone->gameObject()->activeInHierarchy()) << "slot " << slot;
            auto* player = clone->GetComponent<ImageAnimatedGif>();
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->GetGifName(), names[static_cast<std::size_t>(entry)]);
            EXPECT_EQ(Shown(*clone), FrameName(names[static_cast<std::size_t>(entry)], 0)) << "slot " << slot;
        }
        EXPECT_FLOAT_EQ(Clone(*strip, 2 * entry + 1)->color.a, 0.3f) << "the odd slots take the ghost";
        EXPECT_FLOAT_EQ(Clone(*strip, 2 * entry)->color.a, 1.0f);
    }
    // Two children, the plain template and the ghost, means the strip copied them and did not move
    // them into its slots.
    EXPECT_EQ(entryTemplate->gameObject()->parent()->childCount(), 2) << "the templates stay where they are";
}

TEST_F(ImageFilmRuloTest, SpritesFillTheSlotsInOrderAndLeaveTheRestEmpty) {
    ImageFilmRulo* strip = MakeStrip(4, false);
    // Without ghosts each slot is an entry of its own, so four slots hold four.
    EXPECT_EQ(strip->GetImageElementsSize(), 4);
    const auto sprites = effects_testing::Frames("Photo", 3);
    // Three sprites for four slots: a request smaller than the capacity is accepted and fills from
    // slot 0.
    strip->SetSprites(sprites);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(Clone(*strip, slot), nullptr);
        EXPECT_EQ(Clone(*strip, slot)->sprite, sprites[static_cast<std::size_t>(slot)]);
        EXPECT_TRUE(strip->imageElementContainers[static_cast<std::size_t>(slot)]->activeSelf());
    }
    EXPECT_EQ(Clone(*strip, 3), nullptr);
    EXPECT_FALSE(strip->imageElementContainers[3]->activeSelf());
}

TEST_F(ImageFilmRuloTest, AnEmptyRequestChangesNothing) {
    ImageFilmRulo* strip = MakeStrip(3, false);
    // Both ways of filling the strip are tried with an empty list, and neither may create a clone.
    strip->SetGifNames({});
    strip->SetSprites({});
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Clone(*strip, slot), nullptr);
    }
}

TEST_F(ImageFilmRuloTest, AnOddSlotCountWithGhostsRoundsDown) {
    // Five slots make two pairs, 5 / 2 = 2, and the fifth is left over. No slots give zero entries
    // rather than an error.
    EXPECT_EQ(MakeStrip(5, true)->GetImageElementsSize(), 2);
    EXPECT_EQ(MakeStrip(0, true)->GetImageElementsSize(), 0);
}

} // namespace
