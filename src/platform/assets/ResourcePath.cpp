/*
 * Turns asset references into one canonical spelling and lists a folder's PNG files in natural
 * number order. Normalize works on the text of the path alone and doesn't touch the disk, while
 * ListPngFiles reads one folder and sorts what it finds with FileNameLess.
 */
#include "platform/assets/ResourcePath.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace platform {

std::optional<std::string> ResourcePath::Normalize(const std::string& reference) {
    if (reference.empty()) {
        return std::nullopt;
    }
    // Folding comes first, so "a/../b" is accepted as "b"; a ".." that survives it, as in "../b",
    // had nothing before it to cancel.
    const std::filesystem::path path = std::filesystem::path(reference).lexically_normal();
    if (path.has_root_path()) {
        return std::nullopt;
    }
    std::string normal;
    for (const auto& part : path) {
        const std::string text = part.string();
        if (text == "..") {
            return std::nullopt;
        }
        // A trailing '/' leaves an empty last part, and "a/.." folds to ".", which leaves nothing
        // and is refused below.
        if (text.empty() || text == ".") {
            continue;
        }
        if (!normal.empty()) {
            normal += '/';
        }
        normal += text;
    }
    if (normal.empty()) {
        return std::nullopt;
    }
    return normal;
}

bool ResourcePath::FileNameLess(const std::string& a, const std::string& b) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            // Compare by value: leading zeros aside, the longer run is larger.
            std::size_t startA = i;
            std::size_t startB = j;
            // Stops one short of the run's end, so "000" keeps a digit and compares as 0.
            while (startA + 1 < endA && a[startA] == '0')
                ++startA;
            while (startB + 1 < endB && b[startB] == '0')
                ++startB;
            const std::size_t lengthA = endA - startA;
            const std::size_t lengthB = endB - startB;
            // "frame2" against "frame10" gives lengths 1 and 2 and is settled here; no number is
            // ever parsed, so a long run can't overflow.
            if (lengthA != lengthB) {
                return lengthA < lengthB;
            }
            const int order = a.compare(startA, lengthA, b, startB, lengthB);
            if (order != 0) {
                return order < 0;
            }
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    // At least one name is used up here, so the one with nothing left goes first: "a" before "a1".
    if ((a.size() - i) != (b.size() - j)) {
        return (a.size() - i) < (b.size() - j);
    }
    return a < b; // equal by value ("01" and "1"): any fixed order will do
}

std::vector<std::filesystem::path> ResourcePath::ListPngFiles(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error("no such resource folder " + folder.string());
    }
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        throw std::runtime_error("cannot read resource folder " + folder.string() + ": " + error.message());
    }
    for (const auto& entry : it) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // With an error code the check gives false instead of throwing, so an unreadable entry is
        // skipped, as is a folder named "x.png".
        if (extension == ".png" && entry.is_regular_file(error)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return FileNameLess(a.filename().string(), b.filename().string()); });
    return files;
}

} // namespace platform
