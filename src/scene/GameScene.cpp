/*
 * Assembles the scene in one pass: the manager and its configuration, the content's values, sound,
 * ads, the canvas, the registered screens, the levels and finally the shared panels. A
 * SceneContext travels through the builders, and each step leaves pointers in it for later ones,
 * so the order matters: the ads and the template holder come before the screens, and the screens
 * come before the levels, whose boards look up grid templates the screens have left behind. The
 * check of the pictures spans the whole build, and its last call can still stop the start.
 */
#include "scene/GameScene.h"

#include "ads/GoogleAdaptiveBannerAd.h"
#include "ads/GoogleInterstitialAdPlayedXTimes.h"
#include "ads/GoogleMobileAdsManager.h"
#include "ads/GoogleRewardedAdContinueLevel.h"
#include "ads/GoogleRewardedAdExtraLife.h"
#include "ads/GoogleRewardedAdRemoveAdsFor24Hours.h"
#include "ads/GoogleRewardedAdShowTargetToFind.h"
#include "ads/SimulatedAdsOverlay.h"
#include "audio/AudioManager.h"
#include "data/GameDataManager.h"
#include "effects/ImageAnimatedGif.h"
#include "engine/Canvas.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "menus/ColorSchemeFollower.h"
#include "menus/GameSettingsMenu.h"
#include "menus/KeysPanel.h"
#include "menus/PanelConsentForOpenUrl.h"
#include "menus/PanelDisplayMessageWindow.h"
#include "menus/SharePanel.h"
#include "menus/ToastPresenter.h"
#include "scene/ConfigurationContent.h"
#include "scene/ScreenRegistry.h"
#include "scene/content/BoardDifference.h"
#include "scene/content/GameContent.h"
#include "scene/content/LevelContent.h"
#include "scene/content/SoundCatalogue.h"
#include "scene/gameplay/ModeBoardSupply.h"
#include "scene/menus/FadingPanelsLayout.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/Ui.h"
#include "shell/GameCanvasController.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"
#include "shell/SaveFailureNotice.h"

