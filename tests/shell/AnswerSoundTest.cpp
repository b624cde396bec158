/*
 * Checks how the game manager picks the sound for a right or a wrong answer, from the shared lists
 * in the configuration or from the current board's own data. Each test builds a fresh shell scene
 * and runs one frame so the manager has started, then writes the lists and boards straight into
 * the configuration. The returned name, or nullopt, is what the tests compare.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ShellFixture.h"
#include "gameplay/level/PuzzleLevel.h"

namespace {

using zelvoria::GameDataManager;
using zelvoria::PuzzleLevel;
using zelvoria::PuzzleLevelData;
using zelvoria::testing::ShellFixture;

TEST(AnswerSounds, TheDrawSkipsEmptyEntriesAndAnAllEmptyListPlaysNothing) {
    ShellFixture f;
    f.Frames(1);
    f.configuration->findOddSucceedSounds = {"ding", "", "chime"};
    std::set<std::string> drawn;
    // One draw yields one name, so it is repeated until both usable names have practically
    // certainly come up.
    for (int i = 0; i < 300; ++i) {
        const auto name = f.manager->PlayFindOddSucceedSound();
        ASSERT_TRUE(name.has_value());
        drawn.insert(*name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"ding", "chime"}));

    f.configuration->findOddFailedSounds = {"", ""};
    EXPECT_EQ(f.manager->PlayFindOddFailedSound(), std::nullopt);
    f.configuration->findOddFailedSounds.clear();
    EXPECT_EQ(f.manager->PlayFindOddFailedSound(), std::nullopt);
}

TEST(AnswerSounds, TheBoardsOwnSoundWinsWhenItsFlagIsSet) {
    ShellFixture f;
    f.Frames(1);
    f.configuration->findOddSucceedSounds = {"ding"};
    f.configuration->findOddFailedSounds = {"buzz"};
    auto* level = engine::GameObject::Create("Level1")->AddComponent<PuzzleLevel>();
    level->puzzleLevelId = 1;
    PuzzleLevelData plain;
    PuzzleLevelData custom;
    custom.useCustomFindOddSucceedSound = true;
    custom.customFindOddSucceedSound = "fanfare";
    custom.useCustomFindOddFailedSound = true; // flag without a sound: the list is used
    // Sub-index 0 selects plain, whose flags are unset, and 1 selects custom.
    level->puzzleLevelDataList = {plain, custom};
    f.configuration->puzzleLevels = {level};

    GameDataManager::SetLevelSubIndex(0);
    EXPECT_EQ(f.manager->PlayFindOddSucceedSound(), "ding");
    GameDataManager::SetLevelSubIndex(1);
    EXPECT_EQ(f.manager->PlayFindOddSucceedSound(), "fanfare");
    EXPECT_EQ(f.manager->PlayFindOddFailedSound(), "buzz");
}

} // namespace
