/*
 * Checks how the video decoder is found and loaded as a separate module, and that clips work
 * through it. Load is given a list of folders and returns either a module or an error text; the
 * module is then handed to VideoClip::Open, which reads the clip through it. The tests fill
 * temporary folders with copies of the built module, or of files that cannot serve as one, to
 * steer which file is found. The last test covers only the list of folders and loads nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestClips.h"
#include "platform/paths/InstalledFiles.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoDecoderModule.h"
#include "support/TempFolder.h"

using namespace video_testing;
using platform::VideoDecoderModule;

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = ZELVORIA_BINARY_DIR;

class VideoDecoderModuleTest : public ::testing::Test {
protected:
    VideoDecoderModuleTest() { WriteClip(clipPath, 6); }

    // A folder holding `file` under the module's name.
    [[nodiscard]] fs::path FolderWith(const std::string& name, const fs::path& file) const {
        // Whatever the source file is called, the copy gets the name the loader looks for, so a
        // wrong file is really tried. Use each folder name once per test: copy_file fails if the
        // target is already there.
        const fs::path here = folder.Path() / name;
        fs::create_directories(here);
        fs::copy_file(file, here / VideoDecoderModule::kFileName);
        return here;
    }

    testing_support::TempFolder folder;
    fs::path clipPath = folder.Path() / "clip.mp4";
};

TEST_F(VideoDecoderModuleTest, LoadsFromTheFirstFolderThatHoldsItAndPlaysAClipThroughIt) {
    const fs::path empty = folder.Path() / "empty";
    fs::create_directories(empty);
    const fs::path first = FolderWith("first", kBuild / VideoDecoderModule::kFileName);
    const fs::path second = FolderWith("second", kBuild / VideoDecoderModule::kFileName);
    // The empty folder is passed over and the search ends at first, although second holds a module
    // too. Comparing File() shows which copy was taken, since the two are identical.
    const platform::VideoDecoderModuleLoad loaded = VideoDecoderModule::Load({empty, first, second});
    ASSERT_TRUE(loaded.module) << loaded.error;
    EXPECT_EQ(loaded.module->File(), first / VideoDecoderModule::kFileName);

    platform::VideoClipOpenResult opened = platform::VideoClip::Open(ReadBytes(clipPath), loaded.module);
    ASSERT_TRUE(opened.clip) << opened.error;
    EXPECT_EQ(opened.clip->FrameCount(), 6);
    EXPECT_EQ(opened.clip->Width(), kWidth);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(opened.clip->DecodeNext(rgba)) << "frame " << i;
        EXPECT_NEAR(ChannelAt(rgba, 10, 10, 0), GreyOf(i), 4) << "frame " << i;
    }
    EXPECT_FALSE(opened.clip->DecodeNext(rgba));
}

TEST_F(VideoDecoderModuleTest, AClipKeepsItsModuleLoadedAfterTheLoadIsGone) {
    // Declared outside the block so that the clip outlives loaded. After the block the clip is the
    // one thing here that can still hold the module; if it did not, the calls below would run into
    // unloaded code.
    std::optional<platform::VideoClipOpenResult> opened;
    {
        const platform::VideoDecoderModuleLoad loaded =
            VideoDecoderModule::Load({FolderWith("only", kBuild / VideoDecoderModule::kFileName)});
        ASSERT_TRUE(loaded.module) << loaded.error;
        opened = platform::VideoClip::Open(ReadBytes(clipPath), loaded.module);
    }
    ASSERT_TRUE(opened->clip) << opened->error;
    std::vector<std::uint8_t> rgba;
    opened->clip->Rewind();
    // Skipping passes over frame 0, so the next decode must give frame 1, with grey level 30.
    ASSERT_TRUE(opened->clip->SkipNext());
    ASSERT_TRUE(opened->clip->DecodeNext(rgba));
    EXPECT_NEAR(ChannelAt(rgba, 10, 10, 0), GreyOf(1), 4);
}

TEST_F(VideoDecoderModuleTest, ThisProcessFindsTheModuleBesideItsExecutable) {
    const platform::VideoDecoderModuleLoad& loaded = VideoDecoderModule::ForThisProcess();
    ASSERT_TRUE(loaded.module) << loaded.error;
    // Both paths are made canonical first, so that links or dots in one of them do not make the
    // same file look different.
    EXPECT_EQ(fs::canonical(loaded.module->File()), fs::canonical(kBuild / VideoDecoderModule::kFileName));
    platform::VideoClipOpenResult opened = platform::VideoClip::OpenFile(clipPath.string());
    ASSERT_TRUE(opened.clip) << opened.error;
    EXPECT_EQ(opened.clip->FrameCount(), 6);
}

// Each way the decoder can be missing or wrong: no clip opens, and the reason names what was found
// where, and how to mend it.
TEST_F(VideoDecoderModuleTest, AMissingOrForeignModuleIsRefusedWithAReasonAndNoClipOpens) {
    const fs::path garbage = folder.Path() / "garbage.so";
    WriteBytes(garbage, std::vector<std::uint8_t>(4096, 0x5a));
    const fs::path nowhere = folder.Path() / "nowhere";
    fs::create_directories(nowhere);
    // Only the working folder holds a module; a relative folder is never looked in.
    const fs::path working = FolderWith("working", kBuild / VideoDecoderModule::kFileName);
    // Every text in said must occur somewhere in the error; the rest of the wording is free.
    struct Case {
        const char* name;
        std::vector<fs::path> folders;
        std::vector<std::string> said;
    };
    const fs::path notLoadable = FolderWith("not-loadable", garbage);
    const fs::path otherVersion = FolderWith("other-version", kBuild / "zelvoria_test_other_decoder.so");
    const fs::path noEntry = FolderWith("no-entry", kBuild / "zelvoria_test_no_decoder_entry.so");
    // The working folder holds a good module in two of these cases and must not be used in either.
    // As "." it is relative and so not even tried, and after not-loadable it comes too late: a
    // broken file in an earlier folder ends the search with an error.
    const std::vector<Case> cases = {
        {"no folder holds it", {nowhere}, {"zelvoria_video.so", "none of the game's folders", nowhere.string()}},
        {"only the working folder holds it", {"."}, {"none of the game's folders", "tried none"}},
        {"not a library", {notLoadable, working}, {"cannot be loaded", notLoadable.string()}},
        {"a table of another version", {otherVersion}, {"not one this game can use", otherVersion.string()}},
        {"no entry point", {noEntry}, {"not one this game can use", "zelvoria_clip_decoder_v1"}},
    };
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back after the loop. The
    // checks inside are EXPECTs for that reason too: an ASSERT would return before the folder is
    // restored.
    fs::current_path(working);
    for (const Case& c : cases) {
        const platform::VideoDecoderModuleLoad loaded = VideoDecoderModule::Load(c.folders);
        EXPECT_FALSE(loaded.module) << c.name;
        for (const std::string& words : c.said) {
            EXPECT_NE(loaded.error.find(words), std::string::npos) << c.name << ": " << loaded.error;
        }
        // The module is null here, and Open must then refuse a clip that is itself whole, with a
        // reason of its own.
        platform::VideoClipOpenResult opened = platform::VideoClip::Open(ReadBytes(clipPath), loaded.module);
        EXPECT_FALSE(opened.clip) << c.name;
        EXPECT_FALSE(opened.error.empty()) << c.name;
    }
    fs::current_path(before);
}

TEST(ModuleFolders, AreTheExecutablesFolderItsInstallAndTheBuiltInOneAllAbsolute) {
    struct Case {
        const char* name;
        std::optional<fs::path> executable;
        fs::path installed;
        std::vector<fs::path> folders;
    };
    // The install folder is lib/zelvoria beside the executable's folder: /opt/game/bin gives
    // /opt/game/lib/zelvoria. A trailing slash does not count as a level, so /home/p/build/ gives
    // /home/p/lib/zelvoria. Unknown, empty or relative inputs add no folder.
    const std::vector<Case> cases = {
        {"an install",
         fs::path("/opt/game/bin"),
         "/usr/lib/zelvoria",
         {"/opt/game/bin", "/opt/game/lib/zelvoria", "/usr/lib/zelvoria"}},
        {"executable folder unknown", std::nullopt, "/usr/lib/zelvoria", {"/usr/lib/zelvoria"}},
        {"a relative executable folder", fs::path("bin"), "/usr/lib/zelvoria", {"/usr/lib/zelvoria"}},
        {"no built-in folder", fs::path("/home/p/build/"), "", {"/home/p/build/", "/home/p/lib/zelvoria"}},
        {"a relative built-in folder", fs::path("/g/bin"), "lib/zelvoria", {"/g/bin", "/g/lib/zelvoria"}},
    };
    for (const Case& c : cases) {
        // The vectors are compared in order, because the order decides which module wins when
        // several folders hold one.
        EXPECT_EQ(platform::InstalledFilesLocator::ModuleFolders(c.executable, c.installed), c.folders) << c.name;
    }
}

} // namespace