namespace zelvoria {

namespace {

engine::Color ToColor(const RgbaColor& c) { return {c[0], c[1], c[2], c[3]}; }

// Makes one object per level record and copies the record onto its component. Optional values turn
// into a flag and a value: where the record has none, the flag and the value keep the component's
// defaults. The level screen's builder must have filled context.gridTemplates before this runs.
void BuildLevels(SceneContext& context, const LevelContent& content) {
    engine::GameObject* holder = engine::GameObject::Create("PuzzleLevels", nullptr);
    for (const LevelRecord& record : content.PuzzleLevels()) {
        engine::GameObject* object =
            engine::GameObject::Create("PuzzleLevel" + std::to_string(record.puzzleLevelId), holder);
        auto* level = object->AddComponent<PuzzleLevel>();
        level->puzzleLevelId = record.puzzleLevelId;
        level->puzzleLevelName = record.puzzleLevelName;
        level->puzzleLevelColor = ToColor(record.puzzleLevelColor);
        level->puzzleLevelTextColor = ToColor(record.puzzleLevelTextColor);
        level->newLevel = record.newLevel;
        // The flag follows the presence of the list, not its length: a playlist that is given but
        // empty still switches the custom playlist on.
        if (record.customBackgroundMusicPlaylist) {
            level->useCustomBackgroundMusicPlaylist = true;
            level->customBackgroundMusicPlaylist = *record.customBackgroundMusicPlaylist;
        }
        if (record.customBackgroundColor) {
            level->useCustomBackgroundColor = true;
            level->customBackgroundColor = ToColor(*record.customBackgroundColor);
        }
        if (record.customMaxTime) {
            level->useCustomMaxTime = true;
            level->customMaxTime = *record.customMaxTime;
        }
        level->assetCatalogue = context.services.assets;
        level->puzzleLevelSpriteReference = record.puzzleLevelSpriteReference;
        for (const BoardRecord& board : record.puzzleLevelDataList) {
            PuzzleLevelData data;
            data.puzzleSameObjectSpriteReference = board.puzzleSameObjectSpriteReference;
            data.puzzleOddObjectSpriteReference = board.puzzleOddObjectSpriteReference;
            // Worked out once here from the recipes of the two pictures, so the finished board
            // carries the result and not the recipes.
            data.difference = DifferenceOf(board.sameRecipe, board.oddRecipe);
            data.placePuzzleOddObjectRandomly = board.placePuzzleOddObjectRandomly;
            data.puzzleOddObjectIndex = board.puzzleOddObjectIndex;
            if (board.customPuzzleObjectsGridColor) {
                data.useCustomPuzzleObjectsGridColor = true;
                data.customPuzzleObjectsGridColor = ToColor(*board.customPuzzleObjectsGridColor);
            }
            if (board.customBackgroundColor) {
                data.useCustomBackgroundColor = true;
                data.customBackgroundColor = ToColor(*board.customBackgroundColor);
            }
            if (board.customImageTimeBarFillColor) {
                data.useCustomimageTimeBarFillColor = true;
                data.customImageTimeBarFillColor = ToColor(*board.customImageTimeBarFillColor);
            }
            // A size without a template is not an error: the board keeps its default and no custom
            // layout is switched on. A gridSize of 4 finds the 4 × 4 template if a builder
            // registered one under 4; the pointer is shared by all boards of that size, not
            // copied.
            if (auto it = context.gridTemplates.find(board.gridSize); it != context.gridTemplates.end()) {
                data.useCustomPuzzleObjectsGridLayout = true;
                data.puzzleObjectsGridLayoutGroupTemplate = it->second;
            }
            // The scale factor belongs to the marker and is copied only with it. A record with a
            // scale but no marker leaves the default scale in place.
            if (board.customPuzzleOddObjectImageMarkerGif) {
                data.useCustomPuzzleOddObjectImageMarkerGif = true;
                data.customPuzzleOddObjectImageMarkerGif = *board.customPuzzleOddObjectImageMarkerGif;
                data.customPuzzleOddObjectImageMarkerScaleFactor = board.customPuzzleOddObjectImageMarkerScaleFactor;
            }
            if (board.customFindOddSucceedSound) {
                data.useCustomFindOddSucceedSound = true;
                data.customFindOddSucceedSound = *board.customFindOddSucceedSound;
            }
            if (board.customFindOddFailedSound) {
                data.useCustomFindOddFailedSound = true;
                data.customFindOddFailedSound = *board.customFindOddFailedSound;
            }
            // `data` is made anew for each board, so it can be moved from, and no custom setting
            // leaks into the next board.
            level->puzzleLevelDataList.push_back(std::move(data));
        }
        // Levels join in the order of the content, so a level's index in this list is its position
        // there and need not equal its puzzleLevelId.
        context.configuration->puzzleLevels.emplace_back(level);
    }
}

// Sorts the catalogue into the manager's two lists: entries of the BackgroundMusics table go to
// the music, the rest to the effects. The catalogue's name serves both as the sound's name and as
// its clip.
void BuildAudioManager(const SceneServices& services, const SoundCatalogue& catalogue) {
    auto* audio = engine::GameObject::Create("AudioManager", nullptr)->AddComponent<AudioManager>();
    audio->audioDevice = services.audio;
    audio->soundsFolder = services.resourcesFolder / "sounds";
    for (const SoundEntry& entry : catalogue.Sounds()) {
        Sound sound;
        sound.name = entry.name;
        sound.clip = entry.name;
        // Music plays at six tenths of the volume given to effects. Looping is separate from this
        // choice and comes from the entry itself.
        sound.volume = entry.table == SoundTable::BackgroundMusics ? 0.6f : 1.0f;
        sound.pitch = 1.0f;
        sound.loop = entry.loop;
        (entry.table == SoundTable::BackgroundMusics ? audio->backgroundMusics : audio->sounds).push_back(sound);
    }
}

GoogleMobileAdsManager::RuntimePlatform RuntimePlatformOf(platform::PlatformKind kind) {
    // Other leaves the switch and falls to the return below, which also gives an answer for a
    // value outside the enumerators.
    switch (kind) {
    case platform::PlatformKind::Android: return GoogleMobileAdsManager::RuntimePlatform::Android;
    case platform::PlatformKind::IPhone: return GoogleMobileAdsManager::RuntimePlatform::iOS;
    case platform::PlatformKind::Other: break;
    }
    return GoogleMobileAdsManager::RuntimePlatform::Other;
}

// The ads manager comes right after the game manager, whose production switch picks the ad unit
// ids; then the five full-screen placements the game manager holds, and the level screen's banner.
void BuildAds(SceneContext& context) {
    const SceneServices& services = context.services;
    auto* adsManager =
        engine::GameObject::Create("GoogleMobileAdsManager", nullptr)->AddComponent<GoogleMobileAdsManager>();
    // Field gives the slot that belongs to a name, or null when there is none; a name without a
    // slot is passed over here, so spelling has to be checked when the ids are parsed.
    for (const auto& [name, id] : context.adUnitIds) {
        if (std::string* field = adsManager->adUnitIds.Field(name)) {
            *field = id;
        }
    }
    adsManager->runtimePlatform = RuntimePlatformOf(services.platform);
    adsManager->adsClient = services.ads;

    engine::GameObject* placements = engine::GameObject::Create("AdPlacements", nullptr);
    // Dereferenced without a test, so context.gameManager must be set before this function is
    // called.
    GameManager& manager = *context.gameManager;
    manager.googleInterstitialAdPlayedXTimes = engine::GameObject::Create("InterstitialPlayedXTimes", placements)
                                                   ->AddComponent<GoogleInterstitialAdPlayedXTimes>();
    manager.googleRewardedAdContinueLevel =
        engine::GameObject::Create("RewardedContinueLevel", placements)->AddComponent<GoogleRewardedAdContinueLevel>();
    manager.googleRewardedAdExtraLife =
        engine::GameObject::Create("RewardedExtraLife", placements)->AddComponent<GoogleRewardedAdExtraLife>();
    manager.googleRewardedAdRemoveAdsFor24Hours = engine::GameObject::Create("RewardedRemoveAdsFor24Hours", placements)
                                                      ->AddComponent<GoogleRewardedAdRemoveAdsFor24Hours>();
    manager.googleRewardedAdShowTargetToFind = engine::GameObject::Create("RewardedShowTargetToFind", placements)
                                                   ->AddComponent<GoogleRewardedAdShowTargetToFind>();
    // Kept in the context and not on the manager, because the level screen's builder picks it up
    // from there. This is why the ads are built before the screens.
    context.levelScreenBanner =
        engine::GameObject::Create("LevelScreenBanner", placements)->AddComponent<GoogleAdaptiveBannerAd>();
    // Null unless the ads client is the simulated one; with any other client the game draws no ads
    // of its own and needs no overlay.
    if (services.simulatedAds != nullptr) {
        SimulatedAdsOverlay::Create(*services.simulatedAds);
    }
}

} // namespace

std::filesystem::path CheckedPicturesFile(const std::filesystem::path& cacheFolder) {
    // With no cache folder the answer is an empty path. Joining anyway would give the bare
    // "checked-pictures.txt", a relative path that would land in the working directory.
    return cacheFolder.empty() ? std::filesystem::path() : cacheFolder / "checked-pictures.txt";
}

void BuildGameScene(const SceneServices& services) {
    // The context only refers to `services`, and it is itself a local that ends with this
    // function. Anything that lives on in the scene has to take the values it needs and must not
    // hold on to the context.
    SceneContext context(services);
    // Every animated picture in the scene takes its frames from the packaged resources.
    ImageAnimatedGif::SetAssetCatalogue(services.assets);

    // The game manager comes first: every singleton after it reads its switches at creation.
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager", nullptr);
    auto* manager = managerObject->AddComponent<GameManager>();
    auto* configuration =
        engine::GameObject::Create("GameConfiguration", managerObject)->AddComponent<GameConfiguration>();
    // The content is checked whole before any component wakes: a picture or a sound that is not
    // there stops the start, instead of a level that never loads. The pictures are looked at on
    // worker threads while the scene is built; their verdict is awaited at the end of the build.
    // Pictures found sound at an earlier start and not changed since are not read again.
    GameContentUnderCheck contentCheck =
        services.contentUnderCheck ? services.contentUnderCheck()
                                   : GameContentUnderCheck::Begin(
                                         {services.contentFolder, services.resourcesFolder},
                                         services.levelPicturesArriveLater ? PictureCheck::None : PictureCheck::Chunks,
                                         CheckedPicturesFile(services.cacheFolder));
    // A reference into contentCheck, as `levels` below is in turn, so contentCheck has to stay
    // alive through every step that reads them.
    const GameContent& content = contentCheck.Content();
    // Done before the screens are built, so a builder that reads a setting sees the file's value
    // and not the component's default. The returned sound names are not needed here.
    static_cast<void>(
        ApplyConfigurationContent(content.configurationText, content.configurationLabel, *configuration, *manager));
    const LevelContent& levels = content.levels;
    context.adUnitIds = content.adUnitIds;
    BuildAudioManager(services, content.sounds);

    // The production switch has to be set before BuildAds creates the ads manager that depends on
    // it.
    manager->_prodRelase = services.prodRelease;
    manager->gameConfiguration = configuration;
    manager->services.clock = services.clock;
    manager->services.dataFolder = services.dataFolder;
    manager->services.cacheFolder = services.cacheFolder;
    manager->services.shareSheet = services.shareSheet;
    manager->services.writePng = services.writePng;
    // BuildAds reads the manager from the context and BuildLevels adds its levels through the
    // configuration, so both are filled in before the first of them runs.
    context.gameManager = manager;
    context.configuration = configuration;

    BuildAds(context);

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", nullptr);
    canvasObject->AddComponent<engine::Canvas>();
    context.canvasRoot = canvasObject;
    engine::GameObject* templates = engine::GameObject::Create("Templates", nullptr);
    // Switched off before any builder can hang a template under it, so the originals stay inactive
    // and only their clones appear.
    templates->SetActive(false);
    context.templatesRoot = templates;

    for (const ScreenEntry& entry : RegisteredScreens()) {
        GameCanvasController* screen = entry.build(context);
        // An entry may decline to build a screen. It is then skipped whole, and its twin is not
        // built either.
        if (screen == nullptr) {
            continue;
        }
        if (entry.buildTwin != nullptr) {
            // A twin is optional twice over: the entry may have no builder for one, or the builder
            // may return null. The twin is marked and linked from its main screen, and only the
            // main screen joins the manager's list, so code that walks the list has to follow
            // canvas4LowAspectRatio to reach the twin.
            if (GameCanvasController* twin = entry.buildTwin(context)) {
                twin->isCanvas4LowAspectRatio = true;
                screen->canvas4LowAspectRatio = twin;
            }
        }
        manager->canvasControllerList.emplace_back(screen);
    }
    // Has to follow the loop above, which fills the grid templates. Run earlier, it would find
    // none and every board would silently lose its custom layout.
    BuildLevels(context, levels);
    // The cast gives null both when there is no such screen and when another kind of controller
    // stands in for it, and the mode boards and templates are then left out.
    if (auto* level = dynamic_cast<ShortV2GameController*>(manager->GetCanvas(GameCanvasType::GameUI))) {
        // The play modes' boards are made from the shipped pictures; the glyphs are read when a
        // run first asks for them, not at the start.
        level->modeBoards =
            std::make_shared<ModeBoardSupply>(std::make_shared<const BoardMaker>(levels, services.resourcesFolder));
        for (const auto& [size, grid] : context.gridTemplates) {
            level->gridTemplates[size] = grid;
        }
    }
    // Before any hook loads the record, so a stored level index beyond this list is mended at load.
    GameDataManager::SetConfiguredLevelCount(static_cast<std::int32_t>(configuration->puzzleLevels.size()));

    // The shared panels are built last so they draw above every screen.
    PanelDisplayMessageWindow* messageWindow = BuildMessageWindow(context, false);
    messageWindow->_errorMessageSound = "message_alert";
    manager->_panelDisplayMessageWindow = messageWindow;
    manager->_panelConsentForOpenUrl = BuildConsentPanel(context, false);
    // Over every screen, so a player whose progress is not being saved sees it wherever they are.
    SaveFailureNotice::Create();
    // Without a desktop sheet no panel is built. With one, the two are linked both ways: the panel
    // knows the sheet it answers to, and the sheet knows the panel to show.
    if (platform::DesktopShareSheet* sheet = services.desktopShareSheet) {
        SharePanel* panel = BuildSharePanel(context);
        panel->sheet = sheet;
        sheet->SetPanel(panel);
    }
    KeysPanel* keys = BuildKeysPanel(context);
    auto* follower = engine::GameObject::Create("ColorSchemeFollower")->AddComponent<ColorSchemeFollower>();
    // May be null when there is no desktop to follow; the follower is created all the same, so the
    // settings screen has one to point at.
    follower->appearance = services.desktopAppearance;
    // The keys panel and the follower are made first because the settings screen only receives
    // pointers to them. Without a settings screen of this type they still exist, just not linked.
    if (auto* settings = dynamic_cast<GameSettingsMenu*>(manager->GetCanvas(GameCanvasType::GameSettingsMenu))) {
        settings->_keysPanel = keys;
        settings->_colorSchemeFollower = follower;
    }
    manager->_toastPresenter = BuildToastPresenter(context);

    // Before the scene's hooks run and before its first frame: a damaged picture still stops the start.
    contentCheck.Finish();
}

} // namespace zelvoria
