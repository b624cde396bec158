#include "scene/content/GameContent.h"

#include "platform/audio/SoundFile.h"
#include "platform/image/Png.h"
#include "platform/paths/FileStamp.h"
#include "platform/paths/WholeFile.h"
#include "scene/ConfigurationContent.h"
#include "scene/content/CheckedPictures.h"
#include "scene/content/ClipCheck.h"
#include "scene/content/ContentLimits.h"
#include "scene/content/WebAddressCheck.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <memory>
#include <span>
#include <thread>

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
std::optional<std::string> PictureSizeProblem(std::span<const unsigned char> bytes) {
    constexpr std::size_t kHeaderBytes = 24;
    constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < kHeaderBytes || !std::equal(signature.begin(), signature.end(), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data() + 12), 4) != "IHDR") {
        return "not a PNG picture";
    }
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    constexpr auto side = std::uint32_t(ContentLimits::kPictureSide);
    if (width > side || height > side) {
        return std::to_string(width) + " \u00d7 " + std::to_string(height) + " pixels, " +
               OverTheLimit(side, "pixels a side");
    }
    return std::nullopt;
}

// Room for the largest picture the game accepts and one byte more, so a larger file shows itself
// by filling it; allocated uninitialised, so only the pages a file is read into are ever touched.
class PictureBuffer {
public:
    [[nodiscard]] std::span<unsigned char> Whole() { return {_bytes.get(), kSize}; }

private:
    static constexpr std::size_t kSize = std::size_t(ContentLimits::kPictureFileBytes) + 1;
    std::unique_ptr<unsigned char[]> _bytes = std::make_unique_for_overwrite<unsigned char[]>(kSize);
};

// Each picture is opened and read once, whatever is looked at in it; the reasons are worded and
// ordered as if each check had read the file on its own: missing, too large, not a PNG, too many
// pixels, damaged chunks, and with `Decode` not decodable.
std::optional<std::string> PictureProblem(const fs::path& file, PictureCheck depth, PictureBuffer& buffer) {
    const std::span<unsigned char> room = buffer.Whole();
    const platform::WholeFileRead read = platform::ReadWholeFile(file, room);
    if (read.outcome == platform::WholeFileRead::Outcome::NotAFile) {
        return "not found";
    }
    // A file that cannot be read is looked at as far as it could be: unopened, it is "not a PNG picture".
    const std::span<const unsigned char> bytes = room.first(read.bytes);
    if (bytes.size() == room.size()) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (error) {
            return "not readable (" + error.message() + ")";
        }
        return std::to_string(size) + " bytes, " +
               OverTheLimit(ContentLimits::kPictureFileBytes, "bytes for a picture");
    }
    if (auto problem = PictureSizeProblem(bytes)) {
        return problem;
    }
    try {
        // The chunks first in either case, so a picture start-up refuses is refused in its words.
        platform::CheckPngChunks(file, bytes);
        if (depth == PictureCheck::Decode) {
            static_cast<void>(platform::LoadPng(file));
        }
    } catch (const std::exception& failure) {
        return std::string("not a readable picture (") + failure.what() + ")";
    }
    return std::nullopt;
}

// Every picture the levels name, each looked at once however many boards share it, on a few worker
// threads while the caller goes on; the verdicts keep the order the pictures were named in.
class PictureInspection {
public:
    // With `known`, a picture found sound before whose file has not changed since is not read again.
    PictureInspection(fs::path resources, std::vector<std::string> references, PictureCheck depth,
                      const CheckedPictures* known = nullptr)
        : _resources(std::move(resources)), _references(std::move(references)), _depth(depth), _known(known),
          _verdicts(_references.size()), _stamps(_references.size()) {
        const std::size_t workers =
            depth == PictureCheck::None
                ? 0
                : std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u), _references.size());
        _workers.reserve(workers);
        for (std::size_t i = 0; i < workers; ++i) {
            _workers.emplace_back([this](const std::stop_token& stop) { Inspect(stop); });
        }
    }
    PictureInspection(const PictureInspection&) = delete;
    PictureInspection& operator=(const PictureInspection&) = delete;
    // A check nobody waits for any more stops at the next picture (std::jthread asks and joins).
    ~PictureInspection() = default;

    // The reason each picture cannot be used, or none, by the index it was named with.
    [[nodiscard]] const std::vector<std::optional<std::string>>& Verdicts() {
        for (std::jthread& worker : _workers) {
            worker.join();
        }
        _workers.clear();
        return _verdicts;
    }

    // After Verdicts: whether any picture had to be read, and the sound ones with their stamps.
    [[nodiscard]] bool ReadAny() const { return _readAny.load(); }
    [[nodiscard]] CheckedPictures SoundOnes() const {
        CheckedPictures sound;
        for (std::size_t i = 0; i < _references.size(); ++i) {
            if (!_verdicts[i] && _stamps[i]) {
                sound.Add(_references[i], *_stamps[i]);
            }
        }
        return sound;
    }

