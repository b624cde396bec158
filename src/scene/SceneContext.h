#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Render.h"
#include "platform/system/PlatformKind.h"

namespace platform {
class IAdsClient;
class SimulatedAdsClient;
class IAssetCatalogue;
class IAudioDevice;
class IClock;
class IClipboard;
class ISystemBrowser;
class IShareSheet;
class DesktopShareSheet;
class IDesktopAppearance;
class ILanguageSetting;
} // namespace platform

namespace zelvoria {

class AudioManager;
struct FirstStartShowing;
class GoogleAd;
class GameConfiguration;
class GameContentUnderCheck;
class GameManager;
class PuzzleLevel;
class PuzzleObjectsGridLayoutGroup;

// Everything the scene is built from: the platform services and where content and resources are.
struct SceneServices {
    platform::IClock* clock = nullptr;
    platform::IAssetCatalogue* assets = nullptr;
    platform::IAudioDevice* audio = nullptr;
    platform::IAdsClient* ads = nullptr;
    // The same client when it is the simulated network, whose ads the game draws itself.
    platform::SimulatedAdsClient* simulatedAds = nullptr;
    platform::ISystemBrowser* browser = nullptr;
    // The desktop's clipboard: an address no browser could open is put there. May be none.
    platform::IClipboard* clipboard = nullptr;
    platform::IShareSheet* shareSheet = nullptr;
    // The same sheet when it is the desktop one, whose panel the game draws itself.
    platform::DesktopShareSheet* desktopShareSheet = nullptr;
    // The desktop's colour-scheme preference; none: no desktop to follow (System is light).
    platform::IDesktopAppearance* desktopAppearance = nullptr;
    // Where the settings screen's choice of language goes; none: the choice is only kept.
    platform::ILanguageSetting* languageSetting = nullptr;
    platform::PlatformKind platform = platform::PlatformKind::Other;
    bool prodRelease = true;
    // No player record was stored before this run: the how-to-play slideshow opens over the main menu.
    bool firstStart = false;
    // The level pictures arrive while the game plays (a browser page fetches a level's when it is
    // played): start-up looks at none of them, and the catalogue looks at each as it comes.
    bool levelPicturesArriveLater = false;
    std::filesystem::path contentFolder;
    std::filesystem::path resourcesFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    std::function<void()> quitApplication;
    std::function<bool(const engine::CapturedImage&, const std::filesystem::path&)> writePng;
    // The content's reading, begun before the scene is built (beside the window's opening), handed
    // over or its refusal thrown; none: the builder begins it itself.
    std::function<GameContentUnderCheck()> contentUnderCheck;
};

// What the screen builders share while the scene is being built.
struct SceneContext {
    explicit SceneContext(const SceneServices& sceneServices) : services(sceneServices) {}

    const SceneServices& services;
    GameManager* gameManager = nullptr;
    // A reference, so a screen's builder hands it to its screen without the whole configuration's
    // header; a builder that reads a setting reaches its part through ConfigurationPart.
    engine::Ref<GameConfiguration> configuration;
    // The root canvas every screen hangs under (540 × 960 reference units).
    engine::GameObject* canvasRoot = nullptr;
    // An inactive holder for templates that are cloned at run time.
    engine::GameObject* templatesRoot = nullptr;
    std::map<std::string, std::string> adUnitIds;
    // The banner placement of the level screen; the level screen shows and hides it.
    GoogleAd* levelScreenBanner = nullptr;
    // The board templates by grid size (4 for 4 × 4), filled by the level screen's builder.
    std::map<int, PuzzleObjectsGridLayoutGroup*> gridTemplates;
    // The how-to-play slideshow, copied over the main menu or the settings screen when opened.
    engine::GameObject* howToPlayTemplate = nullptr;
    // The slideshow's showing at a first start, shared by the main menu and its twin.
    std::shared_ptr<FirstStartShowing> howToPlayFirstStart;
};

} // namespace zelvoria
