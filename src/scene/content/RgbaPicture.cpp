#include "scene/content/RgbaPicture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zelvoria {

RgbaPicture::RgbaPicture(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), RgbaColor{0, 0, 0, 0}) {}

std::optional<RgbaPicture> RgbaPicture::Load(const std::filesystem::path& file, std::string* reason) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        if (reason != nullptr) {
            *reason = "not found";
        }
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        if (reason != nullptr) {
            *reason = std::string("not a readable picture (") + IMG_GetError() + ")";
        }
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        if (reason != nullptr) {
            *reason = std::string("not convertible to RGBA (") + SDL_GetError() + ")";
        }
        return std::nullopt;
    }
    RgbaPicture picture(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + 4 * x;
            picture.Set(x, y, {float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, float(p[3]) / 255.0f});
        }
    }
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace zelvoria
