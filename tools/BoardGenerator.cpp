/*
 * Builds the game's levels document as JSON. GenerateLevels makes one Generator, which first
 * measures the existing levels it is to keep and then makes new ones until the wanted total is
 * reached. For a new board it draws batches of candidate picture pairs, measures a batch in
 * parallel and takes the first fair one near the difficulty its slot asks for. Kept and new boards
 * share one memory of used pairs and base pictures, so the levels have to be made in play order.
 * FormatLevelsDocument then turns the finished JSON into text with a line for each board.
 */
#include "BoardGenerator.h"

#include "JobPool.h"
#include "PictureRenderer.h"
#include "scene/boards/BoardDrawer.h"
#include "scene/content/BoardFairness.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/LevelContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;
using zelvoria::BoardKind;
using zelvoria::BoardMeasure;
using zelvoria::BoardRecord;
using zelvoria::PictureDetail;
using zelvoria::PictureDetailKind;
using zelvoria::PictureRecipe;
using zelvoria::RgbaColor;
using zelvoria::RgbaPicture;
using zelvoria::boards::AsWritten;
using zelvoria::boards::BoardColours;
using zelvoria::boards::Candidate;
using zelvoria::boards::Change;
using zelvoria::boards::ChangeWords;
using zelvoria::boards::DrawableEmoji;
using zelvoria::boards::Evaluated;
using zelvoria::boards::Outcome;
using zelvoria::boards::Rounded;
using zelvoria::boards::ToPicture;

// A base picture comes back at most once in this many boards.
constexpr int kBaseSpacing = 50;
// How far a board may land from the difficulty its place in the level asks for; narrow enough that
// no board of a level stands out from its neighbours.
constexpr double kBoardWindow = 0.18;
// The spread of difficulty inside one level, from its first board to its last.
constexpr double kLevelSpread = 0.55;
// Candidates drawn and measured together; a fixed number, so the file is the same whatever the
// number of threads that measure them.
constexpr int kBatch = 8;

// PlanLevel takes the first stage whose end lies above the level's progress, so the entries of
// kStages must stay in rising order. The bound is exclusive: progress 0.10 already belongs to the
// third stage. The last bound is above 1 because the last level has progress exactly 1.
struct Stage {
    double until; // progress through the generated levels at which the stage ends
    std::vector<Change> changes;
    const char* name;
};

// Every stage keeps a kind that can change a large part of the picture (a family picture, a turn, a
// scale or a big detail), so the easy end of each level and its largest grid can always be filled.
const std::vector<Stage> kStages = {
    {0.04, {Change::Family}, "Picture Cousins"},
    {0.10, {Change::Family, Change::Mirror}, "Cousins and Mirrors"},
    {0.22, {Change::Mirror, Change::Turn, Change::Scale}, "Which Way Round"},
    {0.36, {Change::Turn, Change::Sticker, Change::Scale}, "Turns and Stickers"},
    {0.50, {Change::Sticker, Change::Erase, Change::Turn}, "Little Details"},
    {0.64, {Change::Erase, Change::Shade, Change::Scale}, "Missing Pieces"},
    {0.78, {Change::Shade, Change::Sticker, Change::Turn}, "Fine Print"},
    // The colour levels keep shapes among them, so the last hour is not one kind of search.
    {1.01, {Change::Hue, Change::Turn, Change::Lightness, Change::Sticker}, "Shades of Colour"},
};

// The largest grid of each level: a short first level on 2 × 2 alone, then a real search soon: 3 × 3
// from the second level (about the 7th board), 5 × 5 from the 9th (by about the 100th board) and 7 × 7
// from the 21st (by about the 250th).
int LargestGridOfLevel(int id) {
    // The bounds are inclusive and tested from the smallest up, so their order matters: level 8
    // still gets 4, level 9 gets 5. Ids above 20 fall through to 7, however many levels there are.
    if (id <= 1) {
        return 2;
    }
    if (id <= 3) {
        return 3;
    }
    if (id <= 8) {
        return 4;
    }
    if (id <= 14) {
        return 5;
    }
    if (id <= 20) {
        return 6;
    }
    return 7;
}

