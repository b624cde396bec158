// Start-up reads the content in two steps: everything but the pictures at once, the pictures while
// the scene is built. Whatever the step, the same content is refused with the same lines as the
// whole check gives, in the same order.

#include "scene/content/GameContent.h"

#include "ContentTestFolder.h"
#include "platform/paths/FileStamp.h"
#include "scene/content/CheckedPictures.h"
#include "scene/content/ClipCheck.h"
#include "scene/content/ContentLimits.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using zelvoria::ContentRefused;
using zelvoria::GameContentUnderCheck;
using zelvoria::testing::ContentTestFolder;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

using Rgba = std::array<Uint8, 4>;

// Paints a disc about (8, 16) on a transparent ground. The test is strict, so (13, 16) with 5 * 5
// = 25 is painted and (14, 16) with 6 * 6 = 36 is not. In a picture 32 wide the disc lies left of
// the middle, so its mirror image differs from it.
Rgba Disc(int x, int y) {
    const int dx = x - 8, dy = y - 16;
    return dx * dx + dy * dy < 36 ? Rgba{250, 210, 80, 255} : Rgba{0, 0, 0, 0};
}

// Reads in binary mode, so no byte is translated on the way. A file that can't be opened gives an
// empty string, not an exception.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before a caller checks it or takes its stamp.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One level of two boards; the second board's odd picture is the one a case spoils.
class GameContentFixture : public ::testing::Test {
protected:
    // Lays out content that passes the check, so that a problem line in a test comes from what
    // that test spoils. It runs anew before each case, and the folder's constructor has already
    // made the content and resources folders.
    void SetUp() override {
        _folder.WriteContent("configuration.json", R"({"gameManager": {}, "gameConfiguration": {}})");
        fs::copy_file(fs::path(ZELVORIA_SOURCE_DIR) / "content" / "ads.json", _folder.Content() / "ads.json");
        _folder.WriteContent("sounds.json", R"({"sounds": {
            "yay": {"file": "sounds/yay.wav", "length": 0.08, "role": "customFindOddSucceedSound"}}})");
        // copy_file makes no folders, so this one has to exist before the sound is copied into it.
        fs::create_directories(_folder.Resources() / "sounds");
        fs::copy_file(fs::path(ZELVORIA_RESOURCES_DIR) / "sounds" / "button_click.wav",
                      _folder.Resources() / "sounds" / "yay.wav");
        _folder.CopyTheGamesClips();
        // All five pictures hold the same pixels; the odd one of a board is set apart by the
        // "mirror" field that WriteLevels gives it.
        for (const char* picture : {"button", "b1_same", "b1_odd", "b2_same", "b2_odd"}) {
            _folder.WritePicture("levels/01/" + std::string(picture) + ".png", 32, Disc);
        }
        // An empty object changes no field, so both boards start out good. A test may call
        // WriteLevels again to write the whole file anew.
        WriteLevels(Json::object());
    }

    // `secondBoard` adds or replaces fields of the second board.
    void WriteLevels(const Json& secondBoard) const {
        Json boards = Json::array();
        // The index counts from 1 to match the file names: board 1 gets 'levels/01/b1_same.png'
        // and a 2x2 grid, board 2 gets 'levels/01/b2_same.png' and a 3x3 grid.
        for (int index = 1; index <= 2; ++index) {
            const std::string prefix = "levels/01/b" + std::to_string(index);
            boards.push_back(Json{{"same", {{"picture", prefix + "_same.png"}, {"emoji", "1F34E"}}},
                                  {"odd", {{"picture", prefix + "_odd.png"}, {"emoji", "1F34E"}, {"mirror", true}}},
                                  {"grid", index == 1 ? "2x2" : "3x3"}});
        }
        // update works on the top-level fields: {"succeedSound": "hooray"} is added beside the
        // others, while a given "odd" would replace the whole odd object, its picture and mirror
        // included.
        boards[1].update(secondBoard);
        const Json level{{"id", 1},
                         {"name", "Test"},
                         {"button", {{"picture", "levels/01/button.png"}, {"emoji", "1F34E"}}},
                         {"boards", boards}};
        _folder.WriteContent("levels.json", Json{{"levels", Json::array({level})}}.dump(2));
    }

    [[nodiscard]] zelvoria::ContentFolders Folders() const { return {_folder.Content(), _folder.Resources()}; }
    // The second board's odd picture: index 1 in the boards array, but "board 2" in the problem
    // lines.
    [[nodiscard]] fs::path Spoilt() const { return _folder.Resources() / "levels/01/b2_odd.png"; }

    // The lines the whole check gives, as `content check` prints them.
    [[nodiscard]] std::vector<std::string> WholeCheck() const { return zelvoria::CheckGameContent(Folders()).problems; }

    // GoogleTest builds a new fixture object for each test, so each case spoils files in a folder
    // of its own.
    ContentTestFolder _folder;
};

