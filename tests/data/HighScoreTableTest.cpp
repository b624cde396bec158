#include "data/HighScoreTable.h"
#include "GameDataFixture.h"
#include "engine/Log.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using testing_support::GameDataFixture;
using zelvoria::GameDataManager;
using zelvoria::HighScoreLine;
using zelvoria::HighScoreTable;

class HighScoreTableTest : public GameDataFixture {
protected:
    // As the menus and the level screen tell the table.
    static void Score(std::int32_t score) {
        GameDataManager::SetScore(score);
        HighScoreTable::OnScoreChanged(score, GameDataManager::GetLevelIndex());
    }
    static void Level(std::int32_t index) {
        GameDataManager::SetLevelIndex(index);
        HighScoreTable::OnLevelChanged(index);
    }
    // A game: a new game, then the score rising board by board, the level moving on before the last.
    static void PlayGame(const std::vector<std::int32_t>& scores, std::int32_t startLevel, std::int32_t endLevel) {
        GameDataManager::SetLevelIndex(startLevel);
        Score(0);
        for (std::size_t i = 0; i < scores.size(); ++i) {
            if (i == scores.size() - 1) {
                Level(endLevel);
            }
            Score(scores[i]);
        }
    }
    [[nodiscard]] std::vector<std::int32_t> Scores() {
        std::vector<std::int32_t> scores;
        for (const HighScoreLine& line : HighScoreTable::GetLines()) {
            scores.push_back(line.score);
        }
        return scores;
    }
};

TEST_F(HighScoreTableTest, TheTableKeepsTheTenBestGamesWithLevelAndDayAcrossRestarts) {
    // Fourteen games over fourteen days, in an order that is not the order of their scores.
    const std::int32_t finals[] = {300, 1200, 50, 900, 700, 1500, 20, 1100, 640, 80, 1000, 400, 2000, 10};
    for (std::size_t game = 0; game < std::size(finals); ++game) {
        const std::int32_t final = finals[game];
        PlayGame({final / 4, final / 2, final}, 0, static_cast<std::int32_t>(game % 5));
        _clock.Advance(std::chrono::hours{24});
        if (game % 3 == 2) {
            Restart();
        }
    }
    Restart();
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{2000, 1500, 1200, 1100, 1000, 900, 700, 640, 400, 300}));
    const std::vector<HighScoreLine>& lines = HighScoreTable::GetLines();
    // 2000 was the thirteenth game: day 13 after 2026-12-22, at level index 12 % 5 = 2.
    EXPECT_EQ(lines[0], (HighScoreLine{2000, 3, "2027-01-03"}));
    EXPECT_EQ(lines[1], (HighScoreLine{1500, 1, "2026-12-27"}));
    EXPECT_EQ(lines[9], (HighScoreLine{300, 1, "2026-12-22"}));
    EXPECT_EQ(lines[0].score, GameDataManager::GetHighestScore()) << "the record's best is the first line";
    EXPECT_EQ(HighScoreTable::FromJson(_store.GetString("highScores").value_or("")), lines);
}

TEST_F(HighScoreTableTest, AGameHasOneLineThatFollowsItsScoreAndLevelAsTheyRise) {
    PlayGame({100, 250, 400}, 2, 4);
    // Continued after a game over: the same game goes on, on the next level.
    Level(5);
    Score(600);
    ASSERT_EQ(HighScoreTable::GetLines().size(), 1u);
    EXPECT_EQ(HighScoreTable::GetLines()[0], (HighScoreLine{600, 6, "2026-12-22"}));
    // The next game starts its own line; a low one is placed under the better.
    PlayGame({30}, 0, 0);
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{600, 30}));
    // A game that never scores is not on the table.
    PlayGame({}, 0, 0);
    Score(0);
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{600, 30}));
}

TEST_F(HighScoreTableTest, AGameOutsideTheTenBestEntersOnlyOnceItBeatsTheLastLine) {
    for (std::int32_t score = 100; score <= 1000; score += 100) {
        PlayGame({score}, 0, 0);
    }
    PlayGame({50, 100}, 0, 0);
    const std::vector<std::int32_t> tied = Scores();
    EXPECT_EQ(tied.back(), 100) << "a tie does not push the earlier game out";
    EXPECT_EQ(std::count(tied.begin(), tied.end(), 100), 1);
    Score(150);
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}));
}

TEST_F(HighScoreTableTest, TheRecordsBestFromBeforeTheTableHeadsItWithoutLevelOrDay) {
    zelvoria::GameDataDto record;
    record.highestScore = 4321;
    GameDataManager::SetGameData(record);
    Restart();
    ASSERT_FALSE(_store.HasKey("highScores"));
    EXPECT_EQ(HighScoreTable::GetLines(), (std::vector<HighScoreLine>{{4321, 0, ""}}));
    PlayGame({10}, 0, 0);
    Restart();
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{4321, 10}));
}

TEST_F(HighScoreTableTest, ADamagedEntryIsKeptAsideAndTheRecordIsLeftUntouched) {
    const char* damaged[] = {
        "not json",
        "{\"score\":5}",
        "[1]",
        "[{\"score\":-1,\"level\":1,\"date\":\"2026-12-01\"}]",
        "[{\"score\":5,\"level\":\"two\",\"date\":\"2026-12-01\"}]",
        "[{\"score\":5,\"level\":1,\"date\":\"yesterday\"}]",
        "[{\"score\":5,\"level\":1}]",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        zelvoria::GameDataDto record;
        record.highestScore = 700;
        record.diamond = 12;
        GameDataManager::SetGameData(record);
        const std::string recordText = StoredText();
        _store.SetString("highScores", text);
        const std::size_t keptBefore = _store.GetKeptCopies().size();
        Restart();
        engine::LogCapture capture;
        EXPECT_EQ(HighScoreTable::GetLines(), (std::vector<HighScoreLine>{{700, 0, ""}}));
        ASSERT_EQ(_store.GetKeptCopies().size(), keptBefore + 1);
        EXPECT_EQ(_store.GetKeptCopies().back().text, text);
        EXPECT_NE(_store.GetKeptCopies().back().name.find("highScores"), std::string::npos);
        const bool told = std::any_of(capture.Lines().begin(), capture.Lines().end(), [&](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Error &&
                   line.text.starts_with("The high-score table could not be opened (") &&
                   line.text.find(_store.GetKeptCopies().back().name) != std::string::npos;
        });
        EXPECT_TRUE(told) << "one error line says why and where the text went";
        EXPECT_EQ(StoredText(), recordText);
        EXPECT_EQ(GameDataManager::GetDiamond(), 12);
        EXPECT_EQ(HighScoreTable::FromJson(_store.GetString("highScores").value_or("")),
                  (std::vector<HighScoreLine>{{700, 0, ""}}));
    }
}

TEST_F(HighScoreTableTest, AStoredTableOfMoreThanTenKeepsTheTenBest) {
    std::string text = "[";
    for (int i = 1; i <= 12; ++i) {
        text += std::string(i > 1 ? "," : "") + "{\"score\":" + std::to_string(i * 10) +
                ",\"level\":1,\"date\":\"2026-12-01\"}";
    }
    text += "]";
    const std::vector<HighScoreLine> lines = HighScoreTable::FromJson(text);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().score, 120);
    EXPECT_EQ(lines.back().score, 30);
}

} // namespace
