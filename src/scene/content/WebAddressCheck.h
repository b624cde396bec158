#pragma once
// The configuration's web addresses, looked at as the game opens them (one written without a scheme
// is opened as https): an address with another scheme than http or https, without a host, or with a
// space or a control character in it names no page a browser would be handed, so its button would
// do nothing. Start-up and `zelvoria content check` refuse it in the same words.

#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

class GameConfiguration;

// One line "FILE: gameConfiguration.FIELD: 'ADDRESS' is …" per address the game could not open.
[[nodiscard]] std::vector<std::string> WebAddressProblems(const GameConfiguration& configuration,
                                                          std::string_view fileLabel);

} // namespace zelvoria
