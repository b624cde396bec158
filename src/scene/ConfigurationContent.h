#pragma once
// Reads the designer's configuration values (content/configuration.json) and the ad unit ids
// (content/ads.json) onto the scene's components. A malformed file throws ContentError naming the
// file, the place in it and what was expected.

#include <filesystem>
#include <map>
#include <string>

namespace zelvoria {

class GameConfiguration;
class GameManager;

void LoadConfigurationContent(const std::filesystem::path& file, GameConfiguration& configuration,
                              GameManager& gameManager);

// The eighteen ad unit ids by field name (PROD_Zelvoria_Android_Banner …).
[[nodiscard]] std::map<std::string, std::string> LoadAdUnitIds(const std::filesystem::path& file);

} // namespace zelvoria
