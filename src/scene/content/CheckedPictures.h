#pragma once
// The pictures start-up found sound before, each with the stamp its file had then, kept in the
// cache folder between starts: a picture whose file still has that stamp is not read again, so a
// start looks only at the pictures that changed. Only sound pictures are kept: a damaged one is
// read at every start and refused in the same words.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/paths/FileStamp.h"

namespace zelvoria {

class CheckedPictures {
public:
    // The list kept in `file`; an empty one when there is none or it cannot be read, and lines
    // that do not read as an entry are passed over.
    [[nodiscard]] static CheckedPictures Read(const std::filesystem::path& file);
    [[nodiscard]] static CheckedPictures Parse(std::string_view text);

    // Whether the picture at `reference` was found sound when its file had this stamp.
    [[nodiscard]] bool IsStillSound(const std::string& reference, const platform::FileStamp& stamp) const;
    void Add(const std::string& reference, const platform::FileStamp& stamp);
    [[nodiscard]] std::size_t Size() const { return _stamps.size(); }

    [[nodiscard]] std::string Text() const;
    // Into `file`, creating its folder (mode 0700) when missing; false when it cannot, the list
    // then being looked for in vain at the next start and made again.
    bool Write(const std::filesystem::path& file) const;

private:
    std::unordered_map<std::string, platform::FileStamp> _stamps;
};

} // namespace zelvoria
