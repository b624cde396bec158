#include "platform/image/Png.h"

#include "platform/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// One PNG at a time through SDL: SDL2_image starts its codec lazily without a lock, and SDL's own
// pixel-format cache is guarded by spin locks that the thread sanitizer cannot see. Decoding a
// level's pictures one after another on a worker costs little.
std::mutex& SdlImageMutex() {
    static std::mutex mutex;
    return mutex;
}

void EnsurePngCodec() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Call with SdlImageMutex held.
void Save(SDL_Surface* surface, const std::filesystem::path& path) {
    EnsurePngCodec();
    if (surface == nullptr) {
        throw PngError("Could not save PNG '" + path.string() + "': " + SDL_GetError());
    }
    // When the parent folder is missing, that replaces the library's own message. A bare file name
    // has an empty parent and skips the test, since it refers to the current folder.
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        std::string reason = IMG_GetError();
        if (!path.parent_path().empty() && !std::filesystem::is_directory(path.parent_path())) {
            reason = "folder " + path.parent_path().string() + " does not exist";
        }
        throw PngError("Could not save PNG '" + path.string() + "': " + reason);
    }
}

// Call with SdlImageMutex held. The picture is written under a temporary name of its own in the
// same folder (created anew, so never a link planted there) and then renamed into place: a link at
// `path` is replaced rather than written through, and a reader never sees half a picture.
void SaveReplacing(SDL_Surface* surface, const std::filesystem::path& path) {
    EnsurePngCodec();
    const auto fail = [&](const std::string& reason) {
        return PngError("Could not save PNG '" + path.string() + "': " + reason);
    };
    if (surface == nullptr) {
        throw fail(SDL_GetError());
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".partial-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        throw fail("cannot create a file in " + folder.string() + ": " + std::strerror(errno));
    }
    const auto discard = [&](const std::string& reason) {
        ::unlink(temporary.c_str());
        return fail(reason);
    };
    FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        throw discard(std::strerror(error));
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        throw discard(SDL_GetError());
    }
    const bool saved = IMG_SavePNG_RW(surface, stream, 0) == 0;
    const std::string saveError = saved ? std::string() : IMG_GetError();
    // Closing flushes: a full disk may only show here.
    const bool closed = SDL_RWclose(stream) == 0;
    if (!saved || !closed) {
        throw discard(!saved ? saveError : std::string("cannot finish writing it: ") + SDL_GetError());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        throw discard(std::strerror(errno));
    }
}

// An RGB surface over the captured image's bytes (SDL only reads through the pointer while saving);
// refuses an image whose bytes do not match its size.
SurfaceHandle RgbSurface(const engine::CapturedImage& image, const std::filesystem::path& path) {
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != expected) {
        throw PngError("Could not save PNG '" + path.string() + "': an RGB image of " +
                       SizeText(image.width, image.height) + " needs " + std::to_string(expected) + " bytes, it has " +
                       std::to_string(image.rgb.size()));
    }
    return SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgb.data()), image.width,
                                                            image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24));
}

} // namespace

void ReplacePng(const engine::CapturedImage& image, const std::filesystem::path& path) {
    const std::lock_guard lock(SdlImageMutex());
    SaveReplacing(RgbSurface(image, path).get(), path);
}

void SavePng(const engine::CapturedImage& image, const std::filesystem::path& path) {
    const std::lock_guard lock(SdlImageMutex());
    Save(RgbSurface(image, path).get(), path);
}

void SavePng(const engine::Sprite& sprite, const std::filesystem::path& path) {
    const auto expected = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4;
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() != expected) {
        throw PngError("Could not save PNG '" + path.string() + "': an RGBA picture of " +
                       SizeText(sprite.width, sprite.height) + " needs " + std::to_string(expected) +
                       " bytes, it has " + std::to_string(sprite.rgba.size()));
    }
    const std::lock_guard lock(SdlImageMutex());
    // RGBA32 means the bytes lie in memory as R, G, B, A on any processor, which is why the
    // sprite's buffer can be used as it is.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(sprite.rgba.data()),
                                                             sprite.width, sprite.height, 32, sprite.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    Save(surface.get(), path);
}

engine::Sprite LoadPng(const std::filesystem::path& path) {
    // Only builds the exception; each caller throws it.
    const auto fail = [&](const std::string& reason) {
        return PngError("Could not load PNG '" + path.string() + "': " + reason);
    };
    // With an error code these queries do not throw, so a path that cannot be examined still ends
    // in a PngError.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw fail(std::filesystem::exists(path, error) ? "not a file" : "no such file");
    }
    const std::lock_guard lock(SdlImageMutex());
    EnsurePngCodec();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        throw fail(SDL_GetError());
    }
    // The test puts the read position back, so the loader below starts at the beginning of the
    // file.
    if (IMG_isPNG(file) == 0) {
        SDL_RWclose(file);
        throw fail("not a PNG file");
    }
    SurfaceHandle decoded(IMG_LoadPNG_RW(file));
    // The loader leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(file);
    if (!decoded) {
        throw fail(IMG_GetError());
    }
    // Palette, grey and RGB pictures all become four bytes a pixel here, so the copy below needs
    // only one layout.
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw fail(SDL_GetError());
    }

    engine::Sprite sprite;
    sprite.name = path.stem().string();
    sprite.width = rgba->w;
    sprite.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    sprite.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    if (SDL_LockSurface(rgba.get()) != 0) {
        throw fail(SDL_GetError());
    }
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // A surface row may be padded, so its pitch can exceed rowBytes. With a width of 3 and a
        // pitch of 16, row 2 is read from byte 32 and written at byte 24, leaving the sprite's
        // rows packed.
        std::memcpy(sprite.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row), rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    // Taken last, so a failed load uses up no id.
    sprite.id = engine::Sprite::NextId();
    return sprite;
}

} // namespace platform
