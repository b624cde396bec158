/*
 * Builds the CLI11 validators that vet option values. Each one's function returns an empty string
 * to accept the text and otherwise the message to report. The numeric checks test the form of the
 * text before its bounds, so "abc" is told a number was expected and an oversized number is told
 * the limits. Bounds and wording are captured by value because a validator outlives the call that
 * built it.
 */
#include "app/OptionChecks.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace zelvoria {

namespace {

// "-5" is a number and ".5" a fraction; "-x", "--dev" and a lone "-" are options.
bool LooksLikeAnOption(const std::string& text) {
    if (text.empty() || text[0] != '-') {
        return false;
    }
    // A lone dash is settled by its size before text[1] is examined. The cast is needed because
    // std::isdigit is undefined for negative char values.
    return text.size() == 1 || !(std::isdigit(static_cast<unsigned char>(text[1])) != 0 || text[1] == '.');
}

// The shortest decimal that reads back as `value`: "1", "0.25", "3600".
std::string Written(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::to_string(value);
}

// What stood where a value should: "the option --dev", or the text itself in quotes.
std::string Quoted(const std::string& text) {
    return LooksLikeAnOption(text) ? "the option " + text : "'" + text + "'";
}

std::string Brackets(const std::string& minimum, const std::string& maximum) {
    return "[" + minimum + " - " + maximum + "]";
}

std::string FromTo(const std::string& minimum, const std::string& maximum) {
    return "from " + minimum + " to " + maximum;
}

} // namespace

CLI::Validator WholeNumber(std::int64_t minimum, std::int64_t maximum) {
    const std::string bounds = FromTo(std::to_string(minimum), std::to_string(maximum));
    return CLI::Validator(
        [minimum, maximum, bounds](std::string& text) -> std::string {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // from_chars stops at the first character it cannot use, so "12x" and "1.5" stop short
            // of the end. Empty text stops at its end and needs its own test.
            if (stop != end || text.empty()) {
                return "expected a whole number, not " + Quoted(text);
            }
            // A number too big for 64 bits is read to its end but leaves `value` at 0, so the
            // error code counts too: with bounds 0 to 10, 99999999999999999999 would otherwise
            // pass as 0.
            if (error == std::errc::result_out_of_range || value < minimum || value > maximum) {
                return "must be " + bounds;
            }
            text = std::to_string(value);
            return {};
        },
        Brackets(std::to_string(minimum), std::to_string(maximum)));
}

CLI::Validator Number(double minimum, double maximum) {
    const std::string bounds = FromTo(Written(minimum), Written(maximum));
    return CLI::Validator(
        [minimum, maximum, bounds](std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool tooLarge = error == std::errc::result_out_of_range;
            if (stop != end || text.empty() || (error != std::errc() && !tooLarge)) {
                return "expected a number " + bounds + ", not " + Quoted(text);
            }
            // Every ordered comparison with nan is false, so the bounds test below would let it
            // through.
            if (!tooLarge && !std::isfinite(value)) { // "nan", "inf", "-inf" read as numbers, but not ours
                return "expected a number " + bounds + ", not '" + text + "'";
            }
            if (tooLarge || value < minimum || value > maximum) {
                return "must be " + bounds;
            }
            return {};
        },
        Brackets(Written(minimum), Written(maximum)));
}

CLI::Validator Value(std::string what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            if (text.empty()) {
                return "expected " + what + ", not an empty name";
            }
            if (LooksLikeAnOption(text)) {
                return "expected " + what + ", not " + Quoted(text);
            }
            return {};
        },
        "");
}

} // namespace zelvoria
