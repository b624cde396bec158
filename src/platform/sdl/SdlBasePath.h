#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The folder the running executable lies in, as SDL finds it (it reads /proc/self/exe on Linux and
// needs no SDL_Init); none when it cannot tell.
[[nodiscard]] std::optional<std::filesystem::path> SdlExecutableFolder();

} // namespace platform