// The level's middle difficulty, through points that suit each level's grids (d = ln(tiles / core
// pixels)): the 2 × 2 taste, the first 3 × 3 level, the first 5 × 5 and the first 7 × 7 levels,
// and the last level, whose hardest boards keep a core of about 250 pixels on 7 × 7.
double LevelCentre(int id) {
    // Pairs of level id and difficulty, which must rise by id: the search below stops at the first
    // point at or beyond the level and pairs it with the one before.
    static const std::array<std::pair<double, double>, 5> kPoints = {
        {{1, -7.2}, {2, -6.6}, {9, -4.6}, {21, -3.35}, {52, -2.0}}};
    const double level = double(id);
    if (level <= kPoints.front().first) {
        return kPoints.front().second;
    }
    // Straight line between the two points around the level. Level 5 lies between (2, -6.6) and
    // (9, -4.6), so it gets -6.6 + 2.0 * 3 / 7, about -5.74. Starting at 1 keeps i - 1 in range,
    // and the early return above has dealt with levels up to the first point.
    for (std::size_t i = 1; i < kPoints.size(); ++i) {
        if (level <= kPoints[i].first) {
            const auto [x0, y0] = kPoints[i - 1];
            const auto [x1, y1] = kPoints[i];
            return y0 + (y1 - y0) * (level - x0) / (x1 - x0);
        }
    }
    // Levels beyond the last point stay at its difficulty instead of following the slope further.
    return kPoints.back().second;
}

// Text that stands for a recipe when pairs are compared in _pairs. Numbers go in as they are,
// without the rounding RecipeJson does, and details count in their order. The recipe's size is
// left out, so two recipes that differ only in size give the same key.
std::string RecipeKey(const PictureRecipe& recipe) {
    Json j = Json::object();
    j["e"] = EmojiHex(recipe.emoji);
    j["s"] = recipe.scale;
    j["r"] = recipe.rotate;
    j["m"] = recipe.mirror;
    j["f"] = recipe.flip;
    j["h"] = recipe.hue;
    j["l"] = recipe.lightness;
    j["d"] = recipe.details.size();
    for (const PictureDetail& d : recipe.details) {
        j["dd"].push_back({int(d.kind), EmojiHex(d.sticker), d.x, d.y, d.size, d.amount});
    }
    return j.dump();
}

// Writes a recipe with only the values that differ from the plain picture: a missing scale means
// 1, a missing turn, hue or lightness means 0, a missing mirror or flip means false. A reader of
// the document must use these same defaults.
Json RecipeJson(const std::string& path, const PictureRecipe& recipe) {
    Json j = Json::object();
    j["picture"] = path;
    j["emoji"] = EmojiHex(recipe.emoji);
    if (recipe.size != 0) {
        j["size"] = recipe.size;
    }
    if (recipe.scale != 1.0f) {
        j["scale"] = Rounded(recipe.scale, 0.001);
    }
    if (recipe.rotate != 0.0f) {
        j["rotate"] = Rounded(recipe.rotate, 0.1);
    }
    if (recipe.mirror) {
        j["mirror"] = true;
    }
    if (recipe.flip) {
        j["flip"] = true;
    }
    if (recipe.hue != 0.0f) {
        j["hue"] = Rounded(recipe.hue, 0.1);
    }
    if (recipe.lightness != 0.0f) {
        j["lightness"] = Rounded(recipe.lightness, 0.1);
    }
    // A detail is told apart by which of sticker, shade or erase it carries. Only a shade writes
    // its amount. Without details the "details" member is not created at all.
    for (const PictureDetail& d : recipe.details) {
        Json detail = Json::object();
        switch (d.kind) {
        case PictureDetailKind::Sticker: detail["sticker"] = EmojiHex(d.sticker); break;
        case PictureDetailKind::Shade: detail["shade"] = Rounded(d.amount, 0.01); break;
        case PictureDetailKind::Erase: detail["erase"] = true; break;
        }
        detail["x"] = Rounded(d.x, 0.001);
        detail["y"] = Rounded(d.y, 0.001);
        detail["size"] = Rounded(d.size, 0.001);
        j["details"].push_back(detail);
    }
    return j;
}