// 4194304 bytes. The OneByteTooLarge case spells this number and the next one out in its expected
// text, so a change of the limit has to be made there too.
constexpr std::size_t kLimit = std::size_t(zelvoria::ContentLimits::kPictureFileBytes);

struct PictureDamage {
    // Also becomes the end of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* name;
    std::function<std::string(const std::string&)> spoil; // the whole picture in, the file's bytes out
    const char* reason;                                   // the line's end, after "'…b2_odd.png' is "
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// PictureDamage. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureDamage& damage, std::ostream* out) { *out << damage.name; }

class PictureDamages : public GameContentFixture, public ::testing::WithParamInterface<PictureDamage> {};

TEST_P(PictureDamages, PassTheFirstStepAndAreRefusedAtTheEndInTheWholeChecksWords) {
    // The picture is read whole before WriteBytes opens the same file and empties it, since
    // arguments are evaluated before the call.
    WriteBytes(Spoilt(), GetParam().spoil(ReadBytes(Spoilt())));
    const std::vector<std::string> expected = WholeCheck();
    // An assertion that ends the test, because the lines below index expected[0].
    ASSERT_EQ(expected.size(), 1u) << ::testing::PrintToString(expected);
    EXPECT_NE(expected[0].find("content/levels.json: levels[0].boards[1] (level 1 board 2): the odd picture "
                               "'levels/01/b2_odd.png' is " +
                               std::string(GetParam().reason)),
              std::string::npos)
        << expected[0];

    // Begin stands outside the try block: if the first step refused the damaged picture, the
    // exception would fail the test. Only Finish may refuse it.
    GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders());
    ASSERT_EQ(underCheck.Content().levels.PuzzleLevels().size(), 1u) << "the scene can be built from the rest";
    try {
        underCheck.Finish();
        ADD_FAILURE() << "a damaged picture passed";
    } catch (const ContentRefused& refused) {
        // Compares the whole list, so the wording, the number of lines and their order must all
        // match what the check gives.
        EXPECT_EQ(refused.Problems(), expected);
    }
}

// A browser page fetches a level's pictures when the level is played: its start-up passes whatever
// they hold, and each is refused as it arrives, with the reason start-up would have given.
TEST_P(PictureDamages, AreLeftByAStartThatFetchesPicturesLaterAndRefusedOnArrivalInTheSameWords) {
    WriteBytes(Spoilt(), GetParam().spoil(ReadBytes(Spoilt())));
    const std::vector<std::string> expected = WholeCheck();
    ASSERT_EQ(expected.size(), 1u) << ::testing::PrintToString(expected);

    GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders(), zelvoria::PictureCheck::None);
    EXPECT_NO_THROW(underCheck.Finish());
    // LevelPictureProblem gives the bare reason, without the level, board or picture name, so it
    // is looked for inside the longer line right after "'levels/01/b2_odd.png' is ".
    const std::optional<std::string> problem = zelvoria::LevelPictureProblem(Spoilt());
    ASSERT_TRUE(problem.has_value()) << "a damaged picture passed on arrival";
    EXPECT_NE(expected[0].find("'levels/01/b2_odd.png' is " + *problem), std::string::npos)
        << expected[0] << "\n  on arrival: " << *problem;
    // A sound picture of the same level gives no problem, so the refusal above is due to the
    // damage.
    EXPECT_EQ(zelvoria::LevelPictureProblem(_folder.Resources() / "levels/01/b1_odd.png"), std::nullopt);
}

