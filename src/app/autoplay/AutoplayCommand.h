#pragma once
// `zelvoria autoplay`: the bot plays the real game headless and prints one line of JSON.

#include "app/RunOptions.h"
#include "app/autoplay/AutoplayOptions.h"

namespace CLI {
class App;
}

namespace zelvoria {

// Adds the "autoplay" subcommand with its options (and the common ones it understands) to `app`;
// the common ones are written into `options`, the bot's own are kept for RunAutoplayCommand.
void AddAutoplayCommand(CLI::App& app, RunOptions& options);
// Whether the command line asked for autoplay.
[[nodiscard]] bool IsAutoplayCommandParsed(const CLI::App& app);
// Runs the bot with what the command line gave; the process's exit status.
[[nodiscard]] int RunAutoplayCommand(const RunOptions& options);
[[nodiscard]] int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay);

} // namespace zelvoria