// The seven numbers for a vision have no names in the document, only positions. Their order is the
// one described in kNote, so a change here needs the same change in that text.
Json MeasureJson(const BoardMeasure& measure) {
    Json j = Json::object();
    j["tile"] = measure.tileSide;
    j["d"] = Rounded(measure.difficulty, 0.0001);
    j["faint"] = Rounded(measure.faintShare, 0.0001);
    for (zelvoria::Vision v : zelvoria::kVisions) {
        const zelvoria::VisionMeasure& seen = measure.Seen(v);
        j[zelvoria::VisionName(v)] =
            Json::array({seen.visiblePixels, Rounded(seen.share, 0.0001), Rounded(seen.meanDifference, 0.01),
                         Rounded(seen.meanLightness, 0.01), seen.corePixels, Rounded(seen.coreShare, 0.0001),
                         Rounded(seen.coreDifference, 0.01)});
    }
    return j;
}

// What Judge finds for one existing board: its fresh measure, and the verdict whose list of
// problems is empty when the board is fair.
struct Judged {
    BoardMeasure measure;
    zelvoria::Verdict verdict;
};

// Paints both pictures from their recipes and measures them anew at the tile size of the board's
// grid; a measure already stored in the document is not used. KeepLevels runs this on several
// threads with one font, so nothing here may write to shared state without a lock.
Judged Judge(EmojiFont& font, const BoardRecord& board) {
    const RgbaPicture same = ToPicture(RenderBoardPicture(font, board.sameRecipe));
    const RgbaPicture odd = ToPicture(RenderBoardPicture(font, board.oddRecipe));
    std::vector<RgbaColor> colours = BoardColours();
    if (board.customPuzzleObjectsGridColor) {
        // A board's own grid colour replaces only the first colour; the others are still measured.
        // The first one is also what the shape facts are taken against, so BoardColours must give
        // at least one.
        colours[0] = *board.customPuzzleObjectsGridColor;
    }
    Judged judged;
    judged.measure =
        zelvoria::MeasureBoard(same, odd, board.gridSize, zelvoria::TileSideOnScreen(board.gridSize), colours);
    judged.verdict = zelvoria::JudgeBoard(board, judged.measure, zelvoria::ShapeFactsOf(board, same, odd, colours[0]));
    return judged;
}

// What MakeLevel needs to know about a level. PlanLevel fills only the kinds of change and the
// name; Run then sets the centre and both grid limits, so the defaults here do not reach a
// finished level.
struct LevelPlan {
    std::vector<Change> changes;
    std::string name;
    int smallestGrid = 2;
    int largestGrid = 3;
    double centre = 0.0;
};

// Serves one run: the used pairs, the drawer's history and the medians grow with each level and
// are not reset. The font and the log are held by reference and must outlive it, while the options
// are copied.
class Generator {
public:
    // The drawer gets the base spacing plus one level's worth of boards, 60 for levels of 10.
    // MakeLevel sorts a level after drawing it, which can bring two uses of a base closer together
    // than they were drawn.
    Generator(EmojiFont& font, const std::vector<EmojiEntry>& catalogue, const BoardGeneratorOptions& options,
              std::ostream& log)
        : _font(font), _options(options), _log(log),
          _drawer(font, Drawable(catalogue), options.seed, kBaseSpacing + options.boardsPerLevel) {
        _log << "board generator: " << _drawer.DrawableCount() << " emoji of " << catalogue.size() << " drawable\n";
    }