TEST_P(PictureDamages, AreRefusedThoughAnEarlierStartFoundThePictureSoundAndItsTimeIsPutBack) {
    // The cache folder does not exist yet, so the first start has to make it for the list to be
    // found below. It lies beside the content folder, within the scratch folder, and goes away
    // with it.
    const fs::path checked = _folder.Content().parent_path() / "cache" / "checked-pictures.txt";
    // The pictures are still whole here: this start passes and leaves the list that the second
    // start is given.
    GameContentUnderCheck::Begin(Folders(), zelvoria::PictureCheck::Chunks, checked).Finish();
    ASSERT_TRUE(zelvoria::CheckedPictures::Read(checked).IsStillSound("levels/01/b2_odd.png",
                                                                      *platform::StampOfFile(Spoilt())));
    // The time has to be taken before the write and put back after it. In the
    // ABitFlippedInTheImageData case the length stays the same too, and the file is rewritten in
    // place, so what still tells the two files apart is the stamp's change time, which setting the
    // write time does not restore.
    const fs::file_time_type before = fs::last_write_time(Spoilt());
    WriteBytes(Spoilt(), GetParam().spoil(ReadBytes(Spoilt())));
    fs::last_write_time(Spoilt(), before);
    const std::vector<std::string> expected = WholeCheck();

    GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders(), zelvoria::PictureCheck::Chunks, checked);
    try {
        underCheck.Finish();
        ADD_FAILURE() << "a damaged picture passed";
    } catch (const ContentRefused& refused) {
        EXPECT_EQ(refused.Problems(), expected);
    }
    // Asked with the damaged file's present stamp, so this would fail if the second start had
    // listed the picture before refusing it.
    EXPECT_FALSE(
        zelvoria::CheckedPictures::Read(checked).IsStillSound("levels/01/b2_odd.png", *platform::StampOfFile(Spoilt())))
        << "a refused picture is not kept as sound";
    // One refusal does not cost the other pictures their place in the list, so they need not be
    // read again for it.
    EXPECT_TRUE(zelvoria::CheckedPictures::Read(checked).IsStillSound(
        "levels/01/b1_odd.png", *platform::StampOfFile(_folder.Resources() / "levels/01/b1_odd.png")))
        << "the others are";
}

// CutShort takes off the closing IEND chunk, which is 12 bytes long, and 8 bytes of what stands
// before it. AsLargeAsAllowed keeps the 8 signature bytes and fills up with zeros to exactly
// 4194304 bytes, so it gets past the size limit and is refused for its contents. OneByteTooLarge
// pads to 4194305; its subtraction is unsigned and needs a picture no larger than that, which a 32
// × 32 one easily is.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureDamages,
    ::testing::Values(
        PictureDamage{"CutShort", [](const std::string& png) { return png.substr(0, png.size() - 20); },
                      "not a readable picture (Could not load PNG '"},
        PictureDamage{"ABitFlippedInTheImageData",
                      [](const std::string& png) {
                          std::string bytes = png;
                          // "IDAT" is 4 bytes long, so + 8 is the fifth byte of the image data
                          // behind it. One bit changes and the length does not, so the damage
                          // shows only to a reader that looks into the chunk, for instance at its
                          // checksum.
                          bytes[png.find("IDAT") + 8] ^= 0x10;
                          return bytes;
                      },
                      "not a readable picture (Could not load PNG '"},
        PictureDamage{"NotAPictureAtAll", [](const std::string&) { return std::string("GIF89a, really"); },
                      "not a PNG picture in "},
        // The largest file accepted is looked into, the next size up is refused for its size alone.
        PictureDamage{"AsLargeAsAllowed",
                      [](const std::string& png) { return png.substr(0, 8) + std::string(kLimit - 8, '\0'); },
                      "not a PNG picture in "},
        PictureDamage{"OneByteTooLarge",
                      [](const std::string& png) { return png + std::string(kLimit + 1 - png.size(), '\0'); },
                      "4194305 bytes, over the limit of 4194304 bytes for a picture in "}),
    [](const ::testing::TestParamInfo<PictureDamage>& param) { return std::string(param.param.name); });