private:
    void Inspect(const std::stop_token& stop) {
        PictureBuffer buffer;
        for (std::size_t i = _next.fetch_add(1); i < _references.size() && !stop.stop_requested();
             i = _next.fetch_add(1)) {
            const fs::path file = _resources / _references[i];
            // Taken before the read: a change while it is read makes the picture be read again next time.
            _stamps[i] = platform::StampOfFile(file);
            if (_known != nullptr && _stamps[i] && _known->IsStillSound(_references[i], *_stamps[i])) {
                continue;
            }
            _readAny.store(true);
            _verdicts[i] = PictureProblem(file, _depth, buffer);
        }
    }

    const fs::path _resources;
    const std::vector<std::string> _references;
    const PictureCheck _depth;
    const CheckedPictures* _known;
    // Each worker writes only the verdicts and stamps of the indices it took; joining publishes them.
    std::vector<std::optional<std::string>> _verdicts;
    std::vector<std::optional<platform::FileStamp>> _stamps;
    std::atomic<bool> _readAny{false};
    std::atomic<std::size_t> _next{0};
    std::vector<std::jthread> _workers; // last: stopped and joined before the rest goes
};

// One line of the refusal: a text found while reading, or a picture's, worded once its verdict is in.
struct ProblemLine {
    std::string text; // the whole line, or the line up to the picture's reason
    std::optional<std::size_t> picture;
};

class ContentChecker {
public:
    ContentChecker(const ContentFolders& folders, ContentReading& reading)
        : _levelsLabel(ContentFileLabel(folders.content / "levels.json")),
          _soundsLabel(ContentFileLabel(folders.content / "sounds.json")), _folders(folders), _reading(reading) {}

    void Problem(const std::string& line) { _lines.push_back({line, std::nullopt}); }

    // Reads one file with `read`; its ContentError becomes a problem and the file is left out.
    template <class Read>
    void ReadFile(Read&& read) {
        try {
            read();
        } catch (const ContentError& error) {
            Problem(error.what());
        }
    }

    // Each picture is looked at once, however many boards share it; its line waits for the verdict.
    void Picture(const std::string& label, const std::string& place, std::string_view role,
                 const std::string& reference) {
        const auto [it, first] = _pictureIndex.try_emplace(reference, _pictures.size());
        if (first) {
            _pictures.push_back(reference);
        }
        _lines.push_back({label + ": " + place + ": " + std::string(role) + " '" + reference + "' is ", it->second});
    }

    // The pictures named so far, in the order they were first named; taken once.
    [[nodiscard]] std::vector<std::string> TakePictures() { return std::move(_pictures); }

    // Every problem line, the pictures' worded with their verdicts.
    [[nodiscard]] std::vector<std::string> Problems(const std::vector<std::optional<std::string>>& verdicts) const {
        std::vector<std::string> problems;
        for (const ProblemLine& line : _lines) {
            if (!line.picture) {
                problems.push_back(line.text);
            } else if (const std::optional<std::string>& reason = verdicts[*line.picture]) {
                problems.push_back(line.text + *reason + " in " + _folders.resources.string() +
                                   (*reason == "not found" ? std::string(kRebuildHint) : ""));
            }
        }
        return problems;
    }