    Json Run(const Json& existing) {
        Json document = Json::object();
        document["note"] = kNote;
        document["levels"] = Json::array();
        // Has to come before the count below, since kept levels use up part of the total, and
        // before any drawing, so that new boards see the pairs and bases already taken. If the
        // kept levels fill the total, the loop does not run.
        KeepLevels(existing, document["levels"]);
        const int generated = _options.totalLevels - int(document["levels"].size());
        std::map<std::string, int> nameUses;
        for (int g = 0; g < generated; ++g) {
            const int id = int(document["levels"].size()) + 1;
            // Progress is counted over the whole game, kept levels included. With 52 levels and 8
            // kept, the first new level is 9 and has progress 8 / 51, about 0.16, which is the
            // "Which Way Round" stage. A total of one would divide by zero, so it gets 1.
            const double progress = _options.totalLevels <= 1 ? 1.0 : double(id - 1) / double(_options.totalLevels - 1);
            LevelPlan plan = PlanLevel(progress);
            plan.centre = LevelCentre(id);
            plan.largestGrid = LargestGridOfLevel(id);
            // After the first level the grids span at most three sizes and do not go below 3: a
            // largest grid of 7 gives 5 to 7, while 4 gives 3 to 4.
            plan.smallestGrid = id == 1 ? zelvoria::kSmallestGridSize : std::max(3, plan.largestGrid - 2);
            // Several levels can fall in one stage. The first keeps the plain name and later ones
            // get a number from 2 on, as in "Fine Print" and "Fine Print 2".
            const int use = ++nameUses[plan.name];
            if (use > 1) {
                plan.name += " " + std::to_string(use);
            }
            document["levels"].push_back(MakeLevel(plan, int(document["levels"].size()) + 1));
        }
        return document;
    }

private:
    // Goes into the document as its first member. It explains the measure array by position, so it
    // must follow what MeasureJson writes.
    static constexpr const char* kNote =
        "The game's levels in play order, written by zelvoria_board_generator (tools/): each board names its two "
        "pictures (paths under resources/) and the recipe the asset generator paints each from: an emoji (hex code "
        "points) and what is done to it (scale, rotate, mirror, flip, hue, lightness, details). \"measure\" holds "
        "how visible the odd tile is, as the game draws it on the board colours at the tile's size in the default "
        "window: d = ln(tiles / core pixels), the share of the picture with a difference people notice, and for "
        "normal vision and each simulated deficiency [visible pixels, share of the tile, mean CIEDE2000, mean "
        "lightness difference, core pixels, core share of the tile, core mean CIEDE2000]; the core is the largest "
        "connected region of visible difference left once its edges are worn away by one pixel. A picture's "
        "\"size\" is its side in pixels where it is painted at its tile's size (the 2x2 and 3x3 boards). A level's "
        "boardTime is the seconds each of its boards gives. `zelvoria content "
        "check` measures the pictures again and judges every board and the curve.";

    // Starts from the last stage, so a progress that no bound exceeds still gets a plan.
    LevelPlan PlanLevel(double progress) const {
        const Stage* stage = &kStages.back();
        for (const Stage& s : kStages) {
            if (progress < s.until) {
                stage = &s;
                break;
            }
        }
        LevelPlan plan;
        plan.changes = stage->changes;
        plan.name = stage->name;
        return plan;
    }

    // Gives whole seconds from the largest grid: 8 for 2 × 2, then 9, 11, 12, 14, and 15 for 7 ×
    // 7. For 4 × 4 that is 8 + 1.4 * 2 = 10.8, rounded to 11.
    static double BoardTime(int largestGrid) {
        // Small grids are found at a glance; the largest get the configuration's full 15 s.
        return std::round(std::min(15.0, 8.0 + 1.4 * (largestGrid - 2)));
    }

