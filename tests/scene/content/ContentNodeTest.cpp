/*
 * Checks that ParseDocument refuses JSON nested more than 32 levels deep and otherwise reads it as
 * the plain parser does. Arrays and Objects build texts of an exact depth, and a table of such
 * texts runs through one parameterised test that compares the error message, empty when nothing
 * was thrown.
 */
#include "scene/content/ContentNode.h"

#include "scene/content/ContentError.h"

#include <gtest/gtest.h>
#include <string>

using zelvoria::ContentError;
using zelvoria::ContentNode;

namespace {

constexpr const char* kLabel = "content/test.json";
constexpr const char* kTooDeep = "content/test.json: arrays and objects nested over the limit of 32 levels deep";

// `depth` arrays, one inside the other, around `inside`.
std::string Arrays(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

std::string Objects(int depth) {
    std::string text = "1";
    for (int i = 0; i < depth; ++i) {
        text = "{\"a\": " + text + "}";
    }
    return text;
}

struct Nesting {
    const char* name;
    std::string text;
    bool refused;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in a failure, not
// its long text.
void PrintTo(const Nesting& c, std::ostream* out) { *out << c.name; }

class DocumentNesting : public ::testing::TestWithParam<Nesting> {};

// Texts inside strings hold brackets that nest nothing, and quotes that end nothing when escaped.
TEST_P(DocumentNesting, IsRefusedOnlyBeyondTheLimitWhateverTheStringsHold) {
    std::string error;
    try {
        static_cast<void>(ContentNode::ParseDocument(GetParam().text, kLabel));
    } catch (const ContentError& refused) {
        error = refused.what();
    }
    EXPECT_EQ(error, GetParam().refused ? kTooDeep : "");
}

// An outer array around Arrays(32) makes 33 levels. In BeyondAfterAnEscapedQuote, a scan that took
// the escaped quote for the string's end would take the real end for a new string, which would
// hide the deep arrays and let the row pass.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentNesting,
    ::testing::Values(Nesting{"ArraysAtTheLimit", Arrays(32), false}, Nesting{"ArraysOneBeyond", Arrays(33), true},
                      Nesting{"ObjectsAtTheLimit", Objects(32), false}, Nesting{"ObjectsOneBeyond", Objects(33), true},
                      Nesting{"BracketsInAString", Arrays(2, "\"" + std::string(40, '[') + "\""), false},
                      Nesting{"BeyondAfterAnEscapedQuote", "[\"a\\\"[\", " + Arrays(32) + "]", true},
                      Nesting{"BeyondAfterAnEscapedBackslash", "[\"a\\\\\", " + Arrays(32) + "]", true},
                      Nesting{"BeyondInsideAnObjectsKey", "{\"[[\": " + Arrays(33) + "}", true}),
    [](const ::testing::TestParamInfo<Nesting>& row) { return std::string(row.param.name); });

TEST(ContentNode, AShallowDocumentReadsAsTheParserReadsIt) {
    const std::string text = R"({"levels": [{"name": "a \"b\" [c]", "n": 1.5, "flags": [true, null]}]})";
    EXPECT_EQ(ContentNode::ParseDocument(text, kLabel), ContentNode::Json::parse(text));
}

} // namespace
