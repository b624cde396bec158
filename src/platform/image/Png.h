#pragma once
// The image codec: PNG files in and out. The game, the scene and the content check read and write
// pictures only through this; the desktop implementation (platform/sdl/SdlImagePng.cpp) is SDL2_image's, and a
// phone build would link its own. Safe to call from any thread (the asset catalogue decodes on its
// workers); no SDL subsystem needs to be running.

#include "engine/Render.h"

#include <filesystem>
#include <span>
#include <stdexcept>

namespace platform {

// Says which file and why, e.g. "Could not load PNG 'levels/01/a.png': no such file".
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes an RGB screenshot. Throws PngError when the image is malformed or the file cannot be
// written (the folder must exist).
void SavePng(const engine::CapturedImage& image, const std::filesystem::path& path);
// The same, for a file the game replaces in a folder of its own (the share picture, development
// screenshots): written under a temporary name beside it and renamed into place, so a symbolic
// link planted at `path` is replaced, never written through, and no one reads half a picture.
// Throws PngError; a failed write leaves `path` as it was.
void ReplacePng(const engine::CapturedImage& image, const std::filesystem::path& path);
// Writes an RGBA picture, keeping its transparency. Throws PngError.
void SavePng(const engine::Sprite& sprite, const std::filesystem::path& path);

// Reads a PNG into an RGBA sprite named after the file (its name without the extension), with a
// fresh id. Throws PngError when the file is missing or is not a readable PNG.
[[nodiscard]] engine::Sprite LoadPng(const std::filesystem::path& path);

// Reads a PNG's chunks without inflating its pixels: the signature, a sound header first, and every
// chunk up to the end of the image data whole, with its checksum right. Catches a
// truncated, cut or damaged file for a fraction of what decoding it costs, so start-up can look at
// every picture of the game. Throws PngError, worded as LoadPng's.
void CheckPngChunks(const std::filesystem::path& path);
// The same check of a file the caller has read whole already; `path` only names it in the message.
void CheckPngChunks(const std::filesystem::path& path, std::span<const unsigned char> bytes);

} // namespace platform