    // Fills the slots from easy to hard, then sorts the boards and writes the level. A slot gets
    // up to 60 rounds of at most kBatch candidates, and if none fits the whole generation stops
    // with an exception. The level must have at least two boards, because the targets are spread
    // by dividing by count - 1.
    Json MakeLevel(const LevelPlan& plan, int id) {
        struct Accepted {
            Candidate candidate;
            Evaluated evaluated;
        };
        std::vector<Accepted> boards;
        const int count = id == 1 ? _options.firstLevelBoards : _options.boardsPerLevel;
        int attempts = 0;
        for (int slot = 0; slot < count; ++slot) {
            // Spreads the targets evenly around the level's centre, half of kLevelSpread to either
            // side. With centre -4.6 and 10 boards, slot 0 aims at -4.875 and slot 9 at -4.325.
            const double target = plan.centre + kLevelSpread * (double(slot) / double(count - 1) - 0.5);
            // The hardest board of a level is on its largest grid, so the grids grow level by level.
            const int smallestGrid = slot + 1 == count ? plan.largestGrid : plan.smallestGrid;
            // The board on the largest grid closes the level, so it must be the hardest so far; the
            // largest grid seldom lands as low as the level's top, so it may reach a little above
            // it, never far from the boards before it.
            double floor = -1e9, aim = target, window = kBoardWindow;
            // The other slots keep a floor so low that it excludes nothing; only the last one is
            // tied to the boards already chosen.
            if (slot + 1 == count) {
                std::vector<double> before;
                for (const Accepted& a : boards) {
                    floor = std::max(floor, a.evaluated.measure.difficulty);
                    before.push_back(a.evaluated.measure.difficulty);
                }
                std::sort(before.begin(), before.end());
                // The ceiling is measured from the middle of the two hardest boards so far, plus
                // the neighbour gap the fairness rules allow, less a margin of 0.05. With fewer
                // than two boards there is no such pair, so the ordinary window above the target
                // is used.
                const double ceiling = before.size() < 2
                                           ? target + kBoardWindow
                                           : zelvoria::Median({before[before.size() - 2], before.back()}) +
                                                 zelvoria::kFairness.maximumNeighbourGap - 0.05;
                const double low = std::max(floor, target - kBoardWindow);
                // Turns the range from low to ceiling into a middle and a half width, the form
                // Evaluate takes. A range of -4.40 to -4.10 gives aim -4.25 and window 0.15.
                aim = (low + ceiling) / 2.0;
                // If the ceiling lies below the low end, the half width would be negative; it
                // becomes zero instead.
                window = std::max(0.0, (ceiling - low) / 2.0);
            }
            std::optional<Accepted> found;
            Change change = plan.changes.front();
            // A kind keeps its turn for 12 rounds, so 60 rounds give five turns. With three kinds,
            // slot 1 starts at kind 1, goes to kind 2 at round 12 and to kind 0 at round 24. A
            // stage with a single kind simply keeps trying it.
            for (int round = 0; round < 60 && !found; ++round) {
                // The level's kinds take turns; one that cannot reach this board's place gives way.
                change = plan.changes[std::size_t(slot + round / 12) % plan.changes.size()];
                // Candidates are drawn one after another on this thread before any job starts, so
                // the order of draws does not depend on the threads. Pairs already used and pairs
                // whose two recipes are equal are dropped, so a batch can hold fewer than kBatch
                // or even none.
                std::vector<Candidate> batch;
                for (int i = 0; i < kBatch; ++i) {
                    Candidate c = _drawer.MakeCandidate(change);
                    const std::string key = RecipeKey(c.same) + RecipeKey(c.odd);
                    if (_pairs.count(key) == 0 && c.same != c.odd) {
                        batch.push_back(c);
                    }
                }
                // Sized before the jobs are made, so each job writes to its own element and the
                // vector never grows under them. The jobs refer to these locals, so RunJobs must
                // not return before the last one is done.
                std::vector<Outcome> evaluated(batch.size());
                std::vector<std::function<void()>> jobs;
                for (std::size_t i = 0; i < batch.size(); ++i) {
                    jobs.emplace_back([this, &batch, &evaluated, i, &plan, smallestGrid, aim, window] {
                        evaluated[i] = _drawer.Evaluate(batch[i], smallestGrid, plan.largestGrid, aim, window);
                    });
                }
                // A thread count of zero is raised to one.
                RunJobs(jobs, std::max(1u, _options.threads));
                attempts += int(batch.size());
                // Outcomes are looked at in the order drawn, not the order finished. The first
                // that fits wins even if a later one lies nearer the aim, which keeps the choice
                // the same for any number of threads.
                for (std::size_t i = 0; i < batch.size() && !found; ++i) {
                    if (evaluated[i].evaluated.accepted && evaluated[i].evaluated.measure.difficulty >= floor &&
                        _drawer.FarEnough(batch[i].base)) {
                        // The candidate comes from the outcome, not from the batch, so the recipe
                        // that is written and its measure belong together.
                        found = Accepted{evaluated[i].candidate, evaluated[i].evaluated};
                    }
                }
            }
            // The message names the slot's original target and the last kind tried, not the
            // shifted aim of a closing board.
            if (!found) {
                throw std::runtime_error("level " + std::to_string(id) + ": no fair board found near d " +
                                         std::to_string(target) + " for '" + ChangeWords(change) + "'");
            }
            // Recorded only once a board is chosen, so rejected candidates stay available. Both
            // records must be updated before the next slot draws.
            _pairs.insert(RecipeKey(found->candidate.same) + RecipeKey(found->candidate.odd));
            _drawer.Use(found->candidate.base);
            boards.push_back(*found);
        }
        // A board may land anywhere in its window, so neighbours can come out in the wrong order.
        // The closing board is at least as hard as the others, and a stable sort leaves it last
        // even on a tie.
        std::stable_sort(boards.begin(), boards.end(), [](const Accepted& a, const Accepted& b) {
            return a.evaluated.measure.difficulty < b.evaluated.measure.difficulty;
        });
        char folder[40];
        std::snprintf(folder, sizeof folder, "levels/%02d/", id);
        Json level = Json::object();
        level["id"] = id;
        level["name"] = plan.name;
        std::string words;
        // Joins the kinds as a sentence would: three become "a, b or c", two become "a or b", and
        // one stands alone.
        for (std::size_t i = 0; i < plan.changes.size(); ++i) {
            words += (i == 0 ? "" : (i + 1 == plan.changes.size() ? " or " : ", "));
            words += ChangeWords(plan.changes[i]);
        }
        // Starts from the opposite ends of the grid sizes, so the first board sets both values.
        int smallest = 7, largest = 2;
        std::vector<double> difficulties;
        for (const Accepted& a : boards) {
            smallest = std::min(smallest, a.evaluated.grid);
            largest = std::max(largest, a.evaluated.grid);
            difficulties.push_back(a.evaluated.measure.difficulty);
        }
        const double time = BoardTime(largest);
        const auto gridName = [](int g) { return std::to_string(g) + "x" + std::to_string(g); };
        level["note"] = "the odd one is " + words + "; " +
                        (smallest == largest ? "grid " + gridName(largest)
                                             : "grids " + gridName(smallest) + " to " + gridName(largest)) +
                        ", " + std::to_string(int(time)) + " s a board";
        // After the sort the front board is the easiest one, so the button shows the ordinary
        // picture of the level's first board.
        level["button"] = {{"picture", std::string(folder) + "button.png"},
                           {"emoji", EmojiHex(boards.front().candidate.same.emoji)}};
        level["buttonColor"] = ButtonColour(id);
        level["textColor"] = Json::array({0.14, 0.14, 0.22, 1});
        level["boardTime"] = time;
        level["boards"] = Json::array();
        // File names take their number from the sorted position, so the sort has to be finished by
        // now. The first board of level 3 gets "levels/03/b01_same.png" and
        // "levels/03/b01_odd.png".
        for (std::size_t j = 0; j < boards.size(); ++j) {
            char prefix[96];
            std::snprintf(prefix, sizeof prefix, "%sb%02zu", folder, j + 1);
            Json board = Json::object();
            board["same"] = RecipeJson(std::string(prefix) + "_same.png", boards[j].candidate.same);
            board["odd"] = RecipeJson(std::string(prefix) + "_odd.png", boards[j].candidate.odd);
            board["grid"] = std::to_string(boards[j].evaluated.grid) + "x" + std::to_string(boards[j].evaluated.grid);
            if (id == 1 && j == 0) {
                // The game's very first board always shows the odd one in the same corner.
                board["oddPlace"] = 3;
            }
            board["measure"] = MeasureJson(boards[j].evaluated.measure);
            level["boards"].push_back(board);
        }
        // The difficulties follow the sorted boards, so their front and back are the level's range
        // in the log line below.
        _levelMedians.push_back(zelvoria::Median(difficulties));
        char line[200];
        std::snprintf(line, sizeof line, "level %2d  %-22s grids %dx%d-%dx%d  d %.2f .. %.2f (median %.2f)  %d tried\n",
                      id, plan.name.c_str(), smallest, smallest, largest, largest, difficulties.front(),
                      difficulties.back(), _levelMedians.back(), attempts);
        _log << line;
        return level;
    }

