#include "app/autoplay/AutoplayCommand.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <system_error>

#include "app/ExitStatus.h"
#include "app/GameRuntime.h"
#include "app/OptionChecks.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/Engine.h"
#include "platform/paths/DataFolderLock.h"
#include "scene/content/ContentError.h"

namespace zelvoria {

namespace {

constexpr const char* kCommandName = "autoplay";
// More boards than anyone watches; a bigger count is a slip of the keyboard.
constexpr std::int64_t kMostBoards = 1'000'000;
// An hour of waiting on one board is far past its countdown already.
constexpr double kLongestWaitSeconds = 3600.0;

} // namespace

void AddAutoplayCommand(CLI::App& app, RunOptions& options, AutoplayOptions& autoplay) {
    CLI::App* command = app.add_subcommand(kCommandName, "A bot plays the game headless and prints one line of JSON");
    command->add_option("--boards", autoplay.boards, "Stop after N finished boards (default 20)")
        ->transform(WholeNumber(1, kMostBoards));
    command->add_option("--accuracy", autoplay.accuracy, "Chance of tapping the odd tile, 0 to 1 (default 1)")
        ->check(Number(0.0, 1.0));
    command
        ->add_option("--answer-after", autoplay.answerAfter,
                     "Seconds of game time after a board starts before the tap (default 2.5)")
        ->check(Number(0.0, kLongestWaitSeconds));
    command->add_flag("--spend", autoplay.spend,
                      "Buy a hint on the board after a lost one and a continue after a game over, when affordable");
    command
        ->add_option_function<std::string>(
            "--mode",
            [&autoplay](const std::string& text) {
                autoplay.mode = text == "endless" ? AutoplayMode::Endless
                                : text == "daily" ? AutoplayMode::Daily
                                                  : AutoplayMode::Relaxed;
            },
            "Play a mode instead of the levels: endless, daily or relaxed")
        ->check(Value("endless, daily or relaxed"))
        ->check(CLI::IsMember({"endless", "daily", "relaxed"}));
    command
        ->add_option_function<std::string>(
            "--date", [&autoplay](const std::string& text) { autoplay.date = CalendarDate::Parse(text); },
            "The daily challenge of this day, YYYY-MM-DD (with --mode daily; default today)")
        ->check(Value("a date"))
        ->check([](const std::string& text) -> std::string {
            return CalendarDate::Parse(text) ? std::string() : "expected a date, YYYY-MM-DD, e.g. 2027-01-05";
        });
    command->add_option("--screenshots", autoplay.screenshots, "Write a PNG of each board as it starts into DIR")
        ->check(Value("a folder"));
    command->add_option("--seed", options.seed, "Seed of the shared random generator and of the bot")
        ->transform(WholeNumber(INT32_MIN, INT32_MAX));
    command
        ->add_option("--data-dir", options.dataDir,
                     "Folder of the player record (default: a scratch folder removed afterwards)")
        ->check(Value("a folder"));
    command->add_flag("--dev", options.dev, "Development build");
    command->add_option("--ads", options.ads, "Ads network: none, or simulated")
        ->check(Value("none or simulated"))
        ->check(CLI::IsMember({"none", "simulated"}));
    command->add_option("--platform", options.platform, "Platform the game believes it runs on")
        ->check(Value("android, ios or desktop"))
        ->check(CLI::IsMember({"android", "ios", "desktop"}));
    // The window the offscreen game draws into, so a wide screen's layout can be played too.
    command
        ->add_option_function<std::string>(
            "--window",
            [&options](const std::string& text) {
                const std::size_t x = text.find('x');
                options.windowWidth = std::stoi(text.substr(0, x));
                options.windowHeight = std::stoi(text.substr(x + 1));
            },
            "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(Value("WIDTHxHEIGHT"))
        ->check([](const std::string& text) -> std::string {
            static const std::regex pattern(R"(([0-9]{3,4})x([0-9]{3,4}))");
            return std::regex_match(text, pattern) ? std::string() : "expected WIDTHxHEIGHT, e.g. 960x640";
        });
}

bool IsAutoplayCommandParsed(const CLI::App& app) { return app.got_subcommand(kCommandName); }

int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay) {
    if (autoplay.date && autoplay.mode != AutoplayMode::Daily) {
        std::cerr << "zelvoria: --date: goes with --mode daily\n"
                  << "Run 'zelvoria --help' for the options.\n";
        return kExitUsage;
    }
    RunOptions runOptions = options;
    runOptions.headless = true;
    // Without a folder of its own the bot plays on a scratch record, never on the player's.
    std::optional<std::filesystem::path> scratch;
    if (!runOptions.dataDir) {
        scratch =
            std::filesystem::temp_directory_path() / ("zelvoria-autoplay-" + std::to_string(std::random_device{}()));
        runOptions.dataDir = scratch;
    }
    int status = 0;
    try {
        if (autoplay.screenshots) {
            std::filesystem::create_directories(*autoplay.screenshots);
        }
        // Log lines stay on standard error; standard output carries only the report.
        engine::Log::SetQuiet(true);
        // Pictures are drawn only when the bot is asked to write them: drawing every frame in
        // software is most of a run's time.
        GameRuntime runtime(runOptions,
                            autoplay.screenshots ? GameRuntime::Display::Offscreen : GameRuntime::Display::Null);
        engine::Runtime& engine = runtime.Engine();
        // Without pictures to write nobody sees a frame: building every frame's draw list would
        // still be most of the run's time. One in ten keeps the drawing code in the run.
        if (!autoplay.screenshots) {
            engine.SetFramesPerDraw(10);
        }
        // Presses and releases go through the engine's pointer routing, between two frames.
        AutoplayBot bot(runtime, autoplay, static_cast<std::uint32_t>(options.seed.value_or(1)),
                        [&engine](const engine::InputEvent& event) {
                            const engine::Vector2 point{event.x, event.y};
                            if (event.kind == engine::InputEvent::Kind::PointerDown) {
                                engine.eventSystem().PointerDown(point);
                            } else if (event.kind == engine::InputEvent::Kind::PointerUp) {
                                engine.eventSystem().PointerUp(point);
                            }
                        });
        const AutoplayBot::Outcome outcome = bot.Play();
        // Stopped by a signal, the bot still reports what it played: the record holds the same.
        std::cout << bot.Report().ToJson() << std::endl;
        if (outcome == AutoplayBot::Outcome::Stopped) {
            std::cerr << "zelvoria autoplay: stopped early: " << bot.Problem() << "\n";
            status = kExitFailure;
        }
        // A run whose record did not reach the disk has not done its work, however well it played.
        if (runtime.Close()) {
            status = kExitFailure;
        }
    } catch (const platform::DataFolderInUseError& error) {
        std::cerr << "zelvoria: " << error.what() << "\n";
        status = kExitDataFolderInUse;
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        status = kExitContentError;
    } catch (const std::exception& error) {
        std::cerr << "zelvoria autoplay: " << error.what() << "\n";
        status = kExitFailure;
    }
    if (scratch) {
        std::error_code ignored;
        std::filesystem::remove_all(*scratch, ignored);
    }
    return status;
}

} // namespace zelvoria
