// Turns the game's own `--help-all` text into the manual page zelvoria(6), so the page lists exactly the
// options the program accepts. Reads the help text on standard input, writes roff on standard output.
//
//   zelvoria --help-all | zelvoria_help_to_man VERSION > zelvoria.6
//
// Its KEYS section is the game's own key list, the one the keys panel (F1) shows.

#include "shell/KeyList.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::size_t Indent(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    const std::size_t last = line.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// "  --frames INT:POSITIVE       Stop after N frames" -> option "--frames INT:POSITIVE", text "Stop after N frames".
// The help text puts every description in a column 28 characters after the entry's indent; an option
// that does not fit has its description on the next line.
void SplitEntry(const std::string& line, std::string& option, std::string& text) {
    constexpr std::size_t kDescriptionColumn = 28;
    const std::size_t start = Indent(line) + kDescriptionColumn;
    if (line.size() > start && line[start - 1] == ' ') {
        option = Trimmed(line.substr(0, start));
        text = Trimmed(line.substr(start));
        return;
    }
    option = Trimmed(line);
    text.clear();
}

void WriteOption(const std::string& option, const std::string& text) {
    const std::size_t space = option.find(' ');
    std::cout << ".TP\n\\fB" << Escape(option.substr(0, space)) << "\\fR";
    if (space != std::string::npos) {
        std::cout << " \\fI" << Escape(option.substr(space + 1)) << "\\fR";
    }
    std::cout << "\n" << Escape(text) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::string version = argc > 1 ? argv[1] : "";
    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        std::cerr << "zelvoria_help_to_man: no help text on standard input\n";
        return 1;
    }

    std::cout << ".TH ZELVORIA 6 \"\" \"Zelvoria " << Escape(version) << "\" \"Games\"\n"
              << ".SH NAME\nzelvoria \\- find the odd picture before the time runs out\n"
              << ".SH SYNOPSIS\n\\fBzelvoria\\fR [\\fIOPTIONS\\fR]\n.br\n"
              << "\\fBzelvoria\\fR \\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n"
              << ".SH DESCRIPTION\n"
              << Escape(lines.front()) << "\n"
              << ".PP\nEach board is a grid of identical pictures of which exactly one differs. Click or touch the "
                 "odd one before the time bar empties. Escape is the back key on every screen.\n";

    // Sections of the help text: top-level "Options:", then "Subcommands:" followed by one block per
    // command (its name alone on a line, a description, its own "Options:" or "Subcommands:").
    enum class Where { Preamble, Options, CommandList, Command } where = Where::Preamble;
    std::string pendingOption;
    std::string pendingText;
    const auto flush = [&] {
        if (!pendingOption.empty()) {
            WriteOption(pendingOption, pendingText);
        }
        pendingOption.clear();
        pendingText.clear();
    };
    std::string command;
    bool commandDescribed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty()) {
            continue;
        }
        if (Indent(line) == 0 && trimmed == "Options:") {
            flush();
            std::cout << ".SH OPTIONS\n";
            where = Where::Options;
            continue;
        }
        if (Indent(line) == 0 && trimmed == "Subcommands:") {
            flush();
            std::cout << ".SH COMMANDS\n";
            where = Where::CommandList;
            continue;
        }
        if (where == Where::Preamble) {
            continue; // the usage line; the synopsis above says it for a reader
        }
        if (Indent(line) == 0) {
            // A command's own block begins.
            flush();
            command = trimmed;
            commandDescribed = false;
            where = Where::Command;
            continue;
        }
        if (where == Where::CommandList) {
            continue; // the one-line list; each command's own block follows with the same words
        }
        if (where == Where::Command && !commandDescribed) {
            std::cout << ".SS " << Escape(command) << "\n" << Escape(trimmed) << "\n";
            commandDescribed = true;
            continue;
        }
        if (trimmed == "Options:" || trimmed == "Subcommands:") {
            flush();
            continue;
        }
        if (trimmed.rfind('-', 0) == 0 || (where == Where::Command && Indent(line) <= 4)) {
            flush();
            SplitEntry(line, pendingOption, pendingText);
            if (where == Where::Command && trimmed.rfind('-', 0) != 0) {
                pendingOption = command + " " + pendingOption;
            }
            continue;
        }
        // A description on a line of its own, under an option too long to share it.
        pendingText += (pendingText.empty() ? "" : " ") + trimmed;
    }
    flush();

    std::cout << ".SH KEYS\n";
    for (const zelvoria::KeyListEntry& entry : zelvoria::kKeyList) {
        std::cout << ".TP\n\\fB" << Escape(std::string(entry.keyboard)) << "\\fR";
        if (!entry.gamepad.empty()) {
            std::cout << " (gamepad: \\fB" << Escape(std::string(entry.gamepad)) << "\\fR)";
        }
        std::cout << "\n" << Escape(std::string(entry.action)) << "\n";
    }

    std::cout << ".SH FILES\n"
              << ".TP\n\\fI$XDG_DATA_HOME/zelvoria/preferences.sqlite3\\fR\n"
                 "The player record (default folder \\fI~/.local/share/zelvoria\\fR), readable by the user only.\n"
              << ".TP\n\\fI$XDG_CACHE_HOME/zelvoria/\\fR\nThe picture handed to the share panel.\n"
              << ".SH ENVIRONMENT\n"
              << ".TP\n\\fBZELVORIA_DATA_DIR\\fR\n"
                 "The folder holding the game's \\fIcontent/\\fR and \\fIresources/\\fR, in place of the one "
                 "beside the executable or the install's data folder.\n"
              << ".SH EXIT STATUS\n"
              << "0 on success; 1 on a failure; 2 for a bad option or content the game cannot use; 3 when the "
                 "stored record cannot be opened; 4 when another copy of the game uses the data folder; 5 when "
                 "\\fBsave show\\fR finds no record.\n";
    return 0;
}