    // Goes through the eight colours by id and starts over: level 1 takes the second entry, level
    // 8 the first, and level 9 the second again.
    static Json ButtonColour(int id) {
        static const std::array<std::array<double, 3>, 8> kPastels = {{{1.0, 0.86, 0.84},
                                                                       {0.86, 0.94, 1.0},
                                                                       {0.88, 1.0, 0.88},
                                                                       {1.0, 0.94, 0.8},
                                                                       {0.94, 0.88, 1.0},
                                                                       {1.0, 0.9, 0.95},
                                                                       {0.84, 0.98, 0.96},
                                                                       {0.96, 0.96, 0.88}}};
        const auto& c = kPastels[std::size_t(id) % kPastels.size()];
        return Json::array({c[0], c[1], c[2], 1});
    }

    // The hand-made first levels stay, their boards in order of difficulty; a board that is not
    // fair, or that repeats a picture too soon, is left out.
    void KeepLevels(const Json& existing, Json& levels) {
        // With nothing to keep, the list stays empty and Run generates the levels from the first
        // one on.
        if (_options.keptLevels <= 0 || !existing.contains("levels")) {
            return;
        }
        // The levels are used in two forms side by side: parsed records for measuring and the raw
        // JSON for what is written back. Both are read with the same indices, so levels and boards
        // must stand in the same order in each.
        const zelvoria::LevelContent content = zelvoria::LevelContent::Parse(existing.dump(), "content/levels.json");
        const auto& records = content.PuzzleLevels();
        for (std::size_t i = 0; i < records.size() && int(i) < _options.keptLevels; ++i) {
            const zelvoria::LevelRecord& record = records[i];
            Json level = existing["levels"][i];
            struct Kept {
                Json board;
                double difficulty;
            };
            std::vector<Kept> kept;
            std::vector<std::future<Judged>> judged;
            for (const BoardRecord& board : record.puzzleLevelDataList) {
                // Measuring is the slow part, so the boards of a level run at once. The tasks hold
                // references into content, which outlives them; a future from std::async also
                // waits for its task when destroyed, even if an exception leaves this loop early.
                judged.push_back(std::async(std::launch::async, [this, &board] { return Judge(_font, board); }));
            }
            int largest = 2;
            // Boards are decided strictly in their order, whichever task ends first, because the
            // spacing and repeat checks depend on the boards kept before. An exception from a task
            // comes out at get().
            for (std::size_t j = 0; j < record.puzzleLevelDataList.size(); ++j) {
                const BoardRecord& board = record.puzzleLevelDataList[j];
                const Judged result = judged[j].get();
                // An emoji the drawer does not know has no index and so cannot be too soon.
                // Otherwise the distance is counted in boards taken: last used at 10, it is too
                // soon at 59 and allowed again at 60.
                const std::optional<std::size_t> base = _drawer.IndexOf(board.sameRecipe.emoji);
                const std::optional<int> lastUse = base ? _drawer.LastUse(*base) : std::nullopt;
                const bool tooSoon = lastUse && _drawer.BoardsTaken() - *lastUse < kBaseSpacing;
                const std::string key = RecipeKey(board.sameRecipe) + RecipeKey(board.oddRecipe);
                // Several reasons can hold at once, but the log gives one: closeness first, then
                // the first problem of the verdict, then the repeated pair.
                if (!result.verdict.problems.empty() || tooSoon || _pairs.count(key) != 0) {
                    _log << "level " << i + 1 << " board " << j + 1 << " left out: "
                         << (tooSoon ? "its picture came too recently"
                                     : (result.verdict.problems.empty() ? "a repeated pair"
                                                                        : result.verdict.problems.front()))
                         << "\n";
                    continue;
                }
                // Only a kept board is recorded. One that was left out blocks neither its pair nor
                // its picture for later boards.
                _pairs.insert(key);
                _drawer.Use(base);
                largest = std::max(largest, board.gridSize);
                Json entry = existing["levels"][i]["boards"][j];
                // The JSON keeps members in the order they were added, and assigning to an
                // existing one would leave it in its old place. Erasing it first moves the new
                // measure to the end of the board.
                entry.erase("measure");
                entry["measure"] = MeasureJson(result.measure);
                kept.push_back({entry, result.measure.difficulty});
            }
            std::stable_sort(kept.begin(), kept.end(),
                             [](const Kept& a, const Kept& b) { return a.difficulty < b.difficulty; });
            std::vector<double> difficulties;
            level["boards"] = Json::array();
            for (const Kept& k : kept) {
                level["boards"].push_back(k.board);
                difficulties.push_back(k.difficulty);
            }
            // The time goes before the boards, as in the generated levels.
            Json ordered = Json::object();
            // Copies the level's other fields in their old order. The old time is dropped and
            // worked out again from the largest grid among the kept boards, which may be smaller
            // than before.
            for (auto it = level.begin(); it != level.end(); ++it) {
                if (it.key() == "boards" || it.key() == "boardTime") {
                    continue;
                }
                ordered[it.key()] = it.value();
            }
            ordered["boardTime"] = BoardTime(largest);
            ordered["boards"] = level["boards"];
            levels.push_back(ordered);
            _levelMedians.push_back(zelvoria::Median(difficulties));
            char line[160];
            std::snprintf(line, sizeof line, "level %2zu  %-22s kept, %zu boards  d %.2f .. %.2f (median %.2f)\n",
                          i + 1, record.puzzleLevelName.c_str(), kept.size(), difficulties.front(), difficulties.back(),
                          _levelMedians.back());
            _log << line;
        }
    }