TEST_F(GameContentFixture, APictureNotThereYetPassesAStartThatFetchesPicturesLaterAndIsNotFoundOnArrival) {
    fs::remove(Spoilt());
    GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders(), zelvoria::PictureCheck::None);
    EXPECT_NO_THROW(underCheck.Finish());
    EXPECT_EQ(zelvoria::LevelPictureProblem(Spoilt()), "not found");
    // The same missing picture is refused by a start with the default picture check. The statement
    // runs both steps, so it holds whichever of them throws.
    EXPECT_THROW(GameContentUnderCheck::Begin(Folders()).Finish(), ContentRefused);
}

TEST_F(GameContentFixture, AProblemBesidesThePicturesIsRefusedAtOnceNamingThePicturesToo) {
    fs::remove(Spoilt());
    // Adds a sound that sounds.json does not list, which gives the content a problem besides the
    // removed picture.
    WriteLevels(Json{{"succeedSound", "hooray"}});
    const std::vector<std::string> expected = WholeCheck();
    // The order is fixed as well: the sound's line comes first and the picture's second, as the
    // next two expectations index them.
    ASSERT_EQ(expected.size(), 2u) << ::testing::PrintToString(expected);
    EXPECT_NE(expected[0].find("levels[0].boards[1] (level 1 board 2): sound 'hooray' is not in"), std::string::npos)
        << expected[0];
    EXPECT_NE(expected[1].find("the odd picture 'levels/01/b2_odd.png' is not found in"), std::string::npos)
        << expected[1];
    try {
        // Finish is not called here, so the refusal has to come from Begin, and it has to name the
        // missing picture along with the sound.
        static_cast<void>(GameContentUnderCheck::Begin(Folders()));
        ADD_FAILURE() << "the unknown sound passed the first step";
    } catch (const ContentRefused& refused) {
        EXPECT_EQ(refused.Problems(), expected);
    }
}

// The clip as a case spoils it: its bytes in, the file's bytes out; empty: the file is removed.
struct ClipDamage {
    const char* name;
    std::function<std::string(const std::string&)> spoil;
    const char* reason;    // what the line says is wrong
    bool refusedAtStartUp; // start-up reads the headers only; the check decodes every frame
};

void PrintTo(const ClipDamage& damage, std::ostream* out) { *out << damage.name; }

// The first video track's presentation width in its track header, set to `width`.
std::string WithTrackWidth(std::string bytes, std::uint32_t width) {
    // A track's header comes before its handler type in an MP4 file, so the last "tkhd" before the
    // first "vide" belongs to that video track and not to a sound track ahead of it.
    const std::size_t handler = bytes.find("vide");
    const std::size_t header = bytes.rfind("tkhd", handler);
    if (handler == std::string::npos || header == std::string::npos) {
        // An empty result makes the test remove the clip. The line then says "not found" instead
        // of naming the pixels, so the case fails instead of passing unnoticed.
        return {};
    }
    // The byte after the type is the box's version. Version 1 holds its two times and its duration
    // in 64 bits each, 12 bytes more than version 0, which moves the width from offset 76 to 88.
    const std::size_t at = header + 4 + (bytes[header + 4] == 1 ? 88 : 76); // after the box's type
    // The width is a 16.16 fixed-point number, stored with its highest byte first: 4000 is 0x0FA0,
    // shifted it is 0x0FA00000, and the loop writes 0F, A0, 00, 00.
    const std::uint32_t fixed = width << 16;
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((fixed >> (24 - 8 * i)) & 0xFF);
    }
    return bytes;
}

class ClipDamages : public GameContentFixture, public ::testing::WithParamInterface<ClipDamage> {};

