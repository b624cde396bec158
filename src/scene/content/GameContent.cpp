#include "scene/content/GameContent.h"

#include "platform/audio/SoundFile.h"
#include "platform/image/Png.h"
#include "scene/ConfigurationContent.h"
#include "scene/content/ContentLimits.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

#include <array>
#include <fstream>

namespace zelvoria {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRebuildHint = " (run the zelvoria_resources build target)";

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += text.empty() ? "" : "\n";
        text += line;
    }
    return text;
}

// Why a resource file cannot be used as it is, before anything is decoded: missing, or too large.
std::optional<std::string> FileProblem(const fs::path& file, std::uintmax_t limit, const std::string& unit) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return "not found";
    }
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        return "not readable (" + error.message() + ")";
    }
    if (bytes > limit) {
        return std::to_string(bytes) + " bytes, " + OverTheLimit(limit, unit);
    }
    return std::nullopt;
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

// The picture's size from its PNG header, so a huge one is refused before it is decoded.
std::optional<std::string> PictureSizeProblem(const fs::path& file) {
    std::array<unsigned char, 24> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != std::streamsize(header.size()) ||
        !std::equal(signature.begin(), signature.end(), header.begin()) ||
        std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR") {
        return "not a PNG picture";
    }
    const std::uint32_t width = BigEndian32(header.data() + 16);
    const std::uint32_t height = BigEndian32(header.data() + 20);
    constexpr auto side = std::uint32_t(ContentLimits::kPictureSide);
    if (width > side || height > side) {
        return std::to_string(width) + " \u00d7 " + std::to_string(height) + " pixels, " +
               OverTheLimit(side, "pixels a side");
    }
    return std::nullopt;
}

std::optional<std::string> PictureProblem(const fs::path& file, PictureCheck depth) {
    if (auto problem = FileProblem(file, ContentLimits::kPictureFileBytes, "bytes for a picture")) {
        return problem;
    }
    if (auto problem = PictureSizeProblem(file)) {
        return problem;
    }
    try {
        // The chunks first in either case, so a picture start-up refuses is refused in its words.
        platform::CheckPngChunks(file);
        if (depth == PictureCheck::Decode) {
            static_cast<void>(platform::LoadPng(file));
        }
    } catch (const std::exception& error) {
        return std::string("not a readable picture (") + error.what() + ")";
    }
    return std::nullopt;
}

class ContentChecker {
public:
    ContentChecker(const ContentFolders& folders, PictureCheck pictures, ContentReading& reading)
        : _levelsLabel(ContentFileLabel(folders.content / "levels.json")),
          _soundsLabel(ContentFileLabel(folders.content / "sounds.json")), _pictureCheck(pictures), _folders(folders),
          _reading(reading) {}

    void Problem(const std::string& line) { _reading.problems.push_back(line); }

    // Reads one file with `read`; its ContentError becomes a problem and the file is left out.
    template <class Read>
    void ReadFile(Read&& read) {
        try {
            read();
        } catch (const ContentError& error) {
            Problem(error.what());
        }
    }

    // Each picture is looked at once, however many boards share it.
    void Picture(const std::string& label, const std::string& place, std::string_view role,
                 const std::string& reference) {
        auto [it, first] = _pictures.try_emplace(reference);
        if (first) {
            it->second = PictureProblem(_folders.resources / reference, _pictureCheck);
        }
        if (it->second) {
            Problem(label + ": " + place + ": " + std::string(role) + " '" + reference + "' is " + *it->second +
                    " in " + _folders.resources.string() +
                    (*it->second == "not found" ? std::string(kRebuildHint) : ""));
        }
    }

    void Sound(const std::string& label, const std::string& place, const std::string& name, bool music) {
        if (!_reading.sounds) {
            return;
        }
        const SoundEntry* entry = _reading.sounds->Find(name);
        if (entry == nullptr) {
            Problem(label + ": " + place + ": sound '" + name + "' is not in " + _soundsLabel);
        } else if ((entry->table == SoundTable::BackgroundMusics) != music) {
            Problem(label + ": " + place + ": sound '" + name + "' is " +
                    (music ? "not a music track" : "a music track, not an effect"));
        }
    }

