#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How a program started by RunProgram ended.
struct ProgramRun {
    bool started = false;
    // The exit status when it exited normally; -1 when it was killed or never ran.
    int exitStatus = -1;
    std::string output; // its standard output, when asked for
};

// Starts `arguments[0]` (a path) with the rest as its arguments — directly, without a shell, so
// no argument is ever read as a command — and waits for it to end. Blocks: call it off the main
// thread unless the program is known to be quick.
[[nodiscard]] ProgramRun RunProgram(const std::vector<std::string>& arguments, bool captureOutput);

// The first executable file called `program` in the absolute folders of $PATH (empty and relative
// entries name the working folder and are passed over).
[[nodiscard]] std::optional<std::filesystem::path> FindOnPath(std::string_view program);

} // namespace platform
