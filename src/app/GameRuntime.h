#pragma once
// Chooses and wires the backends for one run of the game, builds the scene and runs its frames.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/RunOptions.h"
#include "engine/Runtime.h"
#include "scene/content/GameContent.h"

namespace platform {
class FrameLimiter;
} // namespace platform

namespace zelvoria {

// Where the content and the generated resources are read from: beside the executable (a build folder), the
// install's data folder, or the folders the environment names. Throws ContentError naming the folders tried
// when none holds them.
[[nodiscard]] ContentFolders GameContentFolders();

// No display to open a window on (no $DISPLAY, a bare server, SDL unable to start its video).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The desktop window's wait after a frame: one frame period, as the limiter keeps; or, when the engine
// has nothing to do for two periods or more (a still screen), a sleep on the window's events up to the
// beat of the next work it knows of (at most a little under a third of a second at once), so input,
// focus, a resize or work posted from another thread still wake it at once. Runs without a window
// (tests, headless, the browser's own frame loop) never call it: they keep their fixed-step frames.
void PaceWindowFrames(const engine::Runtime& engine, platform::FrameLimiter& limiter);

class GameRuntime {
public:
    enum class Display {
        Window,    // a real window, the wall clock, a 60 fps cap
        Offscreen, // drawn in memory with real pixels, fixed 1/60 s frames, as fast as it can
        Null,      // nothing drawn at all (no screenshots), fixed 1/60 s frames: the fastest run
    };

    // Holds the data folder for the whole run, and turns SIGINT and SIGTERM into a stop at the
    // end of the frame. Throws platform::DataFolderInUseError when another copy of the game holds
    // the folder (before anything in it is touched), ContentError for malformed content,
    // NoDisplayError when a window is asked for and there is no display, and std::runtime_error
    // when another backend cannot start.
    GameRuntime(const RunOptions& options, Display display);
    // Closes, as Close does, when not closed yet.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // One frame; false once the player asked to quit (window closed, exit confirmed) or a stop
    // signal came.
    bool Tick();
    // Runs until quit or a stop signal, or for `frames` frames when given.
    void Run(std::optional<std::int64_t> frames);
    // Whether SIGINT or SIGTERM asked this run to stop.
    [[nodiscard]] bool IsInterrupted() const;
    // Writes the last drawn frame as PNG; false (with a log line) when there is none.
    bool WriteScreenshot(const std::filesystem::path& path);
    // Ends the run: waits for the last save and lets go of every backend. When that last save
    // failed it says so (the run's last line) and returns why. Nothing of the run may be used after.
    std::optional<std::string> Close();

    [[nodiscard]] engine::Runtime& Engine();
    [[nodiscard]] const std::filesystem::path& DataFolder() const;

private:
    struct Backends;
    std::unique_ptr<Backends> _backends;
};

} // namespace zelvoria
