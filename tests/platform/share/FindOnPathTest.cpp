// Where the game looks for the helpers it starts (xdg-open, xdg-email, xdg-user-dir): the absolute
// folders of PATH only, never the folder it was started in, however PATH names that.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/share/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FindOnPath : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        _oldPath = path != nullptr ? path : "";
        _oldWorkingFolder = fs::current_path();
        // The same program in the working folder, in a folder under it and in an absolute one.
        for (const fs::path& folder : {Work(), Work() / "bin", Absolute()}) {
            fs::create_directories(folder);
            std::ofstream(folder / "xdg-open") << "#!/bin/sh\n";
            fs::permissions(folder / "xdg-open", fs::perms::owner_all);
        }
        fs::current_path(Work());
    }
    void TearDown() override {
        fs::current_path(_oldWorkingFolder);
        ::setenv("PATH", _oldPath.c_str(), 1);
    }

    [[nodiscard]] fs::path Work() const { return _temp.Path() / "work"; }
    [[nodiscard]] fs::path Absolute() const { return _temp.Path() / "helpers"; }

    testing_support::TempFolder _temp;
    std::string _oldPath;
    fs::path _oldWorkingFolder;
};

TEST_F(FindOnPath, PassesOverEveryEntryThatNamesTheWorkingFolder) {
    struct Case {
        std::string path;
        bool foundInAbsolute; // else found nowhere
    };
    const std::vector<Case> cases = {
        {".", false},
        {"bin", false},
        {"./bin", false},
        {"", false},
        {":", false},
        {"../work", false},
        {".:bin::" + Absolute().string(), true},
        {Absolute().string() + ":.", true},
        {"bin:" + (Absolute() / ".." / "helpers").string(), true},
    };
    for (const Case& c : cases) {
        ::setenv("PATH", c.path.c_str(), 1);
        const std::optional<fs::path> found = platform::FindOnPath("xdg-open");
        if (c.foundInAbsolute) {
            ASSERT_TRUE(found.has_value()) << "PATH=" << c.path;
            EXPECT_EQ(fs::canonical(*found), fs::canonical(Absolute() / "xdg-open")) << "PATH=" << c.path;
            EXPECT_TRUE(found->is_absolute()) << "PATH=" << c.path;
        } else {
            EXPECT_FALSE(found.has_value()) << "PATH=" << c.path << " found " << found.value_or("");
        }
    }
}

} // namespace