    // Whether anything but a picture is wrong, known before the pictures are looked at.
    [[nodiscard]] bool HasProblemBesidesPictures() const {
        return std::any_of(_lines.begin(), _lines.end(), [](const ProblemLine& line) { return !line.picture; });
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
    const ContentFolders& _folders;
    ContentReading& _reading;
    std::vector<ProblemLine> _lines;
    std::vector<std::string> _pictures;
    std::map<std::string, std::size_t, std::less<>> _pictureIndex;
};

void CheckClips(const ContentFolders& folders, ContentChecker& check, bool decode) {
    for (const GameClip& clip : kGameClips) {
        if (const std::optional<std::string> problem = ClipProblem(folders.resources / clip.reference, decode)) {
            check.Problem(std::string(clip.role) + " '" + std::string(clip.reference) + "' is " + *problem + " in " +
                          folders.resources.string() + (*problem == "not found" ? std::string(kRebuildHint) : ""));
        }
    }
}

// Reads every content file and checks all but the pictures, which it only lists; the clips are
// decoded only when `decodeClips`.
void ReadAndCheckAllButPictures(const ContentFolders& folders, ContentReading& reading, ContentChecker& check,
                                bool decodeClips) {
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
        for (const std::string& problem : WebAddressProblems(configuration, label)) {
            check.Problem(problem);
        }
    });
    check.ReadFile([&] { reading.levels = LevelContent::Read(levelsFile); });
    check.ReadFile([&] { reading.adUnitIds = LoadAdUnitIds(adsFile); });
    check.Levels();
    check.SoundFiles();
    CheckClips(folders, check, decodeClips);
}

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
    ContentChecker check(folders, reading);
    ReadAndCheckAllButPictures(folders, reading, check, pictures == PictureCheck::Decode);
    PictureInspection inspection(folders.resources, check.TakePictures(), pictures);
    reading.problems = check.Problems(inspection.Verdicts());
    return reading;
}

struct GameContentUnderCheck::Pending {
    Pending(ContentFolders read, fs::path checkedFile)
        : folders(std::move(read)), checkedPicturesFile(std::move(checkedFile)), check(folders, reading) {}

    ContentFolders folders;
    fs::path checkedPicturesFile; // empty: every picture is read
    CheckedPictures known;
    ContentReading reading;
    ContentChecker check; // refers to the two above
    std::optional<PictureInspection> inspection;
};

GameContentUnderCheck::GameContentUnderCheck(const ContentFolders& folders, const fs::path& checkedPicturesFile)
    : _pending(std::make_unique<Pending>(folders, checkedPicturesFile)) {}

GameContentUnderCheck::GameContentUnderCheck(GameContentUnderCheck&&) noexcept = default;
GameContentUnderCheck::~GameContentUnderCheck() = default;

GameContentUnderCheck GameContentUnderCheck::Begin(const ContentFolders& folders, PictureCheck pictures,
                                                   const fs::path& checkedPicturesFile) {
    GameContentUnderCheck under(folders, checkedPicturesFile);
    Pending& pending = *under._pending;
    ReadAndCheckAllButPictures(pending.folders, pending.reading, pending.check, false);
    if (!pending.checkedPicturesFile.empty()) {
        pending.known = CheckedPictures::Read(pending.checkedPicturesFile);
    }
    pending.inspection.emplace(pending.folders.resources, pending.check.TakePictures(), pictures,
                               pending.checkedPicturesFile.empty() ? nullptr : &pending.known);
    if (pending.check.HasProblemBesidesPictures()) {
        // Refused whatever the pictures hold, but with every problem named at once.
        under.Finish();
    }
    ContentReading& reading = pending.reading;
    under._content.emplace(GameContent{std::move(*reading.configurationText), "content/configuration.json",
                                       std::move(*reading.levels), std::move(*reading.adUnitIds),
                                       std::move(*reading.sounds)});
    return under;
}

void GameContentUnderCheck::Finish() {
    if (!_pending) {
        return;
    }
    std::vector<std::string> problems = _pending->check.Problems(_pending->inspection->Verdicts());
    if (!_pending->checkedPicturesFile.empty() && _pending->inspection->ReadAny()) {
        // Kept for the next start; one that cannot be kept only costs that start the reads.
        static_cast<void>(_pending->inspection->SoundOnes().Write(_pending->checkedPicturesFile));
    }
    _pending.reset();
    if (!problems.empty()) {
        throw ContentRefused(std::move(problems));
    }
}

std::optional<std::string> LevelPictureProblem(const fs::path& file) {
    PictureBuffer buffer;
    return PictureProblem(file, PictureCheck::Chunks, buffer);
}

GameContent ReadGameContent(const ContentFolders& folders) {
    GameContentUnderCheck under = GameContentUnderCheck::Begin(folders);
    under.Finish();
    return std::move(*under._content);
}

} // namespace zelvoria
