/*
 * Turns the text of a JSON content file into a document and reads typed values out of it,
 * reporting refusals as ContentError with the file label and, below the root, the path to the
 * value. ParseDocument comes first and hands the Json to its caller; a node is built on its root,
 * and Require, Optional, Items and Members make child nodes whose path is one step longer. The As
 * methods check type and range before they return a value. Nodes point into the document and do
 * not own it, so it has to stay alive and unchanged while they are used.
 */
#include "scene/content/ContentNode.h"

#include "scene/content/ContentError.h"
#include "scene/content/ContentLimits.h"

#include <algorithm>
#include <cmath>

namespace zelvoria {

namespace {

std::string JoinKnown(std::initializer_list<std::string_view> known) {
    std::string text;
    for (std::string_view name : known) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
    }
    return text;
}

// The deepest nesting of arrays and objects in `text`, brackets inside strings left out. Text that
// is not JSON is counted as far as it goes; it never reads as shallower than the parser would find it.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character, a quote included, cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For "[[1], 2]" depth goes 1, 2, 1, 0 and deepest stays 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // An unmatched closer takes depth below zero, but the parser gives up at that
            // character or earlier, so whatever follows is never nested.
            --depth;
        }
    }
    return deepest;
}

} // namespace

ContentNode::Json ContentNode::ParseDocument(std::string_view text, std::string_view fileLabel) {
    // Deeper nesting than any content file has is refused while parsing, before it costs anything.
    const Json::parser_callback_t depthLimit = [fileLabel](int depth, Json::parse_event_t event, Json&) {
        // The parser passes the number of containers already open, so the outermost one arrives
        // with depth 0. With a limit of 32 the 32nd level arrives as 31 and passes, and the 33rd
        // arrives as 32 and is refused. The ContentError thrown here is not one of the library's
        // exceptions, so it goes past both handlers below unchanged.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= ContentLimits::kNestingDepth) {
            throw ContentError(std::string(fileLabel) + ": arrays and objects nested " +
                               OverTheLimit(ContentLimits::kNestingDepth, "levels deep"));
        }
        // True keeps the value; false would silently drop it from the document.
        return true;
    };
    const auto where = [&](std::size_t offset) {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return std::string(fileLabel) + ": line " + std::to_string(line) + ", column " + std::to_string(column);
    };
    try {
        // Parsing with the depth callback costs a fifth more; a file that is plainly shallow enough
        // cannot trip it, so it is parsed without.
        if (NestingDepth(text) < ContentLimits::kNestingDepth) {
            return Json::parse(text.begin(), text.end());
        }
        return Json::parse(text.begin(), text.end(), depthLimit);
    } catch (const Json::parse_error& error) {
        std::string reason = error.what();
        // The library puts its own error id and position in front of this phrase; they are cut
        // because the message already opens with the place.
        if (const std::size_t at = reason.find("syntax error"); at != std::string::npos) {
            reason = reason.substr(at);
        }
        // The library counts bytes from 1 and where() from 0; a count of 0 stays 0, since
        // subtracting would wrap round.
        throw ContentError(where(error.byte > 0 ? error.byte - 1 : 0) + ": not valid JSON (" + reason + ")");
    } catch (const Json::out_of_range& error) {
        // A number beyond what a double holds ("1e400"): the reader names it but not its place.
        std::string reason = error.what();
        // Starting at the end means "place unknown": if the reason quotes no number, or the quoted
        // number is not found (npos), the offset is not below text.size() and the message carries
        // the file label alone.
        std::size_t offset = text.size();
        if (const std::size_t open = reason.find('\''), close = reason.rfind('\'');
            open != std::string::npos && close > open) {
            offset = text.find(reason.substr(open + 1, close - open - 1));
        }
        if (const std::size_t at = reason.find("number overflow"); at != std::string::npos) {
            reason = reason.substr(at);
        }
        throw ContentError((offset < text.size() ? where(offset) : std::string(fileLabel)) + ": a number too large (" +
                           reason + ")");
    }
}

// Only the address of value is kept, so a temporary must not be passed; the label is copied.
ContentNode::ContentNode(const Json& value, std::string place, std::string_view fileLabel)
    : _value(&value), _place(std::move(place)), _fileLabel(fileLabel) {}

void ContentNode::Fail(std::string_view what) const {
    std::string message = _fileLabel + ": ";
    if (!_place.empty()) {
        message += _place + ": ";
    }
    message += what;
    throw ContentError(message);
}

void ContentNode::FailExpected(std::string_view expectation) const {
    Fail("expected " + std::string(expectation) + ", found " + Describe(*_value));
}

std::string ContentNode::Describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::string: {
        // A long text is shown by its start: the message is for reading.
        constexpr std::size_t shown = 60;
        const auto& text = value.get_ref<const std::string&>();
        return "'" + (text.size() <= shown ? text : text.substr(0, shown) + "…") + "'";
    }
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    // Numbers end up here and read as JSON writes them.
    default: return value.dump();
    }
}

void ContentNode::ExpectObject(std::string_view expectation) const {
    if (!_value->is_object()) {
        FailExpected(expectation);
    }
}

// A field written as null counts as present, so Optional returns a node for it and the typed
// readers then refuse it. On a value that is not an object the answer is false, which Require
// reports as a missing field.
bool ContentNode::Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }

