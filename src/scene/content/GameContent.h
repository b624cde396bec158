#pragma once
// Everything the game reads from content/, read and checked whole before a scene is built from it:
// the configuration, the levels, the ad unit ids and the sound catalogue; every sound name one of
// them gives (known to the catalogue, and in the right table); every picture the levels name
// (present, decodable, of a sane size); every sound file of the catalogue (present and readable);
// the configuration's web addresses (http or https); the video clips (ClipCheck.h).
// Start-up and `zelvoria content check` read the content through here, so they refuse the same
// content with the same messages.

#include "scene/content/ContentError.h"
#include "scene/content/LevelContent.h"
#include "scene/content/SoundCatalogue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvoria {

struct ContentFolders {
    std::filesystem::path content;   // the designer's JSON files
    std::filesystem::path resources; // the generated pictures and sounds they name
};

// What was read, and every reason the game would refuse it, each a line "file: place: what".
// A file that cannot be read or parsed is left out; the others are still read and checked.
struct ContentReading {
    std::optional<std::string> configurationText;
    std::optional<LevelContent> levels;
    std::optional<std::map<std::string, std::string>> adUnitIds;
    std::optional<SoundCatalogue> sounds;
    std::vector<std::string> problems;

    [[nodiscard]] bool Usable() const { return problems.empty(); }
};

// The content as the game uses it; only ever made from content without a problem.
struct GameContent {
    std::string configurationText;
    std::string configurationLabel;
    LevelContent levels;
    std::map<std::string, std::string> adUnitIds;
    SoundCatalogue sounds;
};

// Every problem of the content is a line of the message, in the order they were found.
class ContentRefused : public ContentError {
public:
    explicit ContentRefused(std::vector<std::string> problems);
    [[nodiscard]] const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

// How far each picture is looked at: start-up reads every chunk of every picture and checks it
// whole and undamaged (decoding all of them would cost more than the rest of start-up together);
// the content check decodes each one as well. A browser page fetches a level's pictures only when
// the level is played, so its start-up looks at none of them (`None`) and each is looked at as it
// arrives (LevelPictureProblem).
enum class PictureCheck { Chunks, Decode, None };

// Reads and checks all of it; never throws for the content's sake.
[[nodiscard]] ContentReading CheckGameContent(const ContentFolders& folders,
                                              PictureCheck pictures = PictureCheck::Chunks);
// The same check; throws ContentRefused naming every problem when there is one.
[[nodiscard]] GameContent ReadGameContent(const ContentFolders& folders);
// What start-up would say of one picture it looks at (its chunks read, as at start), in the same
// words ("not found", "not a PNG picture", …), or nothing when it may be used.
[[nodiscard]] std::optional<std::string> LevelPictureProblem(const std::filesystem::path& file);

// Start-up's reading in two steps, so the scene can be built while the pictures are looked at:
// Begin reads and checks everything but the pictures and leaves those to a few worker threads;
// Finish waits for them. The same content is refused with the same lines as ReadGameContent's,
// only later: nothing may act on the content (run a hook, show a frame) before Finish has passed.
class GameContentUnderCheck {
public:
    // Throws ContentRefused at once when anything besides a picture is wrong (the pictures are
    // waited for first, so every problem is named).
    // With `checkedPicturesFile`, the pictures found sound at an earlier start whose files have not
    // changed since are not read again, and the list is kept there for the next (CheckedPictures.h).
    [[nodiscard]] static GameContentUnderCheck Begin(const ContentFolders& folders,
                                                     PictureCheck pictures = PictureCheck::Chunks,
                                                     const std::filesystem::path& checkedPicturesFile = {});

    GameContentUnderCheck(GameContentUnderCheck&&) noexcept;
    GameContentUnderCheck& operator=(GameContentUnderCheck&&) = delete;
    // Without Finish, the pictures not looked at yet are left so.
    ~GameContentUnderCheck();

    // Everything but the pictures' verdict, usable from Begin on.
    [[nodiscard]] const GameContent& Content() const { return *_content; }
    // Waits for the pictures; throws ContentRefused naming every problem when there is one.
    void Finish();

private:
    struct Pending;
    friend GameContent ReadGameContent(const ContentFolders& folders);

    GameContentUnderCheck(const ContentFolders& folders, const std::filesystem::path& checkedPicturesFile);

    std::optional<GameContent> _content;
    std::unique_ptr<Pending> _pending; // none once finished
};

// Where each board's and level's problems are told: "levels[0].boards[1] (level 1 board 2)".
[[nodiscard]] std::string LevelPlace(std::size_t level);
[[nodiscard]] std::string BoardPlace(std::size_t level, std::size_t board);

} // namespace zelvoria
