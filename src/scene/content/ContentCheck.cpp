#include "scene/content/ContentCheck.h"

#include "scene/content/ContentError.h"
#include "scene/content/ContentNode.h"
#include "scene/content/LevelContent.h"
#include "scene/content/LuminanceDifference.h"
#include "scene/content/RgbaPicture.h"
#include "scene/content/SoundCatalogue.h"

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

BoardBackgrounds ReadBackgrounds(const std::filesystem::path& contentDir) {
    BoardBackgrounds backgrounds;
    const std::filesystem::path file = contentDir / "configuration.json";
    if (!std::filesystem::exists(file)) {
        return backgrounds;
    }
    const std::string label = ContentFileLabel(file);
    const ContentNode::Json document = ContentNode::ParseDocument(ReadContentFile(file, "the configuration"), label);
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
    Checker(std::string label, std::filesystem::path resourcesDir, std::ostream& err)
        : _label(std::move(label)), _resourcesDir(std::move(resourcesDir)), _err(err) {}

    void Problem(const std::string& place, const std::string& what) {
        _err << _label << ": " << place << ": " << what << "\n";
        ++_problems;
    }

    std::optional<RgbaPicture> Picture(const std::string& place, std::string_view role, const std::string& reference) {
        std::string reason;
        std::optional<RgbaPicture> picture = RgbaPicture::Load(_resourcesDir / reference, &reason);
        if (!picture) {
            Problem(place, std::string(role) + " '" + reference + "' is " + reason + " in " + _resourcesDir.string() +
                               " (run the zelvoria_resources build target)");
        }
        return picture;
    }

    void Sound(const std::optional<SoundCatalogue>& catalogue, const std::string& place, const std::string& name,
               bool music) {
        if (!catalogue) {
            return;
        }
        const SoundEntry* entry = catalogue->Find(name);
        if (entry == nullptr) {
            Problem(place, "sound '" + name + "' is not in content/sounds.json");
        } else if ((entry->table == SoundTable::BackgroundMusics) != music) {
            Problem(place, "sound '" + name + "' is " + (music ? "not a music track" : "a music track, not an effect"));
        }
    }

    [[nodiscard]] int Problems() const { return _problems; }

private:
    std::string _label;
    std::filesystem::path _resourcesDir;
    std::ostream& _err;
    int _problems = 0;
};

} // namespace

int RunContentCheck(const std::filesystem::path& contentDir, const std::filesystem::path& resourcesDir,
                    std::ostream& out, std::ostream& err) {
    const std::filesystem::path levelsFile = contentDir / "levels.json";
    std::optional<LevelContent> content;
    BoardBackgrounds backgrounds;
    std::optional<SoundCatalogue> sounds;
    try {
        content = LevelContent::Read(levelsFile);
        backgrounds = ReadBackgrounds(contentDir);
        if (std::filesystem::exists(contentDir / "sounds.json")) {
            sounds = SoundCatalogue::Read(contentDir / "sounds.json");
        }
    } catch (const ContentError& error) {
        err << error.what() << "\n";
        out << "content check: failed, the content cannot be read\n";
        return 1;
    }

    Checker check(ContentFileLabel(levelsFile), resourcesDir, err);
    double smallest = 1.0;
    std::string smallestBoard = "none";
    int boards = 0;
    const auto& levels = content->PuzzleLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelRecord& level = levels[i];
        const std::string levelPlace = "levels[" + std::to_string(i) + "] (level " + std::to_string(i + 1) + ")";
        (void)check.Picture(levelPlace, "the button picture", level.puzzleLevelSpriteReference);
        for (const std::string& track : level.customBackgroundMusicPlaylist.value_or(std::vector<std::string>{})) {
            check.Sound(sounds, levelPlace, track, true);
        }
        for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
            const BoardRecord& board = level.puzzleLevelDataList[j];
            const std::string who = "level " + std::to_string(i + 1) + " board " + std::to_string(j + 1);
            const std::string place =
                "levels[" + std::to_string(i) + "].boards[" + std::to_string(j) + "] (" + who + ")";
            ++boards;
            if (board.customFindOddSucceedSound) {
                check.Sound(sounds, place, *board.customFindOddSucceedSound, false);
            }
            if (board.customFindOddFailedSound) {
                check.Sound(sounds, place, *board.customFindOddFailedSound, false);
            }
            const std::optional<RgbaPicture> same =
                check.Picture(place, "the same picture", board.puzzleSameObjectSpriteReference);
            const std::optional<RgbaPicture> odd =
                check.Picture(place, "the odd picture", board.puzzleOddObjectSpriteReference);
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
    if (check.Problems() == 0) {
        out << "ok\n";
        return 0;
    }
    out << Counted(std::size_t(check.Problems()), "problem") << "\n";
    return 1;
}

} // namespace zelvoria
