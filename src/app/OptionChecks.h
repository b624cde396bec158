#pragma once
// Checks on the values of the command line's options, with messages a player can act on. Each
// also refuses an option where its value should be ("--data-dir --dev"), which CLI11 would
// otherwise take as the value.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace zelvoria {

// A whole number from `minimum` to `maximum`, written in decimal. Applied with Option::transform:
// it hands CLI11 the number in plain decimal, so "010" is ten, as a person reads it.
[[nodiscard]] CLI::Validator WholeNumber(std::int64_t minimum, std::int64_t maximum);
// A finite number from `minimum` to `maximum` (no nan, no inf).
[[nodiscard]] CLI::Validator Number(double minimum, double maximum);
// Any text but an empty one and an option; `what` names it in the message ("a folder").
[[nodiscard]] CLI::Validator Value(std::string what);

} // namespace zelvoria
