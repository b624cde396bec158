// Homes and data folders reached through symbolic links, as many desktops have them (a home on
// another disk, ~/.local linked into a synced folder): the game plays and saves there. Only the
// store file itself may not be a link.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ZelvoriaProcess.h"

namespace {

namespace fs = std::filesystem;
using zelvoria::testing::ChildProcess;
using zelvoria::testing::DescribeStatus;

class LinkedFolders : public zelvoria::testing::ZelvoriaProcessTest {
protected:
    // A run with the environment changed on top of the test's own home.
    [[nodiscard]] Finished RunWith(const std::vector<std::string>& arguments,
                                   const std::map<std::string, std::optional<std::string>>& environment) const {
        ChildProcess::Options options = Command(arguments);
        for (const auto& [name, value] : environment) {
            options.environment[name] = value;
        }
        ChildProcess child(options);
        Finished finished;
        finished.status = child.WaitForExit(Seconds(120));
        finished.output = child.Output();
        return finished;
    }

    [[nodiscard]] nlohmann::json ShownRecord(const std::vector<std::string>& dataDir,
                                             const std::map<std::string, std::optional<std::string>>& environment) {
        std::vector<std::string> arguments = {"save", "show"};
        arguments.insert(arguments.end(), dataDir.begin(), dataDir.end());
        const Finished show = RunWith(arguments, environment);
        EXPECT_EQ(DescribeStatus(show.status), "exit status 0") << show.output;
        const nlohmann::json record = nlohmann::json::parse(show.output, nullptr, false);
        return record.is_object() ? record : nlohmann::json::object();
    }

    // The real folders live here; the links point into it.
    [[nodiscard]] fs::path Real(const std::string& name) const {
        const fs::path folder = _folder / "real" / name;
        fs::create_directories(folder);
        return folder;
    }
};

TEST_F(LinkedFolders, AHomeADataHomeAndADataFolderReachedThroughLinksPlayAndSave) {
    const fs::path linkedHome = _folder / "linked-home";
    fs::create_directory_symlink(Real("home"), linkedHome);
    const fs::path linkedLocal = _folder / "home-with-linked-local";
    fs::create_directories(linkedLocal);
    fs::create_directory_symlink(Real("local"), linkedLocal / ".local");
    const fs::path linkedDataHome = _folder / "linked-data-home";
    fs::create_directory_symlink(Real("data-home"), linkedDataHome);
    const fs::path linkedData = _folder / "linked-data";
    fs::create_directory_symlink(Real("data"), linkedData);

    struct Case {
        const char* name;
        std::map<std::string, std::optional<std::string>> environment;
        std::vector<std::string> dataDir; // the option, when the case gives one
        fs::path store;                   // where the record must land, through the links
    };
    const std::vector<Case> cases = {
        {"HOME a link",
         {{"HOME", linkedHome.string()}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt}},
         {},
         Real("home") / ".local" / "share" / "zelvoria" / "preferences.sqlite3"},
        {"~/.local a link",
         {{"HOME", linkedLocal.string()}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt}},
         {},
         Real("local") / "share" / "zelvoria" / "preferences.sqlite3"},
        {"XDG_DATA_HOME a link",
         {{"XDG_DATA_HOME", linkedDataHome.string()}},
         {},
         Real("data-home") / "zelvoria" / "preferences.sqlite3"},
        {"--data-dir a link", {}, {"--data-dir", linkedData.string()}, Real("data") / "preferences.sqlite3"},
        {"--data-dir under a linked HOME",
         {{"HOME", linkedHome.string()}},
         {"--data-dir", (linkedHome / "games" / "zelvoria").string()},
         Real("home") / "games" / "zelvoria" / "preferences.sqlite3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> play = {"--headless", "--frames", "5"};
        play.insert(play.end(), c.dataDir.begin(), c.dataDir.end());
        const Finished first = RunWith(play, c.environment);
        ASSERT_EQ(DescribeStatus(first.status), "exit status 0") << first.output;
        EXPECT_EQ(first.output.find("E|"), std::string::npos) << first.output;
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(c.store))) << first.output;
        EXPECT_GT(fs::file_size(c.store), 0U);

        // The bot plays on it (given the folder), and a later run reads what it saved.
        if (!c.dataDir.empty()) {
            std::vector<std::string> bot = {"autoplay",       "--boards", "3",     "--accuracy", "1",
                                            "--answer-after", "0.5",      "--ads", "none"};
            bot.insert(bot.end(), c.dataDir.begin(), c.dataDir.end());
            const Finished played = RunWith(bot, c.environment);
            ASSERT_EQ(DescribeStatus(played.status), "exit status 0") << played.output;
            const nlohmann::json report = nlohmann::json::parse(played.output.substr(0, played.output.find('\n')));
            EXPECT_GT(report.value("score", 0), 0);
            const nlohmann::json record = ShownRecord(c.dataDir, c.environment);
            EXPECT_EQ(record.value("score", -1), report.value("score", 0)) << record.dump();
            EXPECT_EQ(record.value("diamond", -1), report.value("diamond", 0)) << record.dump();
        } else {
            const nlohmann::json record = ShownRecord({}, c.environment);
            EXPECT_TRUE(record.contains("levelIndex")) << record.dump();
        }
    }
}

TEST_F(LinkedFolders, TheGameStartedThroughALinkToItsExecutableFindsItsOwnFiles) {
    // As a user's ~/bin/zelvoria pointing into the build or install folder.
    const fs::path link = Real("bin") / "zelvoria";
    fs::create_symlink(fs::canonical(Binary()), link);
    ChildProcess::Options options = Command({"--headless", "--frames", "5", "--data-dir", Data().string()});
    options.arguments.front() = link.string();
    options.environment["ZELVORIA_DATA_DIR"] = std::nullopt;
    options.environment["ZELVORIA_CONTENT_DIR"] = std::nullopt;
    options.environment["ZELVORIA_RESOURCES_DIR"] = std::nullopt;
    ChildProcess game(options);
    EXPECT_EQ(DescribeStatus(game.WaitForExit(Seconds(120))), "exit status 0") << game.Output();
    EXPECT_EQ(game.Output().find("E|"), std::string::npos) << game.Output();
}

TEST_F(LinkedFolders, TheStoreFileItselfAsALinkIsStillNotFollowed) {
    // A link planted in the store's place, pointing at a file of the player's that must stay as it is.
    const fs::path target = Real("elsewhere") / "notes.txt";
    { std::ofstream(target) << "my own notes\n"; }
    const fs::path linkedData = _folder / "linked-data";
    fs::create_directory_symlink(Real("data"), linkedData);
    fs::create_symlink(target, Real("data") / "preferences.sqlite3");

    const Finished run = Run({"--headless", "--frames", "5", "--data-dir", linkedData.string()});
    ASSERT_EQ(DescribeStatus(run.status), "exit status 0") << run.output;
    EXPECT_NE(run.output.find("is a symbolic link, which the game does not follow"), std::string::npos) << run.output;
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "my own notes\n");
    // The link was moved aside and a real store started in its place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Real("data") / "preferences.sqlite3")));
}

} // namespace
