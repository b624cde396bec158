#pragma once
// The main menu's part of the game's configuration: the studio's web site and the menu's music.

#include <string>

#include "shell/SoundClip.h"

namespace zelvoria {

struct MainMenuConfiguration {
    std::string websiteUrl;
    std::string urlDescriptionForWebsiteUrl;
    SoundPlaylist mainBackgroundMusicPlaylist;
};

} // namespace zelvoria
