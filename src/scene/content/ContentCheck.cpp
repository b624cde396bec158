/*
 * Checks the game's content as a whole and reports to two streams: a line for each board and a
 * summary to `out`, problems and warnings to `err`. RunContentCheck works in a fixed order:
 * CheckGameContent reads the content, the pictures are loaded, worker threads call
 * MeasureAndJudge, and then the calling thread reports the boards, judges the difficulty curve and
 * the text contrast, and sums up. Workers write nothing but their own slots in `results`;
 * Checker's counts and both streams are used by the calling thread, so they need no lock.
 */
#include "scene/content/ContentCheck.h"

#include "scene/content/BoardFairness.h"
#include "scene/content/BoardGeometry.h"
#include "scene/content/BoardMeasure.h"
#include "scene/content/ContentError.h"
#include "scene/content/ContentNode.h"
#include "scene/content/GameContent.h"
#include "scene/content/LevelContent.h"
#include "scene/content/RgbaPicture.h"
#include "scene/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace zelvoria {

namespace {

// The colours of the configuration the check needs: the boards' and the level screen's.
struct SceneColours {
    RgbaColor boardLight{1.0f, 1.0f, 1.0f, 1.0f};
    RgbaColor boardDark{0.18f, 0.20f, 0.26f, 1.0f};
    RgbaColor screenLight{0.97f, 0.94f, 0.87f, 1.0f};
    RgbaColor screenDark{0.09f, 0.10f, 0.14f, 1.0f};
    RgbaColor titleLight{0.30f, 0.33f, 0.42f, 1.0f};
    RgbaColor titleDark{0.80f, 0.82f, 0.88f, 1.0f};
};

RgbaColor ToRgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Starts from the defaults in SceneColours and replaces those the configuration names, so a
// missing key or a missing gameConfiguration leaves its default in place.
SceneColours ReadSceneColours(const std::string& configurationText) {
    SceneColours colours;
    const std::string label = "content/configuration.json";
    const ContentNode::Json document = ContentNode::ParseDocument(configurationText, label);
    const ContentNode root(document, "", label);
    if (auto configuration = root.Optional("gameConfiguration")) {
        const auto read = [&](std::string_view key, RgbaColor& into) {
            if (auto colour = configuration->Optional(key)) {
                into = colour->AsColor();
            }
        };
        read("darkModeOffPuzzleObjectsGridColor", colours.boardLight);
        read("darkModeOnPuzzleObjectsGridColor", colours.boardDark);
        read("darkModeOffMainBGColor", colours.screenLight);
        read("darkModeOnGameBGColor", colours.screenDark);
        read("darkModeOffImageTimeBarBGColor", colours.titleLight);
        read("darkModeOnImageTimeBarBGColor", colours.titleDark);
    }
    return colours;
}

std::string Counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string Format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Writes each finding as "label: place: what" and counts it. A problem makes the whole check fail,
// while a warning just adds to the number in the summary.
class Checker {
public:
    Checker(std::string label, std::ostream& err) : _label(std::move(label)), _err(err) {}

    void Problem(const std::string& place, const std::string& what) {
        _err << _label << ": " << place << ": " << what << "\n";
        ++_problems;
    }
    void Warning(const std::string& place, const std::string& what) {
        _err << _label << ": " << place << ": warning: " << what << "\n";
        ++_warnings;
    }

    [[nodiscard]] int Problems() const { return _problems; }
    [[nodiscard]] int Warnings() const { return _warnings; }

private:
    std::string _label;
    std::ostream& _err;
    int _problems = 0;
    int _warnings = 0;
};

// One board's pictures, measured and judged; computed on several threads, reported in order.
struct BoardResult {
    // Stays false for a board that was never handed to a worker, whose `measure` and `verdict` are
    // then not to be used.
    bool picturesThere = false;
    BoardMeasure measure;
    Verdict verdict;
};

BoardResult MeasureAndJudge(const BoardRecord& board, const RgbaPicture& same, const RgbaPicture& odd,
                            const SceneColours& colours) {
    BoardResult result;
    result.picturesThere = true;
    // A board's own grid colour replaces the light scheme's and leaves the dark one alone. The
    // order matters: ShapeFactsOf is given the first entry, the light one.
    const std::vector<RgbaColor> boardColours = {board.customPuzzleObjectsGridColor.value_or(colours.boardLight),
                                                 colours.boardDark};
    result.measure = MeasureBoard(same, odd, board.gridSize, TileSideOnScreen(board.gridSize), boardColours);
    result.verdict = JudgeBoard(board, result.measure, ShapeFactsOf(board, same, odd, boardColours[0]));
    if (board.measure) {
        const double stored = board.measure->difficulty, measured = result.measure.difficulty;
        const VisionMeasure& was = board.measure->Normal();
        const VisionMeasure& is = result.measure.Normal();
        // Difficulty may differ by the tolerance, but the pixel counts must be equal: a stored
        // core of 40 against a measured 41 is a problem. Just the figures for normal vision are
        // compared.
        if (std::abs(stored - measured) > kFairness.measureTolerance || was.visiblePixels != is.visiblePixels ||
            was.corePixels != is.corePixels) {
            result.verdict.problems.push_back(
                "the figures in the content (d " + Format("%.2f", stored) + ", " + std::to_string(was.visiblePixels) +
                " visible px, core " + std::to_string(was.corePixels) + " px) do not match the pictures (d " +
                Format("%.2f", measured) + ", " + std::to_string(is.visiblePixels) + " visible px, core " +
                std::to_string(is.corePixels) + " px): run zelvoria_board_generator again");
        }
    }
    return result;
}

} // namespace

