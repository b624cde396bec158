/*
 * Turns a PNG file into a grid of float colours, reporting a missing file or a PngError as an
 * empty optional plus a short text.
 */
#include "scene/content/RgbaPicture.h"

#include "platform/image/Png.h"

#include <cstdint>

namespace zelvoria {

std::optional<RgbaPicture> RgbaPicture::Load(const std::filesystem::path& file, std::string* reason) {
    std::error_code error;
    // With the error_code overload a failed file query does not throw; it counts as not found.
    if (!std::filesystem::is_regular_file(file, error)) {
        if (reason != nullptr) {
            *reason = "not found";
        }
        return std::nullopt;
    }
    engine::Sprite sprite;
    try {
        sprite = platform::LoadPng(file);
    } catch (const platform::PngError& unreadable) {
        if (reason != nullptr) {
            *reason = std::string("not a readable picture (") + unreadable.what() + ")";
        }
        return std::nullopt;
    }
    RgbaPicture picture(sprite.width, sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            // Four bytes a pixel, row after row: in a picture 10 wide, pixel (3, 2) starts at byte
            // 4 * (2 * 10 + 3) = 92.
            const std::uint8_t* p =
                sprite.rgba.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.width) +
                                          static_cast<std::size_t>(x));
            picture.Set(x, y, {float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, float(p[3]) / 255.0f});
        }
    }
    return picture;
}

} // namespace zelvoria
