#pragma once
// Walks one value of a content file while remembering where it stands in it, so every complaint can
// say "file: place: what was expected".

#include "scene/content/RgbaColor.h"

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

class ContentNode {
public:
    using Json = nlohmann::ordered_json;

    // Parses a whole file; a syntax error is reported with its line and column, and nesting deeper
    // than ContentLimits::kNestingDepth is refused.
    [[nodiscard]] static Json ParseDocument(std::string_view text, std::string_view fileLabel);

    ContentNode(const Json& value, std::string place, std::string_view fileLabel);

    [[nodiscard]] const Json& Value() const { return *_value; }
    [[nodiscard]] const std::string& Place() const { return _place; }
    [[nodiscard]] std::string_view FileLabel() const { return _fileLabel; }

    // Throws ContentError "file: place: what".
    [[noreturn]] void Fail(std::string_view what) const;

    // Object access. Require fails with "missing (expected <expectation>)" at the field's place.
    void ExpectObject(std::string_view expectation) const;
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] ContentNode Require(std::string_view key, std::string_view expectation) const;
    [[nodiscard]] std::optional<ContentNode> Optional(std::string_view key) const;
    // A misspelt field would otherwise be silently ignored, so unknown ones are refused.
    void RejectUnknownFields(std::initializer_list<std::string_view> known) const;

    // Array access: every element, each with its own place ("levels[3]"). More than `limit` elements
    // are refused, counted in `unit` ("levels").
    [[nodiscard]] std::vector<ContentNode> Items(std::string_view expectation, std::size_t limit,
                                                 std::string_view unit) const;
    // Object members in file order, each with its own place ("sounds.button_click").
    [[nodiscard]] std::vector<std::pair<std::string, ContentNode>>
    Members(std::string_view expectation, std::size_t limit, std::string_view unit) const;

    // Texts longer than ContentLimits::kTextLength are refused.
    [[nodiscard]] std::string AsText(std::string_view expectation) const;
    [[nodiscard]] std::string AsNonEmptyText(std::string_view expectation) const;
    [[nodiscard]] bool AsFlag() const;
    [[nodiscard]] std::int32_t AsInteger(std::int32_t min, std::int32_t max, std::string_view expectation) const;
    [[nodiscard]] double AsNumber(double min, double max, std::string_view expectation) const;
    [[nodiscard]] RgbaColor AsColor() const;

    // How a value reads in a message: 'text', 8, true, an object, an array of 3.
    [[nodiscard]] static std::string Describe(const Json& value);

private:
    [[noreturn]] void FailExpected(std::string_view expectation) const;

    const Json* _value;
    std::string _place;
    std::string _fileLabel;
};

} // namespace zelvoria
