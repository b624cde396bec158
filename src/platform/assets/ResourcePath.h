#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How the catalogue reads references and resource folders.
class ResourcePath {
public:
    // The reference as the catalogue keys it: '/'-separated, without "." parts, doubled or trailing
    // '/'. None when it is empty, absolute, or climbs out of the resources root with "..".
    [[nodiscard]] static std::optional<std::string> Normalize(const std::string& reference);

    // File name order of frames: runs of digits compare by value ("frame2" before "frame10"), the
    // rest byte by byte.
    [[nodiscard]] static bool FileNameLess(const std::string& a, const std::string& b);

    // The .png files directly inside `folder`, in FileNameLess order. Throws
    // std::runtime_error when the folder does not exist or cannot be read.
    [[nodiscard]] static std::vector<std::filesystem::path> ListPngFiles(const std::filesystem::path& folder);
};

} // namespace platform
