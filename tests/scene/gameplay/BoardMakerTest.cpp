// Boards made while playing: drawn from the shipped pictures by the generator's own code, the same
// for the same seed on every run and thread, fair by the rules of the shipped levels, a refused
// draw replaced by the next seed's, and handed out in order by the worker thread.

#include "scene/gameplay/BoardMaker.h"
#include "scene/boards/BoardDrawer.h"
#include "scene/boards/PictureRenderer.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/LevelContent.h"
#include "scene/gameplay/BoardSupply.h"
#include "scene/gameplay/ShippedGlyphs.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace zelvoria {
namespace {

const fs::path kResources = fs::path(ZELVORIA_RESOURCES_DIR);

// The levels are parsed once, on the first call. Initialisation of a local static is guarded by
// the language, so the threads of the tests below may call this at the same time.
const LevelContent& ShippedLevels() {
    static const LevelContent levels = LevelContent::Read(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "levels.json");
    return levels;
}

struct Asked {
    std::uint64_t seed;
    double difficulty;
};

// From the 2 × 2 taste to the colour boards of the last levels.
const std::vector<Asked> kAsks = {{1, -6.9}, {2, -5.8}, {3, -4.6}, {20270105, -3.8}, {77, -3.0}, {9001, -2.3}};

// Doubles and pixels are compared exactly, without a tolerance, because the same seed has to give
// the same result to the last bit. A failed assertion leaves only this helper, not the test that
// called it.
void ExpectSameBoard(const MadeBoard& a, const MadeBoard& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.board.sameRecipe, b.board.sameRecipe);
    EXPECT_EQ(a.board.oddRecipe, b.board.oddRecipe);
    EXPECT_EQ(a.board.gridSize, b.board.gridSize);
    ASSERT_TRUE(a.board.measure && b.board.measure);
    EXPECT_EQ(a.board.measure->difficulty, b.board.measure->difficulty);
    EXPECT_EQ(a.board.measure->vision, b.board.measure->vision);
    EXPECT_EQ(a.same.StraightBytes(), b.same.StraightBytes());
    EXPECT_EQ(a.odd.StraightBytes(), b.odd.StraightBytes());
}

TEST(ShippedGlyphs, PaintsAShippedPlainPictureBackFromItsOwnGlyph) {
    ShippedGlyphs glyphs(ShippedLevels(), kResources);
    const std::vector<boards::DrawableEmoji> catalogue = glyphs.Catalogue();
    ASSERT_GT(catalogue.size(), 100u);
    std::map<std::string, int> families;
    for (const boards::DrawableEmoji& e : catalogue) {
        ++families[e.subgroup];
    }
    // Fewer subgroups than pictures means that at least two pictures share one.
    EXPECT_LT(families.size(), catalogue.size()) << "the family boards join their pictures";
    // The doubled code point is a key without a glyph; asking for it has to throw, not return an
    // empty picture.
    EXPECT_THROW((void)glyphs.Glyph(U"\U0001F9FF\U0001F9FF"), std::out_of_range);

    // A plain shipped picture painted again from the glyph read out of it lands where it was.
    int compared = 0;
    for (const LevelRecord& level : ShippedLevels().PuzzleLevels()) {
        for (const BoardRecord& board : level.puzzleLevelDataList) {
            // A recipe with only emoji and size set. A board whose recipe equals it has no turn,
            // recolouring or added detail, so its file should show the bare glyph. Six such boards
            // are enough; the rest are passed over.
            PictureRecipe plain;
            plain.emoji = board.sameRecipe.emoji;
            plain.size = board.sameRecipe.size;
            if (board.sameRecipe != plain || compared >= 6) {
                continue;
            }
            const std::optional<RgbaPicture> shipped =
                RgbaPicture::Load(kResources / board.puzzleSameObjectSpriteReference);
            ASSERT_TRUE(shipped);
            const RgbaPicture painted = boards::ToPicture(boards::RenderBoardPicture(glyphs, plain));
            // Stops on a size mismatch, because the loops below read the shipped picture at the
            // painted one's coordinates.
            ASSERT_EQ(painted.Width(), shipped->Width());
            double difference = 0.0;
            for (int y = 0; y < painted.Height(); ++y) {
                for (int x = 0; x < painted.Width(); ++x) {
                    for (std::size_t c = 0; c < 4; ++c) {
                        // Weighting by alpha keeps the colour stored in transparent pixels out of
                        // the difference.
                        difference += std::abs(painted.At(x, y)[c] * painted.At(x, y)[3] -
                                               shipped->At(x, y)[c] * shipped->At(x, y)[3]);
                    }
                }
            }
            EXPECT_LT(difference / (4.0 * painted.Width() * painted.Height()), 0.02)
                << board.puzzleSameObjectSpriteReference;
            ++compared;
        }
    }
    // Fails if the levels hold too few plain pictures, so the comparison cannot be skipped
    // unnoticed.
    EXPECT_EQ(compared, 6);
}

