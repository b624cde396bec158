#include "platform/sdl/SdlBasePath.h"

#include <SDL.h>

#include <memory>

namespace platform {

std::optional<std::filesystem::path> SdlExecutableFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (base == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path folder(base.get());
    // SDL ends the folder with a separator; without it the folder reads as it does everywhere else.
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace platform
