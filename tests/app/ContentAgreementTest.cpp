// Broken copies of the shipped content: `zelvoria content check` refuses exactly what the game's
// start-up refuses, in the same words. Each case spoils one thing in a copy of content/ and of the
// generated resources (a tree of links to the real files, so a case replaces a link, never a file).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What one run of the program left behind. The status is -1 until a run fills it in, so an unused
// Outcome does not look like a success.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary so that pictures and sounds come through unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines a reader of the content wrote about it: each starts with the file it is about.
std::vector<std::string> ContentLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // rfind() with position 0 tries the start of the line alone, so this is a "starts with"
        // test. Other lines are dropped, as the two commands need not agree on those.
        if (line.rfind("content/", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A private tree holding content, resources and a data folder, for one test to spoil. The editing
// methods are const because they change files on disk and no member.
class BrokenCopy {
public:
    BrokenCopy() {
        fs::create_directories(_root / "data");
        // Content is copied for real, as EditJson() and WriteContent() write to these files in
        // place.
        fs::copy(fs::path(ZELVORIA_SOURCE_DIR) / "content", Content(), fs::copy_options::recursive);
        const fs::path resources(ZELVORIA_RESOURCES_DIR);
        fs::create_directories(Resources());
        // The iterator gives a folder before what is in it, so the folder exists by the time its
        // links are made.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources)) {
            const fs::path copy = Resources() / fs::relative(entry.path(), resources);
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
    }
    // A copy would have the same _root, and two objects would then edit one tree.
    BrokenCopy(const BrokenCopy&) = delete;
    BrokenCopy& operator=(const BrokenCopy&) = delete;

    [[nodiscard]] fs::path Content() const { return _root / "content"; }
    [[nodiscard]] fs::path Resources() const { return _root / "resources"; }

    // Parses the file, lets the caller change the document and writes it back. The file has to be
    // valid JSON at that point, since parse() throws otherwise. Json is the ordered kind, so keys
    // keep their order.
    void EditJson(const std::string& file, const std::function<void(Json&)>& edit) const {
        Json document = Json::parse(ReadAll(Content() / file));
        edit(document);
        WriteContent(file, document.dump(1));
    }
    void WriteContent(const std::string& file, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program is started.
        std::ofstream(Content() / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Takes the link away first: writing through it would spoil the real resource.
    void WriteResource(const std::string& reference, const std::string& bytes) const {
        fs::remove(Resources() / reference);
        std::ofstream(Resources() / reference, std::ios::binary) << bytes;
    }
    // remove() takes away the link itself and leaves the file it points to.
    void RemoveResource(const std::string& reference) const { fs::remove(Resources() / reference); }
    // Reads from the shipped folder, not from this copy, so a case gets the intact bytes whatever
    // it has changed already.
    [[nodiscard]] static std::string RealResource(const std::string& reference) {
        return ReadAll(fs::path(ZELVORIA_RESOURCES_DIR) / reference);
    }

    // Runs the built program with both folders redirected to this copy through environment
    // variables. The paths are put in single quotes for the shell, so they must not contain one
    // themselves. The arguments are passed on unquoted and may hold several words.
    [[nodiscard]] Outcome Zelvoria(const std::string& arguments) const {
        const fs::path err = _root / "stderr.txt";
        const std::string command = "ZELVORIA_CONTENT_DIR='" + Content().string() + "' ZELVORIA_RESOURCES_DIR='" +
                                    Resources().string() + "' '" + ZELVORIA_BINARY_DIR + "/zelvoria' " + arguments +
                                    " 2>'" + err.string() + "'";
        const zelvoria::testing::ShellRun shell = zelvoria::testing::RunShell(command);
        // The error file is read at once, because the next run writes to the same one.
        return {shell.status, shell.out, ReadAll(err)};
    }
    // Two frames are enough to pass through start-up and then exit. The data folder lies inside
    // the copy, which keeps a run away from real saves.
    [[nodiscard]] Outcome StartUp() const {
        return Zelvoria("--headless --frames 2 --data-dir '" + (_root / "data").string() + "'");
    }
    [[nodiscard]] Outcome ContentCheck() const { return Zelvoria("content check"); }

private:
    // Must stay above _root: members are initialised in the order they are declared, and _root is
    // taken from this one.
    testing_support::TempFolder _temp;
    const fs::path _root = _temp.Path();
};

// A PNG header that claims a picture far larger than any the game shows, and nothing else.
std::string HugePngHeader() {
    // The fixed 8 byte signature that opens a PNG file. Without it the picture would be refused as
    // unreadable before its size mattered.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is given because the text holds zero bytes, and a plain C string would end at the
    // first.
    bytes += std::string("\x00\x00\x00\x0d", 4) + "IHDR";
    // 0x000186a0 is 100000, written high byte first, once for the width and once for the height.
    bytes += std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8); // 100000 × 100000
    // Ends with a zeroed checksum and no picture data. The expected refusal is still the one about
    // size, so the size has to be judged from the header before decoding.
    bytes += std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
    return bytes;
}

// One way to spoil the content and a part of the refusal it must cause. The message may leave out
// the end of a line, where a folder that differs per run could appear.
struct Breakage {
    const char* name;
    std::function<void(const BrokenCopy&)> spoil;
    const char* message; // a part of the one refusal both must print
};

void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class ContentAgreement : public ::testing::TestWithParam<Breakage> {};

// Start-up and check read the same spoilt copy. Their exit statuses differ, 2 and 1, but the lines
// about the content must be equal in text, number and order.
TEST_P(ContentAgreement, ContentCheckRefusesWhatStartUpRefusesInTheSameWords) {
    BrokenCopy copy;
    GetParam().spoil(copy);
    const Outcome startUp = copy.StartUp();
    const Outcome check = copy.ContentCheck();

    EXPECT_EQ(startUp.status, 2) << startUp.err;
    EXPECT_EQ(check.status, 1) << check.err;
    const std::vector<std::string> refused = ContentLines(startUp.err);
    // Two empty lists would compare equal below, so start-up must have refused something.
    ASSERT_FALSE(refused.empty()) << startUp.err;
    EXPECT_EQ(ContentLines(check.err), refused) << "start-up:\n" << startUp.err << "content check:\n" << check.err;
    bool named = false;
    for (const std::string& line : refused) {
        // One line with the expected text is enough; a case that spoils two things may give more
        // lines.
        named = named || line.find(GetParam().message) != std::string::npos;
    }
    EXPECT_TRUE(named) << "expected '" << GetParam().message << "' in\n" << startUp.err;
}

// The messages count in two ways: levels[1].boards[2] is from zero, and the "level 2 board 3"
// beside it is from one. Size cases go just or well past a limit that the message quotes, so a
// changed limit has to be changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Copies, ContentAgreement,
    ::testing::Values(
        Breakage{"UnknownSoundInTheConfiguration",
                 [](const BrokenCopy& c) {
                     c.EditJson("configuration.json",
                                [](Json& j) { j["gameConfiguration"]["oneLifeGoneSound"] = "one_life_lost"; });
                 },
                 "content/configuration.json: gameConfiguration.oneLifeGoneSound: sound 'one_life_lost' is not in "
                 "content/sounds.json"},
        Breakage{"EffectInAMusicPlaylist",
                 [](const BrokenCopy& c) {
                     // The first entry is a proper music track, so the refusal has to point at
                     // index 1 and not at the whole list.
                     c.EditJson("configuration.json", [](Json& j) {
                         j["gameConfiguration"]["mainBackgroundMusicPlaylist"] = {"music_menu_1", "button_click"};
                     });
                 },
                 "gameConfiguration.mainBackgroundMusicPlaylist[1]: sound 'button_click' is not a music track"},
        Breakage{"UnknownSoundOfABoard",
                 [](const BrokenCopy& c) {
                     c.EditJson("levels.json", [](Json& j) { j["levels"][1]["boards"][2]["failedSound"] = "wrong_4"; });
                 },
                 "content/levels.json: levels[1].boards[2] (level 2 board 3): sound 'wrong_4' is not in"},
        Breakage{"MissingPicture", [](const BrokenCopy& c) { c.RemoveResource("levels/03/b02_odd.png"); },
                 "levels[2].boards[1] (level 3 board 2): the odd picture 'levels/03/b02_odd.png' is not found in"},
        Breakage{"TruncatedPicture",
                 [](const BrokenCopy& c) {
                     // The first 80 bytes keep the start of the file. The picture is therefore
                     // found but cannot be decoded, which is a different refusal from a missing
                     // one.
                     c.WriteResource("levels/01/button.png",
                                     BrokenCopy::RealResource("levels/01/button.png").substr(0, 80));
                 },
                 "levels[0] (level 1): the button picture 'levels/01/button.png' is not a readable picture"},
        Breakage{"PictureWithADamagedChunk",
                 [](const BrokenCopy& c) {
                     std::string png = BrokenCopy::RealResource("levels/05/b03_same.png");
                     // Four bytes of chunk name come first, so offset 10 falls inside the data.
                     // Flipping one bit there makes the chunk's checksum wrong while the file
                     // keeps its length.
                     png[png.find("IDAT") + 10] ^= 0x01;
                     c.WriteResource("levels/05/b03_same.png", png);
                 },
                 "levels[4].boards[2] (level 5 board 3): the same picture 'levels/05/b03_same.png' is not a readable "
                 "picture (Could not load PNG"},
        Breakage{"MissingPictureBesideAnUnknownSound",
                 [](const BrokenCopy& c) {
                     // Two faults in one copy: the picture of level 2 board 1 and the sound of
                     // level 2 board 3. The picture's refusal must appear even though the sound is
                     // wrong too, and both commands must list the same lines.
                     c.RemoveResource("levels/02/b01_odd.png");
                     c.EditJson("levels.json", [](Json& j) { j["levels"][1]["boards"][2]["failedSound"] = "wrong_4"; });
                 },
                 "levels[1].boards[0] (level 2 board 1): the odd picture 'levels/02/b01_odd.png' is not found in"},
        Breakage{"HugePicture", [](const BrokenCopy& c) { c.WriteResource("levels/04/b01_same.png", HugePngHeader()); },
                 "'levels/04/b01_same.png' is 100000 \u00d7 100000 pixels, over the limit of 2048 pixels a side"},
        Breakage{"MissingSoundFile", [](const BrokenCopy& c) { c.RemoveResource("sounds/button_click.wav"); },
                 "content/sounds.json: sounds.button_click.file: 'sounds/button_click.wav' is not found in"},
        Breakage{"SoundFileThatIsNoSound",
                 [](const BrokenCopy& c) { c.WriteResource("sounds/heartbeat.wav", "RIFF, but not really"); },
                 "content/sounds.json: sounds.heartbeat.file: 'sounds/heartbeat.wav' is not a readable sound"},
        Breakage{"LevelsNotJson", [](const BrokenCopy& c) { c.WriteContent("levels.json", "{\"levels\": [\n  {]\n"); },
                 "content/levels.json: line 2, column 4: not valid JSON"},
        Breakage{
            "AdUnitIdMissing",
            [](const BrokenCopy& c) { c.EditJson("ads.json", [](Json& j) { j.erase("TEST_Zelvoria_iOS_Banner"); }); },
            "content/ads.json: TEST_Zelvoria_iOS_Banner: missing (expected an ad unit id)"},
        Breakage{"SoundCatalogueMissing", [](const BrokenCopy& c) { fs::remove(c.Content() / "sounds.json"); },
                 "content/sounds.json: cannot be read"},
        Breakage{"ConfigurationMissing", [](const BrokenCopy& c) { fs::remove(c.Content() / "configuration.json"); },
                 "content/configuration.json: cannot be read"},
        Breakage{"LevelsFileOfAbsurdSize",
                 [](const BrokenCopy& c) {
                     // 5 << 20 is 5242880 bytes of text, above the limit of 4194304 for the whole
                     // file. It sits under a key of its own, so levels and boards stay as they
                     // were.
                     c.EditJson("levels.json", [](Json& j) { j["note"] = std::string(5 << 20, 'x'); });
                 },
                 "bytes, over the limit of 4194304 bytes for a content file"},
        Breakage{"LevelOfTooManyBoards",
                 [](const BrokenCopy& c) {
                     c.EditJson("levels.json", [](Json& j) {
                         Json& boards = j["levels"][0]["boards"];
                         // Copied out first, because push_back() may move the array's elements
                         // while the loop is adding to it.
                         const Json first = boards[0];
                         // Stops at 201, one more than the limit, so a limit that is off by one
                         // would show.
                         while (boards.size() < 201) {
                             boards.push_back(first);
                         }
                     });
                 },
                 "content/levels.json: levels[0].boards: 201 boards, over the limit of 200 boards"},
        Breakage{"NestingTooDeep",
                 [](const BrokenCopy& c) {
                     c.EditJson("configuration.json", [](Json& j) {
                         Json deep = Json::array();
                         // Wraps the empty array 40 times, which gives 41 levels against a limit
                         // of 32.
                         for (int i = 0; i < 40; ++i) {
                             deep = Json::array({deep});
                         }
                         j["gameConfiguration"]["findOddFailedSounds"] = deep;
                     });
                 },
                 "content/configuration.json: arrays and objects nested over the limit of 32 levels deep"},
        Breakage{"NumberTooLargeForADouble",
                 [](const BrokenCopy& c) {
                     // Edited as text, not with EditJson(), because 1e400 does not fit in the
                     // double a Json number would hold.
                     std::string text = ReadAll(c.Content() / "configuration.json");
                     const std::size_t at = text.find("\"maxTime\": 15");
                     // Fails if the shipped file no longer has this exact text, spacing included.
                     // Inside the lambda it ends the lambda only, and the test goes on to run both
                     // commands.
                     ASSERT_NE(at, std::string::npos);
                     // 13 is the length of the text searched for, quotes and space included. If
                     // that text changes, this number has to follow.
                     text.replace(at, 13, "\"maxTime\": 1e400");
                     c.WriteContent("configuration.json", text);
                 },
                 "a number too large (number overflow parsing '1e400')"},
        Breakage{"TextOfAbsurdLength",
                 [](const BrokenCopy& c) {
                     // 100000 bytes is over the limit of 2000 for one text but far below the limit
                     // for the file, so it is the text that gets refused.
                     c.EditJson("levels.json", [](Json& j) { j["levels"][5]["name"] = std::string(100000, 'a'); });
                 },
                 "content/levels.json: levels[5].name: a text of 100000 bytes, over the limit of 2000 bytes"}),
    [](const ::testing::TestParamInfo<Breakage>& param) { return std::string(param.param.name); });

// The counterpart to the cases above: copying and linking alone must spoil nothing, or their
// refusals would prove little. Being a plain TEST under the same suite name is fine, as the
// parameterised suite is registered with the prefix "Copies/".
TEST(ContentAgreement, TheShippedContentPassesBoth) {
    BrokenCopy copy;
    const Outcome startUp = copy.StartUp();
    const Outcome check = copy.ContentCheck();
    EXPECT_EQ(startUp.status, 0) << startUp.err;
    EXPECT_EQ(check.status, 0) << check.err;
    // A status of 0 is not enough: a line about a content file that did not stop the program would
    // fail here.
    EXPECT_EQ(ContentLines(startUp.err), std::vector<std::string>{}) << startUp.err;
    EXPECT_EQ(ContentLines(check.err), std::vector<std::string>{}) << check.err;
}

} // namespace