TEST_P(ClipDamages, AreRefusedByTheCheckAndWhereTheHeadersShowItByStartUpInTheSameWords) {
    const fs::path clip = _folder.Resources() / "videos/HowToPlayDemo.mp4";
    const std::string spoilt = GetParam().spoil(ReadBytes(clip));
    // Empty bytes stand for "no file", so a case can't use them to test a clip of zero length.
    if (spoilt.empty()) {
        fs::remove(clip);
    } else {
        WriteBytes(clip, spoilt);
    }
    // As `content check` looks: every picture and every clip decoded.
    const std::vector<std::string> expected =
        zelvoria::CheckGameContent(Folders(), zelvoria::PictureCheck::Decode).problems;
    ASSERT_EQ(expected.size(), 1u) << ::testing::PrintToString(expected);
    // rfind with position 0 matches only at the start, so the line must begin with these words;
    // the reason may stand anywhere after them.
    EXPECT_EQ(expected[0].rfind("the how-to-play clip 'videos/HowToPlayDemo.mp4' is ", 0), 0u) << expected[0];
    EXPECT_NE(expected[0].find(GetParam().reason), std::string::npos) << expected[0];
    try {
        // Both steps are inside the try block, as this test does not care which one refuses the
        // clip.
        GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders());
        underCheck.Finish();
        // Reached only when start-up accepted the clip, as in PicturesCutShort: the check has
        // given its line by then, but start-up must let the clip through.
        EXPECT_FALSE(GetParam().refusedAtStartUp) << "start-up played a clip its headers refuse";
    } catch (const ContentRefused& refused) {
        EXPECT_TRUE(GetParam().refusedAtStartUp);
        EXPECT_EQ(refused.Problems(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipDamages,
    ::testing::Values(ClipDamage{"Missing", [](const std::string&) { return std::string(); }, "not found in ", true},
                      ClipDamage{"NotAVideoAtAll", [](const std::string&) { return std::string("GIF89a, really"); },
                                 "not an MP4 video (no video track in its headers)", true},
                      ClipDamage{"FramesTooWide", [](const std::string& mp4) { return WithTrackWidth(mp4, 4000); },
                                 "pixels, over the limit of 1920 pixels a side", true},
                      // The headers come before the pictures and stay whole; half the pictures are gone.
                      ClipDamage{"PicturesCutShort",
                                 [](const std::string& mp4) { return mp4.substr(0, mp4.size() / 2); },
                                 "not a playable video (", false}),
    [](const ::testing::TestParamInfo<ClipDamage>& param) { return std::string(param.param.name); });

struct AddressCase {
    const char* address;
    const char* refusal;         // the line's end after "'ADDRESS' is "; none: opened
    const char* shown = nullptr; // the address as the line shows it, when not as written
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.address; }

class WebAddresses : public GameContentFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddresses, AreRefusedAtStartUpAndByTheCheckInTheSameWordsUnlessTheGameCanOpenThem) {
    // Replaces the file SetUp wrote. dump escapes the tab in the last address, so the file stays
    // valid JSON and the refusal is about the address itself.
    _folder.WriteContent("configuration.json", Json{{"gameManager", Json::object()},
                                                    {"gameConfiguration", {{"privacyPolicyUrl", GetParam().address}}}}
                                                   .dump());
    const std::vector<std::string> problems = WholeCheck();
    if (GetParam().refusal == nullptr) {
        EXPECT_EQ(problems, std::vector<std::string>{});
        // An address that can be opened is tried with the check alone; start-up is run only for
        // the refused ones.
        return;
    }
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // The line shows a control character in escaped form, so the tab case gives its shown text
    // apart; the others appear as written.
    const std::string shown = GetParam().shown != nullptr ? GetParam().shown : GetParam().address;
    EXPECT_EQ(problems[0], "content/configuration.json: gameConfiguration.privacyPolicyUrl: '" + shown + "' is " +
                               GetParam().refusal);
    try {
        static_cast<void>(GameContentUnderCheck::Begin(Folders()));
        ADD_FAILURE() << "start-up took the address";
    } catch (const ContentRefused& refused) {
        EXPECT_EQ(refused.Problems(), problems);
    }
}

constexpr const char* kNoScheme =
    "not a web address: expected http or https with a host (\"https://example.org/page\")";
constexpr const char* kSpace = "not a web address: it has a space or a control character in it";

INSTANTIATE_TEST_SUITE_P(Addresses, WebAddresses,
                         ::testing::Values(AddressCase{"https://www.zelvoria.example/privacy", nullptr},
                                           AddressCase{"http://www.zelvoria.example", nullptr},
                                           AddressCase{"www.zelvoria.example/privacy.html", nullptr},
                                           AddressCase{"ftp://files.zelvoria.example", kNoScheme},
                                           AddressCase{"javascript:alert(1)", kNoScheme},
                                           AddressCase{"file:///etc/passwd", kNoScheme},
                                           AddressCase{"https:///privacy", kNoScheme},
                                           AddressCase{"https://www.zelvoria.example/a page", kSpace},
                                           AddressCase{"https://www.zelvoria.example/\tpage", kSpace,
                                                       "https://www.zelvoria.example/\\x09page"}));

// The list of pictures found sound is trusted only for a file with every part of its stamp as
// listed: a damaged picture listed with its own stamp passes (what makes a start cheap), and with
// any part of the stamp different it is read and refused.
TEST_F(GameContentFixture, APictureListedAsSoundIsReadAgainUnlessItsWholeStampIsAsListed) {
    // The damage comes first and the stamp after it, so the stamp describes the damaged file.
    WriteBytes(Spoilt(), "GIF89a, really");
    const platform::FileStamp stamp = *platform::StampOfFile(Spoilt());
    const fs::path checked = _folder.Content().parent_path() / "checked-pictures.txt";
    // The first entry changes nothing and each later one shifts a single part by one, so the
    // number in a failure message tells which part was ignored.
    const std::vector<std::function<void(platform::FileStamp&)>> changes{
        [](platform::FileStamp&) {},
        [](platform::FileStamp& s) { ++s.device; },
        [](platform::FileStamp& s) { ++s.inode; },
        [](platform::FileStamp& s) { ++s.bytes; },
        [](platform::FileStamp& s) { ++s.modifiedNanoseconds; },
        [](platform::FileStamp& s) { ++s.changedNanoseconds; },
    };
    for (std::size_t change = 0; change < changes.size(); ++change) {
        // Each turn starts with an empty list and writes the file again, so no turn depends on
        // what the start before it left there.
        zelvoria::CheckedPictures listed;
        platform::FileStamp listedStamp = stamp;
        changes[change](listedStamp);
        listed.Add("levels/01/b2_odd.png", listedStamp);
        ASSERT_TRUE(listed.Write(checked));
        GameContentUnderCheck underCheck =
            GameContentUnderCheck::Begin(Folders(), zelvoria::PictureCheck::Chunks, checked);
        // The picture is damaged in this turn as well; that Finish passes shows that the list was
        // believed and the file left unread.
        if (change == 0) {
            EXPECT_NO_THROW(underCheck.Finish()) << "listed with its own stamp, the picture is not read";
        } else {
            EXPECT_THROW(underCheck.Finish(), ContentRefused) << "stamp part " << change;
        }
    }
}

TEST_F(GameContentFixture, GoodContentPassesBothSteps) {
    // The ground the other tests stand on: if the unspoilt content gave a line of its own, their
    // counts of expected lines would be off.
    EXPECT_EQ(WholeCheck(), std::vector<std::string>{});
    GameContentUnderCheck underCheck = GameContentUnderCheck::Begin(Folders());
    EXPECT_NO_THROW(underCheck.Finish());
    EXPECT_EQ(underCheck.Content().levels.PuzzleLevels()[0].puzzleLevelDataList.size(), 2u);
    // Sounds are found by their key in sounds.json, "yay", not by file name or role.
    EXPECT_NE(underCheck.Content().sounds.Find("yay"), nullptr);
}

} // namespace
