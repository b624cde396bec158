// The README's table of options says what `zelvoria --help` says, option for option and word for word.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/ShellCommand.h"

namespace {

// Turns the help text and README.md into names with their descriptions or a found mark, and
// compares them in both directions, so a missing row and a surplus row both fail. The help comes
// from running the binary in the build folder, while the README is read from the source folder.
// The parsers rely on layout: unindented headings, indented entries and a fixed description column
// in the help, and bars and backquotes in the README.
std::string HelpText() {
    return zelvoria::testing::RunShell(std::string(ZELVORIA_BINARY_DIR) + "/zelvoria --help").out;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // Text that is empty or all blanks has no first character to start from; substr would throw on
    // npos, so that case returns an empty string.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Option name -> description, from the "Options:" block of the help text. A description too long to
// share its option's line stands on the next one.
std::map<std::string, std::string> HelpOptions(const std::string& help) {
    std::map<std::string, std::string> options;
    std::istringstream lines(help);
    bool inOptions = false;
    // The option read last, to which lines holding only a description are added.
    std::string pending;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Options:") {
            inOptions = true;
            continue;
        }
        if (!inOptions) {
            continue;
        }
        // The block ends at the first blank or unindented line, so later sections are not read as
        // options.
        if (line.empty() || line[0] != ' ') {
            break;
        }
        // Descriptions start at column 30; a longer option has its description on the next line.
        constexpr std::size_t kDescriptionColumn = 30;
        const std::string entry = Trimmed(line.substr(0, std::min(line.size(), kDescriptionColumn)));
        const std::string description =
            line.size() > kDescriptionColumn ? Trimmed(line.substr(kDescriptionColumn)) : "";
        // Columns count from 0, so a non-blank at 29 means the option's own text runs into the
        // description column and a split there would cut it. The name is then taken from the whole
        // line, and its description starts empty, to be filled by the lines that follow.
        if (line.size() > kDescriptionColumn && line[kDescriptionColumn - 1] != ' ') {
            pending = Trimmed(line).substr(0, Trimmed(line).find(' '));
            options[pending] = "";
        } else if (!entry.empty()) {
            // Only the first word is the key: "--frames INT" is stored as "--frames".
            pending = entry.substr(0, entry.find(' '));
            options[pending] = description;
        } else if (!pending.empty()) {
            // Wrapped lines are joined with one blank, and the first piece gets none in front, so
            // the result compares equal to a single-line README cell.
            options[pending] += (options[pending].empty() ? "" : " ") + description;
        }
    }
    // The help's own two options are left out of the comparison, so the README needs no row for
    // them.
    options.erase("-h,--help");
    options.erase("--help-all");
    return options;
}

// Option name -> meaning, from the README's table under "Options every run understands".
std::map<std::string, std::string> ReadmeOptions(const std::string& readme) {
    std::map<std::string, std::string> options;
    const std::size_t section = readme.find("Options every run understands");
    if (section == std::string::npos) {
        // With the heading gone the map is empty, and the test then reports every option of the
        // help as lacking.
        return options;
    }
    std::istringstream lines(readme.substr(section));
    std::string heading;
    std::getline(lines, heading);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('|', 0) != 0) {
            // Prose between the heading and the table is skipped, but once the table has begun,
            // the first line without a leading bar ends it.
            if (inTable) {
                break;
            }
            continue;
        }
        inTable = true;
        const std::size_t open = line.find('`');
        const std::size_t close = line.find('`', open + 1);
        if (open == std::string::npos || close == std::string::npos) {
            continue; // the header and its rule
        }
        const std::string cell = line.substr(open + 1, close - open - 1);
        const std::string name = cell.substr(0, cell.find(' '));
        const std::size_t meaningStart = line.find('|', close) + 1;
        // The last bar on the line closes the cell, so escaped bars inside the meaning stay part
        // of it.
        const std::size_t meaningEnd = line.rfind('|');
        std::string meaning = Trimmed(line.substr(meaningStart, meaningEnd - meaningStart));
        // Markdown escapes the bar of "a|b" in a table cell.
        for (std::size_t at = meaning.find("\\|"); at != std::string::npos; at = meaning.find("\\|", at)) {
            // Only the backslash goes, and `at` then points at the bar itself, so the next search
            // moves on: "a\|b" becomes "a|b".
            meaning.erase(at, 1);
        }
        options[name] = meaning;
    }
    return options;
}

TEST(Readme, OptionTableSaysWhatHelpSays) {
    std::ifstream file(std::string(ZELVORIA_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    const std::map<std::string, std::string> help = HelpOptions(HelpText());
    const std::map<std::string, std::string> table = ReadmeOptions(readme.str());
    // An empty map would let the loop over the help pass without comparing anything.
    ASSERT_FALSE(help.empty());
    for (const auto& [name, description] : help) {
        const auto row = table.find(name);
        // Going on after a missing row lets one run report all the differences.
        if (row == table.end()) {
            ADD_FAILURE() << "README lacks " << name << " (help: \"" << description << "\")";
            continue;
        }
        EXPECT_EQ(row->second, description) << name;
    }
    for (const auto& [name, meaning] : table) {
        EXPECT_TRUE(help.count(name) == 1) << "README lists " << name << ", which --help does not know";
    }
}

// Command -> whether the README's command table has a row for it, from `zelvoria <command> ...`.
std::map<std::string, bool> HelpCommands(const std::string& help) {
    std::map<std::string, bool> commands;
    std::istringstream lines(help);
    bool inCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Subcommands:") {
            inCommands = true;
            continue;
        }
        if (inCommands) {
            if (line.empty() || line[0] != ' ') {
                break;
            }
            const std::string entry = Trimmed(line);
            // Each command starts as not found; the README pass below sets it to true.
            commands[entry.substr(0, entry.find(' '))] = false;
        }
    }
    return commands;
}

TEST(Readme, CommandTableHasARowForEveryCommandOfHelp) {
    std::ifstream file(std::string(ZELVORIA_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    std::map<std::string, bool> commands = HelpCommands(HelpText());
    // One command known to exist shows that the block was found and parsed.
    ASSERT_TRUE(commands.count("layout") == 1) << HelpText();
    std::istringstream lines(readme.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `zelvoria ", 0) != 0) {
            continue;
        }
        const std::string cell = line.substr(std::string("| `zelvoria ").size());
        // The word ends at a blank or at the closing backquote, so "tour --out x`" and "tour`"
        // both give "tour".
        const std::string word = cell.substr(0, cell.find_first_of(" `"));
        if (word.rfind("--", 0) == 0) {
            continue; // an option of the plain game, not a command
        }
        const auto known = commands.find(word);
        if (known == commands.end()) {
            ADD_FAILURE() << "README lists the command " << word << ", which --help does not know";
            continue;
        }
        // Several rows for one command are fine, since each just sets the same mark again.
        known->second = true;
    }
    for (const auto& [command, listed] : commands) {
        EXPECT_TRUE(listed) << "README's command table lacks `zelvoria " << command << "`";
    }
}

} // namespace
