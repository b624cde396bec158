/*
 * PNG files are saved, loaded and checked here, with pictures that go to a temporary folder and
 * come back for comparison. Screenshots hold three bytes per pixel and sprites four, and both go
 * through SavePng and LoadPng. CheckPngChunks is held against LoadPng: it must pass the files
 * SavePng writes, and refuse damaged ones that LoadPng refuses too. The damage tests save a whole
 * file, alter its bytes in memory, and write the result under a second name.
 */
#include "platform/image/Png.h"

#include "support/TempFolder.h"

#include <zlib.h>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using platform::CheckPngChunks;
using platform::LoadPng;
using platform::PngError;
using platform::SavePng;
using testing_support::TempFolder;

namespace {

// Red grows with x, green with y, and blue with their sum, so swapped channels or mixed up rows
// change the picture. A width of 4 gives reds of 0, 85, 170 and 255. Both sides must be at least
// 2, because the steps divide by the side minus one.
engine::CapturedImage Gradient(int width, int height) {
    engine::CapturedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgb.push_back(static_cast<std::uint8_t>(x * 255 / (width - 1)));
            image.rgb.push_back(static_cast<std::uint8_t>(y * 255 / (height - 1)));
            image.rgb.push_back(static_cast<std::uint8_t>((x + y) % 256));
        }
    }
    return image;
}

// Runs `action`, expecting a PngError whose text holds every one of `parts`.
template <typename Action>
void ExpectPngError(Action action, std::initializer_list<std::string> parts) {
    // Only PngError is caught. An exception of another type leaves the helper and fails the test
    // through GoogleTest.
    try {
        action();
        ADD_FAILURE() << "no PngError";
    } catch (const PngError& e) {
        for (const auto& part : parts) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what() << " lacks: " << part;
        }
    }
}

TEST(Png, ScreenshotRoundTripsPixelForPixel) {
    TempFolder folder;
    const auto path = folder.Path() / "zelvoria_ss_1.png";
    const engine::CapturedImage image = Gradient(37, 21);
    SavePng(image, path);

    const engine::Sprite loaded = LoadPng(path);
    ASSERT_EQ(loaded.width, 37);
    ASSERT_EQ(loaded.height, 21);
    ASSERT_EQ(loaded.rgba.size(), 37u * 21u * 4u);
    // The image has three bytes per pixel and the loaded sprite four, so the two are walked with
    // different strides and the added alpha must be 255.
    for (std::size_t i = 0; i < 37u * 21u; ++i) {
        ASSERT_EQ(loaded.rgba[i * 4 + 0], image.rgb[i * 3 + 0]) << "pixel " << i;
        ASSERT_EQ(loaded.rgba[i * 4 + 1], image.rgb[i * 3 + 1]) << "pixel " << i;
        ASSERT_EQ(loaded.rgba[i * 4 + 2], image.rgb[i * 3 + 2]) << "pixel " << i;
        ASSERT_EQ(loaded.rgba[i * 4 + 3], 255) << "a screenshot is opaque";
    }
    // The sprite is named after the file without its extension.
    EXPECT_EQ(loaded.name, "zelvoria_ss_1");
}

TEST(Png, PictureKeepsItsTransparency) {
    TempFolder folder;
    engine::Sprite sprite;
    sprite.width = 3;
    sprite.height = 2;
    // Six pixels with alphas 255, 128, 0, 40, 4 and 255. The fully transparent one keeps its blue
    // of 255, so colours must be stored as they are and not multiplied by alpha.
    sprite.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 1, 2, 3, 4, 200, 100, 50, 255};
    SavePng(sprite, folder.Path() / "odd_03.png");
    const engine::Sprite loaded = LoadPng(folder.Path() / "odd_03.png");
    EXPECT_EQ(loaded.width, 3);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(loaded.rgba, sprite.rgba);
}

TEST(Png, EveryLoadIsANewPictureWithItsOwnId) {
    TempFolder folder;
    SavePng(Gradient(4, 4), folder.Path() / "a.png");
    const engine::Sprite first = LoadPng(folder.Path() / "a.png");
    const engine::Sprite second = LoadPng(folder.Path() / "a.png");
    // Both loads read the same file, so the id cannot come from the path or the content. Zero is
    // not a valid id for a loaded picture.
    EXPECT_NE(first.id, 0u);
    EXPECT_NE(first.id, second.id);
}

TEST(Png, LoadErrorsSayWhichFileAndWhy) {
    TempFolder folder;
    const auto missing = folder.Path() / "levels" / "missing.png";
    ExpectPngError([&] { (void)LoadPng(missing); }, {missing.string(), "no such file"});

    const auto text = folder.Path() / "notes.png";
    std::ofstream(text) << "not a picture";
    ExpectPngError([&] { (void)LoadPng(text); }, {text.string(), "not a PNG file"});

    ExpectPngError([&] { (void)LoadPng(folder.Path()); }, {"not a file"});

    const auto truncated = folder.Path() / "truncated.png";
    SavePng(Gradient(64, 64), truncated);
    // The first 60 bytes still hold the signature (8) and the whole header chunk (25), so the file
    // looks like a PNG and fails only further on.
    std::filesystem::resize_file(truncated, 60);
    ExpectPngError([&] { (void)LoadPng(truncated); }, {truncated.string()});
}

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode and stream buffer iterators bring the bytes over unchanged, with no whitespace
    // skipped.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // caller reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Where the first chunk of that type starts (its length field), in a PNG written by SavePng.
