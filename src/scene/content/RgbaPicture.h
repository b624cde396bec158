#pragma once
// A picture read back from a PNG file, as straight (not premultiplied) RGBA floats from 0 to 1.

#include "scene/content/RgbaColor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelvoria {

class RgbaPicture {
public:
    RgbaPicture(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), RgbaColor{0, 0, 0, 0}) {}

    // The picture in the file, or none when it is missing or not a picture; why goes to reason.
    [[nodiscard]] static std::optional<RgbaPicture> Load(const std::filesystem::path& file,
                                                         std::string* reason = nullptr);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const RgbaColor& At(int x, int y) const { return _pixels[Index(x, y)]; }
    void Set(int x, int y, const RgbaColor& color) { _pixels[Index(x, y)] = color; }

private:
    [[nodiscard]] std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * _width + x); }

    int _width;
    int _height;
    std::vector<RgbaColor> _pixels;
};

} // namespace zelvoria