    // Passes on every catalogue entry without a filter; which of them can really be drawn is seen
    // from the drawer's own count in the log.
    static std::vector<DrawableEmoji> Drawable(const std::vector<EmojiEntry>& catalogue) {
        std::vector<DrawableEmoji> drawable;
        for (const EmojiEntry& entry : catalogue) {
            drawable.push_back({entry.codePoints, entry.subgroup});
        }
        return drawable;
    }

    EmojiFont& _font;
    BoardGeneratorOptions _options;
    std::ostream& _log;
    // Within a batch, Evaluate runs on it from several threads at once. The calls that draw a
    // candidate or record a use are made only from the thread of Run, between batches.
    zelvoria::boards::BoardDrawer _drawer;
    // Keys of the pairs on kept and new boards alike, the same picture's key followed by the odd
    // one's. It covers the whole game, so a pair does not come back in a later level either.
    std::set<std::string> _pairs;
    // One median for each level in play order, read back only for the log lines.
    std::vector<double> _levelMedians;
};

} // namespace

// Each call starts with a fresh Generator, so nothing carries over from an earlier one. The
// existing document is only read. An exception from a level that cannot be filled passes through
// to the caller, and no partial document is returned.
Json GenerateLevels(EmojiFont& font, const std::vector<EmojiEntry>& catalogue, const Json& existing,
                    const BoardGeneratorOptions& options, std::ostream& log) {
    Generator generator(font, catalogue, options, log);
    return generator.Run(existing);
}

