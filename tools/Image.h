#pragma once
// The painter's picture lives with the board painter the game shares (scene/boards); writing it as
// a PNG file is the tools' own business (the game never writes its board pictures).

#include "scene/boards/Image.h"

#include <filesystem>

namespace tools {
using zelvoria::boards::Image;
using zelvoria::boards::Pixel;

// 8-bit RGBA PNG; the same picture always gives the same bytes.
void SavePng(const Image& image, const std::filesystem::path& file);
} // namespace tools
