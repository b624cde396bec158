#include "scene/content/ContentCheck.h"

#include "scene/content/ContentError.h"
#include "scene/content/ContentNode.h"
#include "scene/content/GameContent.h"
#include "scene/content/LevelContent.h"
#include "scene/content/LuminanceDifference.h"
#include "scene/content/RgbaPicture.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace zelvoria {

namespace {

// The board backgrounds a picture is seen on: the light scheme's and the dark scheme's.
struct BoardBackgrounds {
    RgbaColor light{1.0f, 1.0f, 1.0f, 1.0f};
    RgbaColor dark{0.18f, 0.20f, 0.26f, 1.0f};
};

BoardBackgrounds ReadBackgrounds(const std::string& configurationText) {
    BoardBackgrounds backgrounds;
    const std::string label = "content/configuration.json";
    const ContentNode::Json document = ContentNode::ParseDocument(configurationText, label);
    const ContentNode root(document, "", label);
    if (auto configuration = root.Optional("gameConfiguration")) {
        if (auto light = configuration->Optional("darkModeOffPuzzleObjectsGridColor")) {
            backgrounds.light = light->AsColor();
        }
        if (auto dark = configuration->Optional("darkModeOnPuzzleObjectsGridColor")) {
            backgrounds.dark = dark->AsColor();
        }
    }
    return backgrounds;
}

std::string Counted(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string Format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

class Checker {
public:
    Checker(std::string label, std::ostream& err) : _label(std::move(label)), _err(err) {}

    void Problem(const std::string& place, const std::string& what) {
        _err << _label << ": " << place << ": " << what << "\n";
        ++_problems;
    }

    [[nodiscard]] int Problems() const { return _problems; }

private:
    std::string _label;
    std::ostream& _err;
    int _problems = 0;
};

} // namespace

int RunContentCheck(const std::filesystem::path& contentDir, const std::filesystem::path& resourcesDir,
                    std::ostream& out, std::ostream& err) {
    // First everything start-up refuses, in the very words start-up uses.
    ContentReading reading = CheckGameContent({contentDir, resourcesDir});
    for (const std::string& problem : reading.problems) {
        err << problem << "\n";
    }
    if (!reading.levels) {
        out << "content check: failed, the content cannot be read\n";
        return 1;
    }
    const BoardBackgrounds backgrounds =
        reading.configurationText ? ReadBackgrounds(*reading.configurationText) : BoardBackgrounds{};
    const std::optional<LevelContent>& content = reading.levels;

    Checker check(ContentFileLabel(contentDir / "levels.json"), err);
    double smallest = 1.0;
    std::string smallestBoard = "none";
    int boards = 0;
    const auto& levels = content->PuzzleLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const BoardRecord& board = level.puzzleLevelDataList[j];
            const std::string who = "level " + std::to_string(i + 1) + " board " + std::to_string(j + 1);
            const std::string place = BoardPlace(i, j);
            ++boards;
            // A picture that cannot be read is among the problems above already.
            const std::optional<RgbaPicture> same =
                RgbaPicture::Load(resourcesDir / board.puzzleSameObjectSpriteReference);
            const std::optional<RgbaPicture> odd =
                RgbaPicture::Load(resourcesDir / board.puzzleOddObjectSpriteReference);
            std::string measure = "pictures missing";
            bool playable = same && odd;
            if (same && odd) {
                const RgbaColor light = board.customPuzzleObjectsGridColor.value_or(backgrounds.light);
                const double difference = std::min(MeanLuminanceDifference(*same, *odd, light),
                                                   MeanLuminanceDifference(*same, *odd, backgrounds.dark));
                measure = "luminance difference " + Format("%.4f", difference);
                if (difference < smallest) {
                    smallest = difference;
                    smallestBoard = who;
                }
                if (difference < kMinimumLuminanceDifference) {
                    playable = false;
                    check.Problem(place, "the odd picture differs from the same picture by a mean luminance of " +
                                             Format("%.4f", difference) + ", below " +
                                             Format("%.4f", kMinimumLuminanceDifference) +
                                             ": make the difference show in brightness, not only in colour");
                }
            }
            char line[160];
            std::snprintf(line, sizeof line, "level %2zu board %2zu  grid %s  %2d tiles  ", i + 1, j + 1,
                          board.GridName().c_str(), board.TileCount());
            out << line << measure << "  " << (playable ? "ok" : "FAIL") << "\n";
        }
    }
    out << "content check: " << Counted(levels.size(), "level") << ", " << Counted(std::size_t(boards), "board")
        << "; smallest luminance difference " << Format("%.4f", boards > 0 ? smallest : 0.0) << " (" << smallestBoard
        << "), threshold " << Format("%.4f", kMinimumLuminanceDifference) << ": ";
    const std::size_t problems = reading.problems.size() + std::size_t(check.Problems());
    if (problems == 0) {
        out << "ok\n";
        return 0;
    }
    out << Counted(problems, "problem") << "\n";
    return 1;
}

} // namespace zelvoria