// Lays the text out by hand down to the boards and lets dump() write everything below that on one
// line. Keys are put between quotes without escaping, so they must not hold quotes or backslashes.
std::string FormatLevelsDocument(const Json& document) {
    std::string out = "{\n";
    bool firstMember = true;
    for (auto it = document.begin(); it != document.end(); ++it) {
        // Members are walked by iterator, so the comma goes before each one except the first. The
        // arrays below know their length and put it after each element except the last.
        out += firstMember ? "" : ",\n";
        firstMember = false;
        if (it.key() != "levels") {
            out += "  \"" + it.key() + "\": " + it.value().dump();
            continue;
        }
        out += "  \"levels\": [\n";
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            const Json& level = it.value()[i];
            out += "    {\n";
            bool firstField = true;
            for (auto field = level.begin(); field != level.end(); ++field) {
                out += firstField ? "" : ",\n";
                firstField = false;
                if (field.key() != "boards") {
                    out += "      \"" + field.key() + "\": " + field.value().dump();
                    continue;
                }
                out += "      \"boards\": [\n";
                // With no boards the loop writes nothing and the brackets still close, so the text
                // stays valid JSON.
                for (std::size_t j = 0; j < field.value().size(); ++j) {
                    out += "        " + field.value()[j].dump() + (j + 1 < field.value().size() ? ",\n" : "\n");
                }
                out += "      ]";
            }
            out += "\n    }" + std::string(i + 1 < it.value().size() ? ",\n" : "\n");
        }
        out += "  ]";
    }
    return out + "\n}\n";
}

} // namespace tools
