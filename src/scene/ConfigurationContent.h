#pragma once
// Reads the designer's configuration values (content/configuration.json) and the ad unit ids
// (content/ads.json) onto the scene's components. A malformed file throws ContentError naming the
// file, the place in it and what was expected.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoria {

class GameConfiguration;
class GameManager;

// A sound the configuration names: where ("gameConfiguration.oneLifeGoneSound"), the name, and
// whether it is a music track (the playlists) or an effect.
struct ConfigurationSound {
    std::string place;
    std::string name;
    bool music = false;
};

// Reads the text of configuration.json onto the components; fileLabel leads every error message.
// Returns every sound name it set, so they can be looked up in the sound catalogue.
std::vector<ConfigurationSound> ApplyConfigurationContent(std::string_view text, std::string_view fileLabel,
                                                          GameConfiguration& configuration, GameManager& gameManager);
void LoadConfigurationContent(const std::filesystem::path& file, GameConfiguration& configuration,
                              GameManager& gameManager);

// The eighteen ad unit ids by field name (PROD_Zelvoria_Android_Banner …).
[[nodiscard]] std::map<std::string, std::string> ParseAdUnitIds(std::string_view text, std::string_view fileLabel);
[[nodiscard]] std::map<std::string, std::string> LoadAdUnitIds(const std::filesystem::path& file);

} // namespace zelvoria