TEST(BoardMaker, TheSameSeedGivesTheSameBoardOnTwoRunsAndTwoThreads) {
    std::vector<MadeBoard> first(kAsks.size()), second(kAsks.size());
    // Each thread builds its own maker and writes to its own vector, already at full size, so the
    // two share no mutable state here.
    const auto run = [](std::vector<MadeBoard>& out) {
        const BoardMaker maker(ShippedLevels(), kResources); // a run of its own: nothing cached from the other
        for (std::size_t i = 0; i < kAsks.size(); ++i) {
            out[i] = maker.Make(kAsks[i].seed, {kAsks[i].difficulty});
        }
    };
    // std::thread copies its arguments, so std::ref is needed for the results to land in these
    // vectors. They may be read only after both joins.
    std::thread one(run, std::ref(first));
    std::thread two(run, std::ref(second));
    one.join();
    two.join();
    for (std::size_t i = 0; i < kAsks.size(); ++i) {
        SCOPED_TRACE(kAsks[i].seed);
        ExpectSameBoard(first[i], second[i]);
    }
    // Different seeds give different boards.
    EXPECT_NE(first[0].board.sameRecipe, first[1].board.sameRecipe);
}

TEST(BoardMaker, EveryBoardMadeIsFairAndNearTheDifficultyAsked) {
    const BoardMaker maker(ShippedLevels(), kResources);
    for (const Asked& asked : kAsks) {
        SCOPED_TRACE(asked.difficulty);
        const MadeBoard made = maker.Make(asked.seed, {asked.difficulty});
        ASSERT_TRUE(made.board.measure);
        EXPECT_LE(std::abs(made.board.measure->difficulty - asked.difficulty), kMadeBoardWindow);
        // Both ends of the range are allowed sizes.
        const auto [smallest, largest] = GridsNear(asked.difficulty);
        EXPECT_GE(made.board.gridSize, smallest);
        EXPECT_LE(made.board.gridSize, largest);
        // Its own pictures, measured again as the content check does, give its figures and pass.
        const RgbaPicture same = boards::ToPicture(made.same), odd = boards::ToPicture(made.odd);
        const BoardMeasure again =
            MeasureBoard(same, odd, made.board.gridSize, TileSideOnScreen(made.board.gridSize), boards::BoardColours());
        // The made pictures, converted and measured again, have to give the very same figure, so
        // the difficulty stored with a board describes the pixels handed out.
        EXPECT_EQ(again.difficulty, made.board.measure->difficulty);
        const Verdict verdict =
            JudgeBoard(made.board, again, ShapeFactsOf(made.board, same, odd, boards::BoardColours()[0]));
        // The message is chosen with a condition because front() may not be called on an empty
        // list, which is the passing case.
        EXPECT_TRUE(verdict.problems.empty()) << (verdict.problems.empty() ? "" : verdict.problems.front());
        EXPECT_TRUE(verdict.warnings.empty());
    }
}

TEST(BoardMaker, ARefusedDrawIsDrawnAgainFromTheNextSeed) {
    const BoardMaker maker(ShippedLevels(), kResources);
    const BoardAsk ask{-3.2};
    int redrawn = 0;
    // Twelve starting seeds, so that some are likely to be refused; the check after the loop makes
    // sure at least one was.
    for (std::uint64_t seed = 100; seed < 112; ++seed) {
        const MadeBoard made = maker.Make(seed, ask);
        ASSERT_GE(made.seed, seed);
        // If seed 101 yields a board marked 103, then 101 and 102 must each be refused on their
        // own, and 103 must give that same board. Together this shows that Make takes the first
        // acceptable seed and skips none.
        for (std::uint64_t refused = seed; refused < made.seed; ++refused) {
            EXPECT_FALSE(maker.TryDraw(refused, ask)) << refused;
        }
        const std::optional<MadeBoard> own = maker.TryDraw(made.seed, ask);
        ASSERT_TRUE(own);
        ExpectSameBoard(*own, made);
        redrawn += made.seed != seed ? 1 : 0;
    }
    EXPECT_GT(redrawn, 0) << "no seed of the range was refused, so the redraw went untried";
}

TEST(BoardSupply, HandsTheBoardsBackInTheOrderOrdered) {
    // The maker is shared with the supply so that the test can make the same boards directly and
    // compare them at the end.
    auto maker = std::make_shared<const BoardMaker>(ShippedLevels(), kResources);
    BoardSupply supply(maker);
    // With nothing ordered there is nothing to wait for: TakeReady answers empty, and TakeWaiting
    // throws instead of blocking for ever.
    EXPECT_FALSE(supply.TakeReady());
    EXPECT_THROW((void)supply.TakeWaiting(), std::logic_error);
    const std::vector<Asked> asks(kAsks.begin(), kAsks.begin() + 3);
    for (const Asked& asked : asks) {
        supply.Order(asked.seed, {asked.difficulty});
    }
    // The count has to be right however far the worker has got, so boards that are finished but
    // not yet taken still count as outstanding.
    EXPECT_EQ(supply.Outstanding(), asks.size());
    std::vector<MadeBoard> taken;
    taken.push_back(supply.TakeWaiting());
    // Either way of taking may be used on each round, depending on the worker's speed, and the
    // result must not depend on it.
    while (taken.size() < asks.size()) {
        // The rest were made behind the first: once each is in, it is taken without a wait.
        if (std::optional<MadeBoard> ready = supply.TakeReady()) {
            taken.push_back(std::move(*ready));
        } else {
            taken.push_back(supply.TakeWaiting());
        }
    }
    EXPECT_EQ(supply.Outstanding(), 0u);
    for (std::size_t i = 0; i < asks.size(); ++i) {
        // Compared by position: the board at place i has to be the one made from the i-th order.
        ExpectSameBoard(taken[i], maker->Make(asks[i].seed, {asks[i].difficulty}));
    }
}

} // namespace
} // namespace zelvoria
