#pragma once

#include <filesystem>

#include "app/RunOptions.h"

namespace zelvoria {

// Each returns the process's exit status.
int RunGame(const RunOptions& options);
int RunSaveShow(const RunOptions& options);
int RunTour(const RunOptions& options, const std::filesystem::path& outFolder);
int RunContentCheckCommand();
int RunLayoutCheckCommand(const RunOptions& options);

} // namespace zelvoria
