#include "app/Commands.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/ExitStatus.h"
#include "app/GameRuntime.h"
#include "app/autoplay/AutoplayCommand.h"
#include "data/ModeStandings.h"
#include "data/SaveShow.h"
#include "effects/PanelSubscribeAnimation.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "gameplay/ShortV2GameController.h"
#include "menus/GameSettingsMenu.h"
#include "menus/HowToPlayPanel.h"
#include "menus/KeysPanel.h"
#include "menus/ModesMenu.h"
#include "menus/StatisticsMenu.h"
#include "platform/paths/DataFolderLock.h"
#include "platform/paths/DataPaths.h"
#include "platform/prefs/MemoryPreferencesStore.h"
#include "platform/prefs/PreferencesStoreError.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/video/ClipVideoPlayer.h"
#include "scene/ScreenRegistry.h"
#include "scene/content/ContentCheck.h"
#include "scene/content/ContentError.h"
#include "scene/layoutcheck/LayoutTour.h"
#include "scene/layoutcheck/SampleStatistics.h"
#include "shell/DisplayUtil.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "shell/IModalOverlay.h"

namespace zelvoria {

namespace {

int RunHeadless(const RunOptions& options, std::optional<std::filesystem::path> screenshot) {
    GameRuntime runtime(options, GameRuntime::Display::Offscreen);
    // A headless run has no window to close, so it gets a bound of 60 frames when the options name
    // none.
    runtime.Run(options.frames.value_or(60));
    if (screenshot) {
        if (!runtime.WriteScreenshot(*screenshot)) {
            return kExitFailure;
        }
        std::cerr << "Screenshot written to " << screenshot->string() << "\n";
    }
    return 0;
}

// The share panel over a level, as a player sees it after tapping Share on a running board.
bool WriteShareSheet(GameRuntime& runtime, GameManager& manager, const std::filesystem::path& file) {
    manager.SwitchCanvas(GameCanvasType::GameUI, true);
    auto* level = dynamic_cast<ShortV2GameController*>(manager.GetLastActiveCanvas());
    // Waits at most 600 frames for a level that is both the active screen and unlocked. The canvas
    // is looked up again after each frame, and the cast gives null while another kind of screen is
    // active.
    for (int frame = 0; frame < 600 && !runtime.IsInterrupted() && (level == nullptr || manager.IsGameLocked());
         ++frame) {
        runtime.Run(1);
        level = dynamic_cast<ShortV2GameController*>(manager.GetLastActiveCanvas());
    }
    // The loop also ends on the frame limit or an interrupt, so both conditions are tested again
    // before the level is used.
    if (level == nullptr || manager.IsGameLocked()) {
        engine::Log::Error("The tour found no running board to share");
        return false;
    }
    runtime.Run(90); // the tiles finish growing in
    level->OnShareLevelClicked();
    runtime.Run(30);
    // The result is kept instead of returned at once, so the sheet is closed even when the picture
    // could not be written.
    const bool written = runtime.WriteScreenshot(file);
    // Cancelled as a player would, so the pictures after this one are not taken under the sheet.
    if (IModalOverlay* sheet = manager.GetShownModalOverlay()) {
        sheet->OnModalOverlayBackPressed();
        runtime.Run(2);
    }
    if (!written) {
        return false;
    }
    std::cout << file.string() << "\n";
    return true;
}

// Runs frames until `ready` answers true (a clip is prepared off the main thread, so this waits
// on the wall clock too, within a bound), then `settle` more.
void RunUntil(GameRuntime& runtime, const std::function<bool()>& ready, int settle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A timeout is not reported: the settling frames run either way, and the caller takes its
    // picture of whatever is there. If `ready` is true from the start, only the settling frames
    // run.
    while (!ready() && !runtime.IsInterrupted() && std::chrono::steady_clock::now() < deadline) {
        runtime.Run(1);
    }
    runtime.Run(settle);
}

// The screens the panels add: the how-to-play slideshow over its clip and the keys panel (both
// opened from the settings screen), and the celebration pop-up over the level-completed screen.
int WriteFadingPanelPictures(GameRuntime& runtime, GameManager& manager, const std::filesystem::path& outFolder) {
    int written = 0;
    auto write = [&](const std::string& name) {
        const std::filesystem::path file = outFolder / (name + ".png");
        if (runtime.WriteScreenshot(file)) {
            std::cout << file.string() << "\n";
            ++written;
        }
    };
    manager.SwitchCanvas(GameCanvasType::GameSettingsMenu, true);
    runtime.Run(5);
    if (GameCanvasController* settings = manager.GetLastActiveCanvas()) {
        if (auto* launcher = settings->gameObject()->GetComponent<PanelLauncher>()) {
            launcher->Open();
            runtime.Run(1);
            engine::GameObject* panel = launcher->GetOpenPanel();
            auto* clip = panel != nullptr ? panel->GetComponentInChildren<platform::ClipVideoPlayer>() : nullptr;
            // The first slide has faded in 1.5 s after the panel opened.
            RunUntil(
                runtime,
                [clip] {
                    // A clip that cannot be played never shows a frame: the slides go on without it.
                    return clip == nullptr || clip->GetShownFrame() >= 0 ||
                           clip->GetState() == platform::ClipVideoPlayer::State::Failed;
                },
                100);
            write("HowToPlay");
            launcher->Close();
        }
    }
    // The keys panel over the settings screen, where its button is.
    manager.SwitchCanvas(GameCanvasType::GameSettingsMenu, true);
    runtime.Run(2);
    if (auto* settings = dynamic_cast<GameSettingsMenu*>(manager.GetLastActiveCanvas())) {
        if (KeysPanel* keys = settings->_keysPanel.get()) {
            keys->Show();
            runtime.Run(2);
            write("KeysPanel");
            keys->Hide();
        }
    }
    manager.SwitchCanvas(GameCanvasType::LevelCompletedMenu, true);
    runtime.Run(1);
    if (GameCanvasController* completed = manager.GetLastActiveCanvas()) {
        auto* popUp = completed->gameObject()->GetComponentInChildren<PanelSubscribeAnimation>(true);
        RunUntil(
            runtime, [popUp] { return popUp == nullptr || popUp->transform()->localScale.x > 0; }, 40);
        write("CelebrationPopUp");
    }
    return written;
}

// The modes menu after a daily challenge (of a fixed day, so every tour shows the same boards),
// played as a player would with one board missed, and the share panel over it with the result line.
int WriteDailyResult(GameRuntime& runtime, GameManager& manager, const std::filesystem::path& outFolder) {
    auto* level = dynamic_cast<ShortV2GameController*>(manager.GetCanvas(GameCanvasType::GameUI));
    auto* modes = dynamic_cast<ModesMenu*>(manager.GetCanvas(GameCanvasType::ModesMenu));
    if (level == nullptr || modes == nullptr) {
        return 0;
    }
    modes->dailyDate = CalendarDate::Parse("2027-01-05");
    modes->OnDailyClicked();
    for (int board = 0; level->GetModeRun() && !runtime.IsInterrupted(); ++board) {
        const auto running = [&] {
            return level->GetModeRun() && level->IsProgressStarted() && !level->IsProgressStopped() &&
                   !manager.IsGameLocked();
        };
        for (int frame = 0; frame < 600 && !running() && level->GetModeRun(); ++frame) {
            runtime.Run(1);
        }
        if (!running()) {
            break;
        }
        // Found in a second or two, the fifth board missed, the eighth found late.
        runtime.Run(board == 7 ? 300 : 60 + 20 * (board % 3));
        if (board == 4) {
            level->OnWrongAnswerPressed();
        } else {
            level->OnCorrectAnswerPressed();
        }
        runtime.Run(1);
    }
    RunUntil(
        runtime,
        [&manager] {
            return manager.GetLastActiveCanvas() != nullptr &&
                   manager.GetLastActiveCanvas()->canvasType == GameCanvasType::ModesMenu;
        },
        45);
    int written = 0;
    for (const char* name : {"DailyResult", "DailyResultShareSheet"}) {
        if (std::string(name) == "DailyResultShareSheet") {
            modes->OnShareClicked();
            runtime.Run(30);
        }
        const std::filesystem::path file = outFolder / (std::string(name) + ".png");
        if (runtime.WriteScreenshot(file)) {
            std::cout << file.string() << "\n";
            ++written;
        }
    }
    if (IModalOverlay* sheet = manager.GetShownModalOverlay()) {
        sheet->OnModalOverlayBackPressed();
        runtime.Run(2);
    }
    return written;
}

} // namespace

int RunGame(const RunOptions& options) {
    try {
        if (options.headless) {
            return RunHeadless(options, options.screenshot);
        }
        // Declared outside the inner try so that the fallback covers construction only. A
        // NoDisplayError thrown later, while the game runs, would not start the bot.
        std::unique_ptr<GameRuntime> runtime;
        try {
            runtime = std::make_unique<GameRuntime>(options, GameRuntime::Display::Window);
        } catch (const NoDisplayError& error) {
            // Only a missing display falls back to the bot; any other start-up error is told as it is.
            const std::filesystem::path pictures =
                platform::DataPaths::FromEnvironment(options.dataDir).GetDataFolder() / "demo";
            // The pictures folder is worked out from the caller's options, so it stays under the
            // player's data folder although the demo's own dataDir is cleared below.
            std::cerr << "No display available (" << error.what() << "): the bot plays a few boards headless "
                      << "instead; pictures of each board go to " << pictures.string() << "\n";
            RunOptions demo = options;
            demo.headless = true;
            // A demo, not the player's game: the bot plays on a scratch record of its own.
            demo.dataDir.reset();
            AutoplayOptions autoplay;
            autoplay.boards = 6;
            autoplay.accuracy = 0.8;
            autoplay.screenshots = pictures;
            return RunAutoplay(demo, autoplay);
        }
        // Here the optional frame count is passed on as it is, without the default of the headless
        // path.
        runtime->Run(options.frames);
        if (options.screenshot) {
            if (!runtime->WriteScreenshot(*options.screenshot)) {
                return kExitFailure;
            }
        }
        return 0;
    } catch (const platform::DataFolderInUseError& error) {
        // The handlers for particular errors stand before the one for std::exception, so that a
        // folder in use and bad content keep exit statuses of their own.
        std::cerr << "zelvoria: " << error.what() << "\n";
        return kExitDataFolderInUse;
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return kExitContentError;
    } catch (const std::exception& error) {
        std::cerr << "zelvoria: " << error.what() << "\n";
        return kExitFailure;
    }
}

int RunSaveShow(const RunOptions& options) {
    try {
        const platform::DataPaths paths = platform::DataPaths::FromEnvironment(options.dataDir);
        std::unique_ptr<platform::SqlitePreferencesStore> store;
        try {
            // A read-only look writes nothing into the folder, not even SQLite's companion files.
            store = std::make_unique<platform::SqlitePreferencesStore>(
                paths.GetPreferencesFile(), platform::SqlitePreferencesStore::Access::ReadOnly);
        } catch (const platform::PreferencesStoreError& error) {
            // Only an unreadable store gets the explanation and its own status. Any other store
            // error goes on to the outer handler, which returns the general failure status.
            if (!error.IsUnreadable()) {
                throw;
            }
            std::cerr << "The player data store cannot be opened: " << error.what()
                      << ". The game will move it aside and start a new store.\n";
            return kSaveShowUnreadable;
        }
        return SaveShow(*store, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "zelvoria: the player record cannot be read: " << error.what() << "\n";
        return kExitFailure;
    }
}

int RunTour(const RunOptions& options, const std::filesystem::path& outFolder) {
    try {
        std::filesystem::create_directories(outFolder);
        RunOptions tourOptions = options;
        tourOptions.headless = true;
        // The tour plays with a record of its own, so a player's progress is never touched.
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("zelvoria-tour-" + std::to_string(std::random_device{}()));
        tourOptions.dataDir = scratch;
        tourOptions.howToPlayAtFirstStart = false; // it has a picture of its own
        int written = 0;
        bool interrupted = false;
        {
            GameRuntime runtime(tourOptions, GameRuntime::Display::Offscreen);
            runtime.Run(10);
            GameManager* manager = GameManager::instance;
            const bool wide = DisplayUtil::IsLowAspectRatio();
            for (const ScreenEntry& entry : RegisteredScreens()) {
                if (manager == nullptr || runtime.IsInterrupted()) {
                    break;
                }
                manager->SwitchCanvas(entry.type, true);
                if (auto* statistics = dynamic_cast<StatisticsMenu*>(manager->GetLastActiveCanvas());
                    statistics != nullptr && entry.type == GameCanvasType::StatisticsMenu) {
                    // The tour's new record has played nothing: the picture is of a week of play.
                    statistics->Show(layoutcheck::SampleWeekOfPlay(), ReadModeStandings());
                }
                if (entry.type == GameCanvasType::GameUI) {
                    // The level screen opens on its loading panel: the picture is of the board.
                    RunUntil(
                        runtime, [manager] { return !manager->IsGameLocked(); }, 90);
                }
                runtime.Run(45);
                if (entry.type == GameCanvasType::GameUI) {
                    // The level screen's picture is of its board, not of the panel it loads under: the
                    // pictures decode off the main thread, so this waits for the board within a bound.
                    for (int frame = 0; frame < 600 && !runtime.IsInterrupted() && manager->IsGameLocked(); ++frame) {
                        runtime.Run(1);
                    }
                    runtime.Run(60); // the tiles finish growing in
                }
                if (runtime.IsInterrupted()) {
                    break;
                }
                std::string name(GameCanvasTypeName(entry.type));
                if (wide && entry.buildTwin != nullptr && manager->GetLastActiveCanvas() != nullptr &&
                    manager->GetLastActiveCanvas()->isCanvas4LowAspectRatio) {
                    name += "4LowAspectRatio";
                }
                const std::filesystem::path file = outFolder / (name + ".png");
                if (runtime.WriteScreenshot(file)) {
                    std::cout << file.string() << "\n";
                    ++written;
                }
            }
            if (manager != nullptr && !runtime.IsInterrupted() &&
                WriteShareSheet(runtime, *manager, outFolder / "ShareSheet.png")) {
                ++written;
            }
            if (manager != nullptr && !runtime.IsInterrupted()) {
                written += WriteFadingPanelPictures(runtime, *manager, outFolder);
            }
            if (manager != nullptr && !runtime.IsInterrupted()) {
                written += WriteDailyResult(runtime, *manager, outFolder);
            }
            interrupted = runtime.IsInterrupted();
        }
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        std::cout << written << " screens written to " << outFolder.string() << "\n";
        return written > 0 || interrupted ? 0 : kExitFailure;
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return kExitContentError;
    } catch (const std::exception& error) {
        std::cerr << "zelvoria tour: " << error.what() << "\n";
        return kExitFailure;
    }
}

int RunContentCheckCommand() {
    try {
        const ContentFolders folders = GameContentFolders();
        // The check's own status is returned unchanged; the handler below covers a ContentError,
        // which can come from locating the folders or from the check.
        return RunContentCheck(folders.content, folders.resources, std::cout, std::cerr);
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return kExitContentError;
    }
}

int RunLayoutCheckCommand(const RunOptions& options) {
    // The shapes a player's window most often has: a phone's portrait, the smallest window the game
    // allows, and two landscape screens.
    constexpr std::pair<int, int> kShapes[] = {{540, 960}, {400, 600}, {1280, 720}, {1920, 1080}};
    try {
        std::size_t faults = 0;
        for (const auto& [width, height] : kShapes) {
            RunOptions checkOptions = options;
            checkOptions.headless = true;
            checkOptions.windowWidth = width;
            checkOptions.windowHeight = height;
            checkOptions.windowSizeGiven = true;
            checkOptions.howToPlayAtFirstStart = false; // the check opens the slideshow itself
            const std::filesystem::path scratch =
                std::filesystem::temp_directory_path() / ("zelvoria-layout-" + std::to_string(std::random_device{}()));
            checkOptions.dataDir = scratch;
            bool interrupted = false;
            {
                GameRuntime runtime(checkOptions, GameRuntime::Display::Offscreen);
                runtime.Run(10);
                layoutcheck::LayoutTourDriver driver;
                driver.frames = [&runtime](int frames) { runtime.Run(frames); };
                driver.interrupted = [&runtime] { return runtime.IsInterrupted(); };
                for (const std::string& line : layoutcheck::CheckEveryView(runtime.Engine().scene(), driver)) {
                    std::cout << line << "\n";
                    ++faults;
                }
                interrupted = runtime.IsInterrupted();
            }
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
            if (interrupted) {
                return 0;
            }
        }
        std::cout << "layout check: " << faults << (faults == 1 ? " fault" : " faults")
                  << " over every screen and panel in 4 window shapes and 2 colour schemes\n";
        return faults == 0 ? 0 : kExitFailure;
    } catch (const ContentError& error) {
        std::cerr << error.what() << "\n";
        return kExitContentError;
    } catch (const std::exception& error) {
        std::cerr << "zelvoria layout check: " << error.what() << "\n";
        return kExitFailure;
    }
}

} // namespace zelvoria
