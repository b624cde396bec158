#pragma once
// A scratch folder for one test, removed afterwards, and a way to paint small PNG pictures into it.

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "scene/content/ClipCheck.h"
#include "support/TempFolder.h"

namespace zelvoria::testing {

class ContentTestFolder {
public:
    ContentTestFolder() {
        std::filesystem::create_directories(Content());
        std::filesystem::create_directories(Resources());
    }

    [[nodiscard]] std::filesystem::path Content() const { return _folder.Path() / "content"; }
    [[nodiscard]] std::filesystem::path Resources() const { return _folder.Path() / "resources"; }

    void WriteContent(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete for the
        // next reader.
        std::ofstream(Content() / name, std::ios::binary) << text;
    }

    // The game's own video clips, which start-up and the check look at with the rest.
    void CopyTheGamesClips() const {
        for (const GameClip& clip : kGameClips) {
            const std::filesystem::path file = Resources() / clip.reference;
            std::filesystem::create_directories(file.parent_path());
            std::filesystem::copy_file(std::filesystem::path(ZELVORIA_RESOURCES_DIR) / clip.reference, file);
        }
    }

    // Paints a picture of size × size; color(x, y) gives straight RGBA bytes.
    void WritePicture(const std::string& reference, int size,
                      const std::function<std::array<Uint8, 4>(int, int)>& color) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            throw std::runtime_error(SDL_GetError());
        }
        for (int y = 0; y < size; ++y) {
            // Rows lie pitch bytes apart, which may be more than 4 * size.
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < size; ++x) {
                const std::array<Uint8, 4> c = color(x, y);
                std::copy(c.begin(), c.end(), row + 4 * x);
            }
        }
        const std::filesystem::path file = Resources() / reference;
        std::filesystem::create_directories(file.parent_path());
        const int result = IMG_SavePNG(surface, file.string().c_str());
        // Freed before the result is looked at, so a failed save does not leak the surface.
        SDL_FreeSurface(surface);
        if (result != 0) {
            throw std::runtime_error(IMG_GetError());
        }
    }

private:
    testing_support::TempFolder _folder;
};

} // namespace zelvoria::testing
