#pragma once
// `zelvoria autoplay`: the bot plays the real game headless and prints one line of JSON.

#include "app/RunOptions.h"
#include "app/autoplay/AutoplayOptions.h"

namespace CLI {
class App;
}

namespace zelvoria {

// Adds the "autoplay" subcommand with its options (and the common ones it understands) to `app`;
// while the command line is parsed the common ones are written into `options`, the bot's own into
// `autoplay`; both must outlive the parse.
void AddAutoplayCommand(CLI::App& app, RunOptions& options, AutoplayOptions& autoplay);
// Whether the command line asked for autoplay.
[[nodiscard]] bool IsAutoplayCommandParsed(const CLI::App& app);
// Runs the bot; the process's exit status: 0 when it played every board or was stopped by SIGINT
// or SIGTERM (the report then covers what it played), 1 when the game quit or got stuck, 2 for
// malformed content, 4 when another copy of the game holds the data folder.
[[nodiscard]] int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay);

} // namespace zelvoria
