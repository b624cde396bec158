/*
 * Judges whether a clip file can be played, from its MP4 boxes and, on request, by opening it in
 * the decoder. ClipProblem goes from the cheapest test to the dearest and returns the first
 * problem it meets. Mp4FrameSize walks moov, trak and tkhd through Child and Mp4Boxes, which hand
 * out views into the caller's bytes, so those bytes must outlive each box and body taken from
 * them.
 */
#include "scene/content/ClipCheck.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/video/VideoClip.h"
#include "scene/content/ContentLimits.h"

namespace zelvoria {

namespace {

namespace fs = std::filesystem;

// The caller makes sure that `count` bytes exist from `at`. The bytes 00 00 01 0E give 270; the
// cast to an unsigned byte keeps values from 0x80 up from being sign-extended over the higher
// bits.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// One box of an MP4 file: its four-letter type and what it holds.
struct Mp4Box {
    std::string_view type;
    std::string_view body;
};

// The boxes one after another in `bytes`; stops (false) at the end or at a box that does not fit.
class Mp4Boxes {
public:
    explicit Mp4Boxes(std::string_view bytes) : _rest(bytes) {}

    bool Next(Mp4Box& box) {
        if (_rest.size() < 8) {
            return false;
        }
        std::uint64_t size = BigEndian(_rest, 0, 4);
        std::size_t header = 8;
        // A size of 1 means the real size is a 64-bit number after the type, which makes the
        // header 16 bytes long.
        if (size == 1) {
            if (_rest.size() < 16) {
                return false;
            }
            size = BigEndian(_rest, 8, 8);
            header = 16;
        } else if (size == 0) {
            size = _rest.size(); // to the end of the file
        }
        // The size counts the header too, so a smaller one would wrap the subtraction below to a
        // huge length, and a 64-bit size of 0 would never move forward.
        if (size < header || size > _rest.size()) {
            return false;
        }
        box.type = _rest.substr(4, 4);
        box.body = _rest.substr(header, static_cast<std::size_t>(size) - header);
        _rest.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }

private:
    std::string_view _rest;
};

// Looks at the direct children alone and takes the first match; a box that does not fit ends the
// search, so those behind it are not found.
std::optional<std::string_view> Child(std::string_view bytes, std::string_view type) {
    Mp4Boxes boxes(bytes);
    for (Mp4Box box; boxes.Next(box);) {
        if (box.type == type) {
            return box.body;
        }
    }
    return std::nullopt;
}

// A track header gives the presentation size as 16.16 fixed point in its last eight bytes: at 76
// in a version 0 header (32-bit times), at 88 in a version 1 one.
std::optional<ClipFrameSize> TrackSize(std::string_view trackHeader) {
    if (trackHeader.empty()) {
        return std::nullopt;
    }
    const std::size_t at = trackHeader[0] == 1 ? 88 : 76;
    if (trackHeader.size() < at + 8) {
        return std::nullopt;
    }
    ClipFrameSize size;
    // The shift drops the fraction: 0x010E0000 becomes 270, and a width below one pixel becomes 0,
    // which SizeProblem refuses.
    size.width = static_cast<int>(BigEndian(trackHeader, at, 4) >> 16);
    size.height = static_cast<int>(BigEndian(trackHeader, at + 4, 4) >> 16);
    return size;
}

bool IsVideoTrack(std::string_view track) {
    const std::optional<std::string_view> media = Child(track, "mdia");
    const std::optional<std::string_view> handler = media ? Child(*media, "hdlr") : std::nullopt;
    // version and flags (4), pre-defined (4), then the handler type
    return handler && handler->size() >= 12 && handler->substr(8, 4) == "vide";
}

std::string SizeProblem(int width, int height) {
    if (width <= 0 || height <= 0) {
        return "a video without a frame size";
    }
    if (width > ContentLimits::kClipSide || height > ContentLimits::kClipSide) {
        return std::to_string(width) + " x " + std::to_string(height) + " pixels, " +
               OverTheLimit(static_cast<std::uintmax_t>(ContentLimits::kClipSide), "pixels a side");
    }
    return {};
}

} // namespace

std::optional<ClipFrameSize> Mp4FrameSize(std::string_view bytes) {
    const std::optional<std::string_view> movie = Child(bytes, "moov");
    if (!movie) {
        return std::nullopt;
    }
    Mp4Boxes boxes(*movie);
    for (Mp4Box box; boxes.Next(box);) {
        if (box.type != "trak" || !IsVideoTrack(box.body)) {
            continue;
        }
        const std::optional<std::string_view> header = Child(box.body, "tkhd");
        // The first video track decides, even when its header is missing or too short; later
        // tracks are not tried.
        return header ? TrackSize(*header) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> ClipProblem(const fs::path& file, bool decode) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return "not found";
    }
    if (!fs::is_regular_file(file, error)) {
        return "not a file";
    }
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        return "not readable (" + error.message() + ")";
    }
    // Tested before the file is read, so the limit also bounds the memory the read takes.
    if (bytes > ContentLimits::kClipFileBytes) {
        return std::to_string(bytes) + " bytes, " + OverTheLimit(ContentLimits::kClipFileBytes, "bytes for a clip");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in && !in.eof()) {
        return "not readable";
    }
    const std::string text = read.str();
    const std::optional<ClipFrameSize> size = Mp4FrameSize(text);
    if (!size) {
        return "not an MP4 video (no video track in its headers)";
    }
    if (std::string problem = SizeProblem(size->width, size->height); !problem.empty()) {
        return problem;
    }
    if (!decode) {
        return std::nullopt;
    }
    const platform::VideoClipOpenResult opened =
        platform::VideoClip::Open(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!opened.clip) {
        return "not a playable video (" + opened.error + ")";
    }
    // The decoder's frame size is held to the same limit, as it need not match the one in the
    // track header.
    if (std::string problem = SizeProblem(opened.clip->Width(), opened.clip->Height()); !problem.empty()) {
        return problem;
    }
    return std::nullopt;
}

} // namespace zelvoria
