/*
 * Turns the list of sound pictures into text and back, and answers lookups from it in memory. Read
 * loads the file and hands its text to Parse, which fills _stamps; IsStillSound and Add work on
 * that map, and Write saves what Text makes of it. Text and Parse share one line format, so a
 * change to the order of the numbers must be made in both, with a new number in kHeader so that
 * older lists are not misread.
 */
#include "scene/content/CheckedPictures.h"

#include <charconv>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/paths/DataPaths.h"
#include "platform/paths/WholeFile.h"

namespace zelvoria {

namespace {

// The first line: a list of another form (a later game's) is not read as this one.
constexpr std::string_view kHeader = "zelvoria checked pictures 1";

// Takes one number and the single space after it off the front of `line`; on failure `line` is
// left as it was. From "12 34 a b.png" it takes 12 and leaves "34 a b.png".
template <typename Number>
bool TakeNumber(std::string_view& line, Number& number) {
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    // The end is compared before `*end` is looked at, as a number that fills the line has no
    // character after it.
    if (error != std::errc() || end == line.data() + line.size() || *end != ' ') {
        return false;
    }
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

} // namespace

CheckedPictures CheckedPictures::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

CheckedPictures CheckedPictures::Parse(std::string_view text) {
    CheckedPictures checked;
    const std::size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos || text.substr(0, firstEnd) != kHeader) {
        return checked;
    }
    text.remove_prefix(firstEnd + 1);
    // "DEVICE INODE BYTES MODIFIED CHANGED REFERENCE", one a line; a line cut short has no newline.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        platform::FileStamp stamp;
        if (TakeNumber(line, stamp.device) && TakeNumber(line, stamp.inode) && TakeNumber(line, stamp.bytes) &&
            TakeNumber(line, stamp.modifiedNanoseconds) && TakeNumber(line, stamp.changedNanoseconds) &&
            !line.empty()) {
            // What remains after the five numbers is the reference, spaces included; a repeated
            // reference keeps its last stamp.
            checked._stamps[std::string(line)] = stamp;
        }
    }
    return checked;
}

bool CheckedPictures::IsStillSound(const std::string& reference, const platform::FileStamp& stamp) const {
    const auto found = _stamps.find(reference);
    return found != _stamps.end() && found->second == stamp;
}

void CheckedPictures::Add(const std::string& reference, const platform::FileStamp& stamp) {
    // A newline would split the entry in two, and an empty reference is passed over by Parse, so
    // neither could be read back.
    if (!reference.empty() && reference.find('\n') == std::string::npos) {
        _stamps[reference] = stamp;
    }
}

std::string CheckedPictures::Text() const {
    // In the references' order, so the same pictures always give the same text.
    const std::map<std::string_view, platform::FileStamp> ordered(_stamps.begin(), _stamps.end());
    std::string text(kHeader);
    text += '\n';
    for (const auto& [reference, stamp] : ordered) {
        text += std::to_string(stamp.device) + ' ' + std::to_string(stamp.inode) + ' ' + std::to_string(stamp.bytes) +
                ' ' + std::to_string(stamp.modifiedNanoseconds) + ' ' + std::to_string(stamp.changedNanoseconds) + ' ';
        text += reference;
        text += '\n';
    }
    return text;
}

bool CheckedPictures::Write(const std::filesystem::path& file) const {
    try {
        platform::DataPaths::CreatePrivateFolder(file.parent_path());
    } catch (const std::exception&) {
        return false;
    }
    return platform::ReplaceWholeFile(file, Text());
}

} // namespace zelvoria
