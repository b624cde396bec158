/*
 * Checks that a PNG file is whole without decoding its pixels. The overload that takes only a path
 * reads the file into memory and passes the bytes to the other, which checks the signature and
 * then walks chunk by chunk. A valid header must come first, and the walk succeeds at the first
 * thing after the image data that is not another IDAT chunk. Problems found on the way are thrown
 * as PngError.
 */
#include "platform/image/Png.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// No chunk of a picture the game could show comes near this; a larger length is a damaged header.
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;

// Built byte by byte, so neither the host's byte order nor alignment matters: 00 00 01 00 gives
// 256.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

// The colour type and bit depth pairs the format allows.
bool DepthFitsColourType(unsigned depth, unsigned colourType) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

} // namespace

void CheckPngChunks(const std::filesystem::path& path) {
    const auto fail = [&](const std::string& reason) {
        return PngError("Could not load PNG '" + path.string() + "': " + reason);
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw fail(std::filesystem::exists(path, error) ? "not a file" : "no such file");
    }
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    // `error` still holds the outcome of file_size, so a failed size query stops here before
    // `size` is used to allocate the buffer.
    if (error || !in) {
        throw fail("cannot be read");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount())); // a file cut while being read is checked as cut
    CheckPngChunks(path, bytes);
}

void CheckPngChunks(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
    const auto fail = [&](const std::string& reason) {
        return PngError("Could not load PNG '" + path.string() + "': " + reason);
    };
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        throw fail("not a PNG file");
    }
    // `at` is the start of the next chunk and never passes the end: a chunk must fit whole before
    // `at` moves on, so bytes.size() - at cannot wrap around.
    std::size_t at = kSignature.size();
    bool first = true;
    bool sawData = false;
    while (true) {
        // Decoders stop once the image data is read, whatever follows it; so does this check.
        if (sawData &&
            (bytes.size() - at < 8 || std::string_view(reinterpret_cast<const char*>(&bytes[at + 4]), 4) != "IDAT")) {
            return;
        }
        // Beside its data a chunk takes 12 bytes: 4 each for length, type and checksum.
        if (bytes.size() - at < 12) {
            throw fail("the file ends inside a chunk (truncated)");
        }
        const std::uint32_t length = BigEndian32(&bytes[at]);
        // Compares with what is left instead of adding to `at`, which avoids overflow. With 100
        // bytes left, a length of up to 88 fits.
        if (length > kLongestChunk || bytes.size() - at - 12 < length) {
            throw fail("the file ends inside a chunk (truncated)");
        }
        const unsigned char* type = &bytes[at + 4];
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        const unsigned char* data = type + 4;
        const std::uint32_t stored = BigEndian32(data + length);
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes counted from the type.
        const auto computed = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, length + 4));
        if (stored != computed) {
            throw fail("chunk " + std::string(name) + " is damaged (its checksum does not match)");
        }
        if (first) {
            if (name != "IHDR" || length != 13) {
                throw fail("the header chunk does not come first");
            }
            const std::uint32_t width = BigEndian32(data);
            const std::uint32_t height = BigEndian32(data + 4);
            // The length of 13 was checked above, so data[0] to data[12] all lie inside this
            // chunk.
            if (width == 0 || height == 0 || !DepthFitsColourType(data[8], data[9]) || data[10] != 0 || data[11] != 0 ||
                data[12] > 1) {
                throw fail("the header describes no picture");
            }
            first = false;
        } else if (name == "IDAT") {
            sawData = true;
        } else if (name == "IEND") {
            // Reached only when no IDAT came before, because after image data the loop returns at
            // the top.
            throw fail("the file holds no image data");
        }
        // A header with 13 data bytes moves `at` from 8 to 33.
        at += 12 + std::size_t(length);
    }
}

} // namespace platform
