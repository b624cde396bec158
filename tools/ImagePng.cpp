/*
 * Copies an image's pixels into an SDL surface of four bytes per pixel, then has SDL_image encode
 * that surface as a PNG, making the target folder first. A failed SDL step is thrown as
 * std::runtime_error with the library's own message.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tools {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

void SavePng(const Image& image, const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error("cannot make a surface for " + file.string() + ": " + SDL_GetError());
    }
    const std::vector<std::uint8_t> bytes = image.StraightBytes();
    for (int y = 0; y < image.Height(); ++y) {
        // SDL may pad a row, making pitch larger than width × 4, so rows are copied one by one.
        std::copy_n(bytes.data() + static_cast<std::size_t>(y * image.Width() * 4), image.Width() * 4,
                    static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    }
    std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}

} // namespace tools