    void SoundFiles() {
        if (!_reading.sounds) {
            return;
        }
        for (const SoundEntry& entry : _reading.sounds->Sounds()) {
            const fs::path file = _folders.resources / entry.file;
            std::optional<std::string> problem = FileProblem(file, ContentLimits::kSoundFileBytes, "bytes for a sound");
            std::string reason;
            if (!problem && !platform::SoundFile::ReadLength(file, reason)) {
                problem = "not a readable sound (" + reason + ")";
            }
            if (problem) {
                Problem(_soundsLabel + ": sounds." + entry.name + ".file: '" + entry.file + "' is " + *problem +
                        " in " + _folders.resources.string() +
                        (*problem == "not found" ? std::string(kRebuildHint) : ""));
            }
        }
    }

    void Levels() {
        if (!_reading.levels) {
            return;
        }
        const auto& levels = _reading.levels->PuzzleLevels();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelRecord& level = levels[i];
            Picture(_levelsLabel, LevelPlace(i), "the button picture", level.puzzleLevelSpriteReference);
            for (const std::string& track : level.customBackgroundMusicPlaylist.value_or(std::vector<std::string>{})) {
                Sound(_levelsLabel, LevelPlace(i), track, true);
            }
            for (std::size_t j = 0; j < level.puzzleLevelDataList.size(); ++j) {
                const BoardRecord& board = level.puzzleLevelDataList[j];
                const std::string place = BoardPlace(i, j);
                if (board.customFindOddSucceedSound) {
                    Sound(_levelsLabel, place, *board.customFindOddSucceedSound, false);
                }
                if (board.customFindOddFailedSound) {
                    Sound(_levelsLabel, place, *board.customFindOddFailedSound, false);
                }
                Picture(_levelsLabel, place, "the same picture", board.puzzleSameObjectSpriteReference);
                Picture(_levelsLabel, place, "the odd picture", board.puzzleOddObjectSpriteReference);
            }
        }
    }

private:
    std::string _levelsLabel;
    std::string _soundsLabel;
    PictureCheck _pictureCheck;
    const ContentFolders& _folders;
    ContentReading& _reading;
    std::map<std::string, std::optional<std::string>> _pictures;
};

} // namespace

ContentRefused::ContentRefused(std::vector<std::string> problems)
    : ContentError(Joined(problems)), _problems(std::move(problems)) {}

std::string LevelPlace(std::size_t level) {
    return "levels[" + std::to_string(level) + "] (level " + std::to_string(level + 1) + ")";
}

std::string BoardPlace(std::size_t level, std::size_t board) {
    return "levels[" + std::to_string(level) + "].boards[" + std::to_string(board) + "] (level " +
           std::to_string(level + 1) + " board " + std::to_string(board + 1) + ")";
}

ContentReading CheckGameContent(const ContentFolders& folders, PictureCheck pictures) {
    ContentReading reading;
    ContentChecker check(folders, pictures, reading);
    const fs::path configurationFile = folders.content / "configuration.json";
    const fs::path levelsFile = folders.content / "levels.json";
    const fs::path adsFile = folders.content / "ads.json";
    const fs::path soundsFile = folders.content / "sounds.json";

    // The sound catalogue first: the other files name its sounds.
    check.ReadFile([&] { reading.sounds = SoundCatalogue::Read(soundsFile); });
    check.ReadFile([&] {
        // Read onto components of no scene, only to see every value and the sounds it names.
        const std::string text = ReadContentFile(configurationFile, "the configuration");
        const std::string label = "content/" + configurationFile.filename().string();
        GameConfiguration configuration;
        GameManager manager;
        const std::vector<ConfigurationSound> named = ApplyConfigurationContent(text, label, configuration, manager);
        reading.configurationText = text;
        for (const ConfigurationSound& sound : named) {
            check.Sound(label, sound.place, sound.name, sound.music);
        }
    });
    check.ReadFile([&] { reading.levels = LevelContent::Read(levelsFile); });
    check.ReadFile([&] { reading.adUnitIds = LoadAdUnitIds(adsFile); });
    check.Levels();
    check.SoundFiles();
    return reading;
}

GameContent ReadGameContent(const ContentFolders& folders) {
    ContentReading reading = CheckGameContent(folders);
    if (!reading.Usable()) {
        throw ContentRefused(std::move(reading.problems));
    }
    return GameContent{std::move(*reading.configurationText), "content/configuration.json", std::move(*reading.levels),
                       std::move(*reading.adUnitIds), std::move(*reading.sounds)};
}

} // namespace zelvoria