std::size_t ChunkAt(const std::string& png, const std::string& type) {
    // A chunk is laid out as length (4), type (4), data and checksum (4). The search finds the
    // type, and the length field starts four bytes before it.
    const std::size_t found = png.find(type);
    EXPECT_NE(found, std::string::npos) << "no " << type << " chunk";
    return found - 4;
}

TEST(Png, ChunkCheckPassesWhatDecodes) {
    TempFolder folder;
    // Each size is checked twice, once as an RGB screenshot and once as an RGBA picture.
    for (const auto& [width, height] : {std::pair{2, 2}, {37, 21}, {300, 200}}) {
        const auto file = folder.Path() / ("shot" + std::to_string(width) + ".png");
        SavePng(Gradient(width, height), file);
        EXPECT_NO_THROW(CheckPngChunks(file)) << width << "x" << height;
        engine::Sprite picture;
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(static_cast<std::size_t>(width * height * 4), 200);
        const auto rgba = folder.Path() / ("picture" + std::to_string(width) + ".png");
        SavePng(picture, rgba);
        EXPECT_NO_THROW(CheckPngChunks(rgba)) << width << "x" << height;
    }
}

// Every damage is one a decode refuses too; the chunk check finds it without inflating a pixel.
struct Damage {
    const char* name;
    // The bytes are taken by value, so a damage can edit its own copy and return it.
    std::function<std::string(std::string)> apply;
    // Text that the error of the chunk check must contain.
    const char* reason;
};

class PngChunkDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PngChunkDamage, IsRefusedNamingTheFileAndWhy) {
    TempFolder folder;
    const auto whole = folder.Path() / "whole.png";
    SavePng(Gradient(64, 64), whole);
    const auto damaged = folder.Path() / "damaged.png";
    WriteBytes(damaged, GetParam().apply(ReadBytes(whole)));

    // Decoding comes first to prove that the damage is real. Without it, a chunk check that is
    // stricter than the decoder would go unnoticed.
    EXPECT_THROW((void)LoadPng(damaged), PngError) << "the damage should be one a decode refuses";
    ExpectPngError([&] { CheckPngChunks(damaged); }, {damaged.string(), GetParam().reason});
}

// Damage names become test names as they stand, so they may hold only letters, digits and
// underscores. The cut at 30 leaves 22 bytes of image data after the length and type; the cut at
// 20 ends inside the header, after the width field.
INSTANTIATE_TEST_SUITE_P(
    Files, PngChunkDamage,
    ::testing::Values(Damage{"CutInTheImageData",
                             [](std::string png) { return png.substr(0, ChunkAt(png, "IDAT") + 30); }, "truncated"},
                      Damage{"CutInTheHeader", [](std::string png) { return png.substr(0, 20); }, "truncated"},
                      Damage{"ByteFlippedInTheImageData",
                             [](std::string png) {
                                 // Offset 20 is the twelfth byte past the length and type, inside
                                 // the data. The length stays right, so only the checksum can give
                                 // the change away.
                                 png[ChunkAt(png, "IDAT") + 20] =
                                     static_cast<char>(png[ChunkAt(png, "IDAT") + 20] ^ 0x5A);
                                 return png;
                             },
                             "chunk IDAT is damaged"},
                      Damage{"HeaderSizeZeroed",
                             [](std::string png) {
                                 // A fresh checksum over a header of no width: whole, but no picture.
                                 const std::size_t header = ChunkAt(png, "IHDR");
                                 // The width is the first field of the header data, after four
                                 // bytes of length and four of type.
                                 png.replace(header + 8, 4, std::string(4, '\0'));
                                 const auto* type = reinterpret_cast<const unsigned char*>(png.data() + header + 4);
                                 // The checksum covers the type and the 13 header bytes, 17 in
                                 // all, but not the length. It has to be computed after the width
                                 // is zeroed, or the check would report a damaged chunk instead.
                                 const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, 17));
                                 for (int i = 0; i < 4; ++i) {
                                     // The checksum is stored behind 4 + 4 + 13 = 21 bytes,
                                     // highest byte first: i = 0 shifts by 24, i = 3 by 0.
                                     png[header + 21 + static_cast<std::size_t>(i)] =
                                         static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
                                 }
                                 return png;
                             },
                             "the header describes no picture"},
                      Damage{"NotAPng", [](std::string png) { return "GIF89a" + png.substr(6); }, "not a PNG file"}),
    [](const ::testing::TestParamInfo<Damage>& tested) { return std::string(tested.param.name); });

TEST(Png, SaveErrorsSayWhichFileAndWhy) {
    TempFolder folder;
    const auto nowhere = folder.Path() / "no-such-folder" / "shot.png";
    ExpectPngError([&] { SavePng(Gradient(4, 4), nowhere); }, {nowhere.string(), "does not exist"});

    engine::CapturedImage shortImage = Gradient(4, 4);
    // 4 * 4 * 3 = 48 bytes are needed, and dropping one leaves 47. The size is checked before the
    // file is created, so nothing is left on disk.
    shortImage.rgb.pop_back();
    ExpectPngError([&] { SavePng(shortImage, folder.Path() / "short.png"); }, {"4x4", "needs 48 bytes, it has 47"});
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "short.png"));

    ExpectPngError([&] { SavePng(engine::Sprite{}, folder.Path() / "empty.png"); }, {"0x0"});
}

} // namespace