ContentNode ContentNode::Require(std::string_view key, std::string_view expectation) const {
    const std::string place = _place.empty() ? std::string(key) : _place + "." + std::string(key);
    if (!Has(key)) {
        // There is no value to point at, so the parent's stands in; Fail uses only the place and
        // the label.
        ContentNode(*_value, place, _fileLabel).Fail("missing (expected " + std::string(expectation) + ")");
    }
    return ContentNode(_value->at(key), place, _fileLabel);
}

std::optional<ContentNode> ContentNode::Optional(std::string_view key) const {
    if (!Has(key)) {
        return std::nullopt;
    }
    const std::string place = _place.empty() ? std::string(key) : _place + "." + std::string(key);
    return ContentNode(_value->at(key), place, _fileLabel);
}

// Stops at the first unknown field in file order. The value should already be known to be an
// object, because items() on an array yields indices as keys and those would be reported as
// fields.
void ContentNode::RejectUnknownFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, member] : _value->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            const std::string place = _place.empty() ? key : _place + "." + key;
            ContentNode(member, place, _fileLabel).Fail("unknown field (known: " + JoinKnown(known) + ")");
        }
    }
}

std::vector<ContentNode> ContentNode::Items(std::string_view expectation, std::size_t limit,
                                            std::string_view unit) const {
    if (!_value->is_array()) {
        FailExpected(expectation);
    }
    // Checked before a node is built, so an oversized array costs nothing more. Exactly limit
    // elements pass; 501 against 500 reads "501 levels, over the limit of 500 levels".
    if (_value->size() > limit) {
        Fail(std::to_string(_value->size()) + " " + std::string(unit) + ", " + OverTheLimit(limit, std::string(unit)));
    }
    std::vector<ContentNode> items;
    items.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) {
        items.emplace_back((*_value)[i], _place + "[" + std::to_string(i) + "]", _fileLabel);
    }
    return items;
}

std::vector<std::pair<std::string, ContentNode>> ContentNode::Members(std::string_view expectation, std::size_t limit,
                                                                      std::string_view unit) const {
    ExpectObject(expectation);
    if (_value->size() > limit) {
        Fail(std::to_string(_value->size()) + " " + std::string(unit) + ", " + OverTheLimit(limit, std::string(unit)));
    }
    std::vector<std::pair<std::string, ContentNode>> members;
    for (const auto& [key, member] : _value->items()) {
        const std::string place = _place.empty() ? key : _place + "." + key;
        members.emplace_back(key, ContentNode(member, place, _fileLabel));
    }
    return members;
}

std::string ContentNode::AsText(std::string_view expectation) const {
    if (!_value->is_string()) {
        FailExpected(expectation);
    }
    // Taken by reference so that an overlong text is measured, in bytes, without being copied.
    const auto& text = _value->get_ref<const std::string&>();
    if (text.size() > ContentLimits::kTextLength) {
        Fail("a text of " + std::to_string(text.size()) + " bytes, " +
             OverTheLimit(ContentLimits::kTextLength, "bytes for one text"));
    }
    return text;
}

std::string ContentNode::AsNonEmptyText(std::string_view expectation) const {
    std::string text = AsText(expectation);
    if (text.empty()) {
        FailExpected(expectation);
    }
    return text;
}

bool ContentNode::AsFlag() const {
    if (!_value->is_boolean()) {
        FailExpected("true or false");
    }
    return _value->get<bool>();
}

std::int32_t ContentNode::AsInteger(std::int32_t min, std::int32_t max, std::string_view expectation) const {
    // 8.0 is refused here even though its value is whole, because the parser stores it as floating
    // point.
    if (!_value->is_number_integer()) {
        FailExpected(expectation);
    }
    // Read in 64 bits so that 3000000000 is compared as it stands and not wrapped into the 32-bit
    // range first. Both bounds are inclusive.
    const auto number = _value->get<std::int64_t>();
    if (number < min || number > max) {
        FailExpected(expectation);
    }
    return static_cast<std::int32_t>(number);
}

double ContentNode::AsNumber(double min, double max, std::string_view expectation) const {
    if (!_value->is_number()) {
        FailExpected(expectation);
    }
    const auto number = _value->get<double>();
    // NaN compares false with both bounds, so without the finite test it would pass as in range.
    if (!std::isfinite(number) || number < min || number > max) {
        FailExpected(expectation);
    }
    return number;
}

RgbaColor ContentNode::AsColor() const {
    constexpr std::string_view expectation = "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1";
    // The size test also keeps the index in the loop below within the four channels.
    if (!_value->is_array() || (_value->size() != 3 && _value->size() != 4)) {
        FailExpected(expectation);
    }
    // Alpha starts opaque and is overwritten only by a fourth number: [1, 0.5, 0] becomes 1, 0.5,
    // 0, 1.
    RgbaColor color{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < _value->size(); ++i) {
        const Json& channel = (*_value)[i];
        // Compared as double, before narrowing, so a value a hair above 1 is refused and not
        // rounded to 1 by the float.
        if (!channel.is_number() || channel.get<double>() < 0.0 || channel.get<double>() > 1.0) {
            FailExpected(expectation);
        }
        color[i] = channel.get<float>();
    }
    return color;
}

} // namespace zelvoria
