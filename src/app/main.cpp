// zelvoria: plays the game in a window, or headless, and carries the tools that review and check it.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <regex>
#include <string>

#include "app/Commands.h"
#include "app/ExitStatus.h"
#include "app/OptionChecks.h"
#include "app/RunOptions.h"
#include "app/autoplay/AutoplayCommand.h"

namespace {

// "540x960" → width and height; refused with a message CLI11 prints.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// Returns an empty string on success and the message to show otherwise, which is the form a CLI11
// check expects. The size is already written when the range test fails, so a caller must not use
// it after a message.
std::string ParseWindowSize(const std::string& text, WindowSize& size) {
    // The whole text has to match, so "540x960px" is refused. At most five digits a side keeps the
    // numbers below within what std::stoi can hold.
    static const std::regex pattern(R"(([0-9]{2,5})x([0-9]{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return "expected WIDTHxHEIGHT in pixels, e.g. 540x960";
    }
    size.width = std::stoi(match[1]);
    size.height = std::stoi(match[2]);
    // The pattern still lets through two-digit sides and those above 10000: "99x960" matches it
    // and is refused here.
    if (size.width < 100 || size.height < 100 || size.width > 10000 || size.height > 10000) {
        return "each side must be from 100 to 10000 pixels";
    }
    return {};
}

// The check parses into a throwaway size just to accept or refuse the text. The text itself lands
// in windowText, which main parses again once the command line is complete.
CLI::Option* AddWindowOption(CLI::App& app, std::string& windowText, const std::string& help) {
    return app.add_option("--window", windowText, help)
        ->check(zelvoria::Value("WIDTHxHEIGHT"))
        ->check([](const std::string& text) {
            WindowSize size;
            return ParseWindowSize(text, size);
        });
}

// The options are bound by reference and filled during the parse, so both targets have to live
// until it is over. These belong to the main command; a subcommand that wants one of them declares
// it itself.
void AddCommonOptions(CLI::App& app, zelvoria::RunOptions& options, std::string& windowText) {
    app.add_option("--data-dir", options.dataDir, "Folder of the player record (default $XDG_DATA_HOME/zelvoria)")
        ->check(zelvoria::Value("a folder"));
    app.add_flag("--dev", options.dev, "Development build: resets part of the record, test ads, development keys");
    AddWindowOption(app, windowText, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--headless", options.headless, "No window and no sound card");
    // A transform may rewrite the text before CLI11 converts it to a number, whereas a check can
    // only accept or refuse it.
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->transform(zelvoria::WholeNumber(1, zelvoria::kMostFrames));
    app.add_option("--seed", options.seed, "Seed of the shared random generator")
        ->transform(zelvoria::WholeNumber(INT32_MIN, INT32_MAX));
    // Matching is exact, so "Android" is refused where "android" passes.
    app.add_option("--platform", options.platform, "Platform the game believes it runs on")
        ->check(zelvoria::Value("android, ios or desktop"))
        ->check(CLI::IsMember({"android", "ios", "desktop"}));
    app.add_option("--ads", options.ads, "Ads network: none, or simulated (the default with --dev)")
        ->check(zelvoria::Value("none or simulated"))
        ->check(CLI::IsMember({"none", "simulated"}));
    app.add_option("--screenshot", options.screenshot, "Write the last drawn frame as PNG when the run ends")
        ->check(zelvoria::Value("a file"));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zelvoria: find the odd picture before the time runs out."};
    app.set_help_all_flag("--help-all", "Every command and option");
    app.set_version_flag("--version", "zelvoria " ZELVORIA_VERSION, "Print the version and exit");
    zelvoria::RunOptions options;
    std::string windowText;
    AddCommonOptions(app, options, windowText);
    // Zero subcommands is allowed because a bare command line starts the game; two at once are
    // refused.
    app.require_subcommand(0, 1);

    CLI::App* save = app.add_subcommand("save", "The stored player record");
    // "save" alone is a usage error, since the work hangs on the command below it; "content" and
    // "layout" follow the same rule.
    save->require_subcommand(1);
    CLI::App* saveShow = save->add_subcommand("show", "Print the player record as one line of JSON; change nothing");
    // Declared again so that it can be written after "save show". Both declarations fill the same
    // field, so RunSaveShow need not know which was used.
    saveShow->add_option("--data-dir", options.dataDir, "Folder of the player record")
        ->check(zelvoria::Value("a folder"));

    CLI::App* tour = app.add_subcommand("tour", "Write a picture of every screen into a folder");
    std::filesystem::path tourOut;
    tour->add_option("--out", tourOut, "Folder for the pictures")->required()->check(zelvoria::Value("a folder"));
    // Shares windowText with the main command's option, so the single conversion after the parse
    // serves both.
    AddWindowOption(*tour, windowText, "Window size, WIDTHxHEIGHT");
    tour->add_flag("--dev", options.dev, "Development build");
    tour->add_option("--lang", options.language, "Language of the screens, LL (en, de, fr, es, pt_BR, it, pl, ru)")
        ->check(zelvoria::Value("a language"))
        ->check(CLI::IsMember({"en", "de", "fr", "es", "pt_BR", "it", "pl", "ru"}));

    zelvoria::AutoplayOptions autoplay;
    zelvoria::AddAutoplayCommand(app, options, autoplay);

    CLI::App* content = app.add_subcommand("content", "The game's content");
    content->require_subcommand(1);
    CLI::App* contentCheck = content->add_subcommand("check", "Check the levels and their pictures");

    CLI::App* layout = app.add_subcommand("layout", "The screens' layouts");
    layout->require_subcommand(1);
    CLI::App* layoutCheck =
        layout->add_subcommand("check", "Check every screen and panel in four window shapes and both colour schemes");

    // CLI11 reports help and version requests as exceptions derived from ParseError. Their
    // handlers have to stay ahead of the general one, or asking for help would end as a usage
    // error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "zelvoria: " << error.what() << "\n"
                  << "Run 'zelvoria --help' for the options.\n";
        return zelvoria::kExitUsage;
    }
    // Empty text means no window option was given, and the sizes already in options stay. The
    // returned message can be ignored because the option's check has accepted this same text:
    // "720x1280" gives width 720 and height 1280.
    if (!windowText.empty()) {
        WindowSize size;
        ParseWindowSize(windowText, size);
        options.windowWidth = size.width;
        options.windowHeight = size.height;
        options.windowSizeGiven = true;
    }

    // At most one top-level subcommand can be parsed, so the order of these tests does not matter.
    // Nested commands are tested by their innermost one, which is where the action is.
    if (saveShow->parsed()) {
        return zelvoria::RunSaveShow(options);
    }
    if (tour->parsed()) {
        return zelvoria::RunTour(options, tourOut);
    }
    if (zelvoria::IsAutoplayCommandParsed(app)) {
        return zelvoria::RunAutoplay(options, autoplay);
    }
    if (contentCheck->parsed()) {
        return zelvoria::RunContentCheckCommand();
    }
    if (layoutCheck->parsed()) {
        return zelvoria::RunLayoutCheckCommand(options);
    }
    // Reached when no subcommand was named.
    return zelvoria::RunGame(options);
}