int RunContentCheck(const std::filesystem::path& contentDir, const std::filesystem::path& resourcesDir,
                    std::ostream& out, std::ostream& err) {
    // First everything start-up refuses, in the very words start-up uses; each picture decoded,
    // where start-up only reads its chunks.
    ContentReading reading = CheckGameContent({contentDir, resourcesDir}, PictureCheck::Decode);
    for (const std::string& problem : reading.problems) {
        err << problem << "\n";
    }
    // Problems alone do not end the check: as long as the levels were read, the boards are still
    // measured, so one run shows as much as it can.
    if (!reading.levels) {
        out << "content check: failed, the content cannot be read\n";
        return 1;
    }
    const SceneColours colours =
        reading.configurationText ? ReadSceneColours(*reading.configurationText) : SceneColours{};
    const std::optional<LevelContent>& content = reading.levels;

    Checker check(ContentFileLabel(contentDir / "levels.json"), err);
    const auto& levels = content->PuzzleLevels();

    // A picture that cannot be read is among the problems above already. The measuring, the slow
    // part, runs on a few threads; the report keeps the content's order.
    std::vector<std::vector<std::pair<std::optional<RgbaPicture>, std::optional<RgbaPicture>>>> pictures(levels.size());
    // Pictures are loaded here on the calling thread and kept until the end, so the workers share
    // them without writing to them. Slot [i][j] belongs to level i, board j, as in `results`.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        pictures[i].resize(level.puzzleLevelDataList.size());
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const BoardRecord& board = level.puzzleLevelDataList[j];
            pictures[i][j] = {RgbaPicture::Load(resourcesDir / board.puzzleSameObjectSpriteReference),
                              RgbaPicture::Load(resourcesDir / board.puzzleOddObjectSpriteReference)};
        }
    }
    // hardware_concurrency may return 0 when it does not know, which the clamp turns into 1; a
    // machine with 16 gives 4.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::vector<BoardResult>> results(levels.size());
    {
        std::vector<std::pair<std::size_t, std::size_t>> work;
        // The results get their full size before a worker starts, since a later resize could move
        // slots that are being written. A board lacking either picture is left off the list and
        // keeps its empty result.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            results[i].resize(levels[i].puzzleLevelDataList.size());
            for (std::size_t j = 0; j < levels[i].puzzleLevelDataList.size(); ++j) {
                if (pictures[i][j].first && pictures[i][j].second) {
                    work.emplace_back(i, j);
                }
            }
        }
        // Declared after `work` so that it is destroyed first: should get() throw, the remaining
        // futures wait for their threads while the list those threads read still exists.
        std::vector<std::future<void>> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.push_back(std::async(std::launch::async, [&, t] {
                // Each worker steps through the list by the number of threads, so no two take the
                // same board: with 4 threads and 10 boards, worker 1 takes entries 1, 5 and 9.
                for (std::size_t k = t; k < work.size(); k += threads) {
                    const auto [i, j] = work[k];
                    results[i][j] = MeasureAndJudge(levels[i].puzzleLevelDataList[j], *pictures[i][j].first,
                                                    *pictures[i][j].second, colours);
                }
            }));
        }
        // get() waits for the worker and passes on an exception thrown in it, so past this loop
        // the results are complete.
        for (auto& worker : workers) {
            worker.get();
        }
    }

    int boards = 0;
    double easiest = 0.0, hardest = 0.0;
    std::string hardestBoard = "none", worstBoard = "none";
    int smallestCore = -1;
    // Where each grid is first met, counting the boards of the game in play order.
    std::map<int, std::pair<int, std::string>> firstOfGrid;
    std::vector<std::vector<double>> difficulties(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const BoardRecord& board = level.puzzleLevelDataList[j];
            const BoardResult& result = results[i][j];
            const std::string who = "level " + std::to_string(i + 1) + " board " + std::to_string(j + 1);
            const std::string place = BoardPlace(i, j);
            ++boards;
            // try_emplace keeps an entry already there, so the first board of each grid stays.
            // `boards` was just raised and counts from 1: after a first level of 5 boards, level 2
            // board 1 is number 6.
            firstOfGrid.try_emplace(board.gridSize, boards, who);
            std::string figures = "pictures missing";
            std::string verdict = "FAIL";
            if (result.picturesThere) {
                const BoardMeasure& m = result.measure;
                figures = std::string(KindName(KindOf(board))) + "  " + DescribeMeasure(m);
                for (const std::string& problem : result.verdict.problems) {
                    check.Problem(place, problem + " [" + figures + "]");
                }
                for (const std::string& warning : result.verdict.warnings) {
                    check.Warning(place, warning + " [" + figures + "]");
                }
                verdict = !result.verdict.problems.empty() ? "FAIL" : (result.verdict.warnings.empty() ? "ok" : "warn");
                difficulties[i].push_back(m.difficulty);
                if (difficulties[i].size() == 1 && i == 0) {
                    easiest = hardest = m.difficulty;
                }
                // The first board measured in level 1 has just set `hardest` to its own value, so
                // it is not greater; the test for "none" is what gives it the name. On a tie the
                // earlier board stays.
                if (m.difficulty > hardest || hardestBoard == "none") {
                    hardest = m.difficulty;
                    hardestBoard = who;
                }
                easiest = std::min(easiest, m.difficulty);
                if (smallestCore < 0 || m.Normal().corePixels < smallestCore) {
                    smallestCore = m.Normal().corePixels;
                    worstBoard = who + " (core " + std::to_string(smallestCore) + " px, " +
                                 std::to_string(m.Normal().visiblePixels) + " visible px, d " +
                                 Format("%.2f", m.difficulty) + ")";
                }
            }
            char line[160];
            std::snprintf(line, sizeof line, "level %2zu board %2zu  grid %s  %2d tiles  ", i + 1, j + 1,
                          board.GridName().c_str(), board.TileCount());
            // A board without pictures is listed as FAIL too, but this adds nothing to the counts
            // in `check`.
            out << line << figures << "  " << verdict << "\n";
        }
    }
    for (const std::string& problem : JudgeCurve(difficulties)) {
        check.Problem("the curve", problem);
    }
    const RgbaColor ink = ToRgba(ui::palette::kInk), inkOnDark = ToRgba(ui::palette::kInkOnDark);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        const std::string levelPlace = "levels[" + std::to_string(i) + "] (level " + std::to_string(i + 1) + ")";
        std::vector<RgbaColor> screens;
        for (const BoardRecord& board : level.puzzleLevelDataList) {
            // The board's own background comes first, then the level's, then the configured light
            // one.
            screens.push_back(
                board.customBackgroundColor.value_or(level.customBackgroundColor.value_or(colours.screenLight)));
        }
        // unique drops equal neighbours alone, hence the sort; nine boards on one background leave
        // a single colour to judge.
        std::sort(screens.begin(), screens.end());
        screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
        std::vector<std::string> problems =
            JudgeTextContrast({{"the level title", colours.titleLight}, {"the seconds left", ink}}, screens);
        // The dark scheme is judged against its one configured screen colour, as custom
        // backgrounds go into `screens` alone.
        for (const std::string& p : JudgeTextContrast({{"the level title in the dark scheme", colours.titleDark},
                                                       {"the seconds left in the dark scheme", inkOnDark}},
                                                      {colours.screenDark})) {
            problems.push_back(p);
        }
        for (const std::string& p : JudgeTextContrast({{"the level's name on its button", level.puzzleLevelTextColor}},
                                                      {level.puzzleLevelColor})) {
            problems.push_back(p);
        }
        for (const std::string& problem : problems) {
            check.Problem(levelPlace, problem);
        }
    }

    out << "content check: " << Counted(levels.size(), "level") << ", " << Counted(std::size_t(boards), "board")
        << "; d from " << Format("%.2f", easiest) << " to " << Format("%.2f", hardest) << " (hardest " << hardestBoard
        << "); worst board " << worstBoard << ";";
    // Grids of other sizes are gathered in firstOfGrid but not shown here; one of these three that
    // no board uses reads "none".
    for (const int grid : {3, 5, 7}) {
        const auto first = firstOfGrid.find(grid);
        out << " first " << grid << "x" << grid << " "
            << (first == firstOfGrid.end()
                    ? std::string("none")
                    : "at board " + std::to_string(first->second.first) + " (" + first->second.second + ")")
            << (grid == 7 ? ";" : ",");
    }
    out << " " << Counted(std::size_t(check.Warnings()), "warning") << ": ";
    // Start-up's problems count as well, so a refused sound file fails the check even when the
    // boards are all fair. Warnings alone leave the return value at 0.
    const std::size_t problems = reading.problems.size() + std::size_t(check.Problems());
    if (problems == 0) {
        out << "ok\n";
        return 0;
    }
    out << Counted(problems, "problem") << "\n";
    return 1;
}

} // namespace zelvoria
