// The play modes' entry beside the record: relaxed mode off for a new player, kept across starts,
// a damaged entry kept aside and replaced by the defaults, and the record never touched by it.

#include "data/PlayModesData.h"
#include "data/GameDataFixture.h"
#include "data/GameDataManager.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zelvoria::GameDataManager;
using zelvoria::PlayModesData;

class PlayModesDataTest : public testing_support::GameDataFixture {};

TEST_F(PlayModesDataTest, RelaxedModeIsOffForANewPlayerAndKeptAcrossStarts) {
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    EXPECT_FALSE(_store.HasKey(PlayModesData::kPlayModesKey)) << "reading writes nothing";
    PlayModesData::SetRelaxed(true);
    EXPECT_EQ(_store.GetString(PlayModesData::kPlayModesKey), PlayModesData::ToJson(true));
    Restart();
    EXPECT_TRUE(PlayModesData::IsRelaxed());
    PlayModesData::SetRelaxed(false);
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
}

TEST_F(PlayModesDataTest, TheRecordIsNotTouchedByTheModesEntry) {
    GameDataManager::SetScore(1234);
    const std::string record = StoredText();
    PlayModesData::SetRelaxed(true);
    EXPECT_EQ(StoredText(), record);
    Restart();
    EXPECT_EQ(GameDataManager::GetScore(), 1234);
}

struct Damaged {
    const char* name;
    const char* text;
};

class DamagedPlayModesTest : public PlayModesDataTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedPlayModesTest, IsKeptAsideAndTheDefaultsTakeItsPlace) {
    GameDataManager::SetScore(77);
    const std::string record = StoredText();
    _store.SetString(PlayModesData::kPlayModesKey, GetParam().text);
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    ASSERT_EQ(_store.GetKeptCopies().size(), 1u);
    EXPECT_EQ(_store.GetKeptCopies()[0].text, GetParam().text);
    EXPECT_EQ(_store.GetKeptCopies()[0].name.rfind("playModes.unreadable-", 0), 0u) << _store.GetKeptCopies()[0].name;
    EXPECT_EQ(_store.GetString(PlayModesData::kPlayModesKey), PlayModesData::ToJson(false));
    EXPECT_EQ(StoredText(), record) << "the record is untouched";
    EXPECT_EQ(GameDataManager::GetScore(), 77);
    // Replaced: the next start finds nothing to keep aside.
    Restart();
    EXPECT_FALSE(PlayModesData::IsRelaxed());
    EXPECT_EQ(_store.GetKeptCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Entries, DamagedPlayModesTest,
                         ::testing::Values(Damaged{"CutShort", "{\"relaxed\":tr"}, Damaged{"NotAnObject", "[true]"},
                                           Damaged{"RelaxedOfTheWrongType", "{\"relaxed\":\"yes\"}"}),
                         [](const ::testing::TestParamInfo<Damaged>& entry) { return std::string(entry.param.name); });

} // namespace
