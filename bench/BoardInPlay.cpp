/*
 * Runs the game in a test harness and keeps its busiest 7 x 7 board on screen for timing. The
 * constructor starts one candidate board per level, counts the draw commands of its settled frame
 * and remembers the largest. Start does the switching and waiting for both that search and
 * Restart. Afterwards a caller can run whole game frames, or render a given list without advancing
 * the game.
 */
#include "BoardInPlay.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "data/GameDataManager.h"
#include "engine/DrawListBuilder.h"
#include "engine/Runtime.h"
#include "gameplay/ShortV2GameController.h"
#include "gameplay/level/PuzzleLevel.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/panels/PanelLevelLoading.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace bench {

namespace {

constexpr int kTiles = 7 * 7;
// A few frames into a board its opening tweens have settled into what the player looks at.
constexpr int kSettleFrames = 30;

zelvoria::testing::HarnessOptions Options() {
    zelvoria::testing::HarnessOptions options;
    options.drawPixels = true;
    options.simulatedAds = false;
    options.platform = platform::PlatformKind::Other;
    return options;
}

} // namespace

// Only a strictly larger count replaces the choice, so the earliest level wins a tie: counts of
// 210, 260 and 260 keep the second. The search leaves the last candidate running, hence the
// Restart at the end. A candidate that never starts makes the constructor throw.
BoardInPlay::BoardInPlay() : _harness(std::make_unique<zelvoria::testing::GameHarness>(Options())) {
    const auto& levels = _harness->Manager().GetGameConfiguration()->puzzleLevels;
    // The first 7 x 7 board of each level that has one: levels differ in what surrounds a board.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& boards = levels[i]->puzzleLevelDataList;
        for (std::size_t j = 0; j < boards.size(); ++j) {
            const zelvoria::PuzzleObjectsGridLayoutGroup* grid = boards[j].puzzleObjectsGridLayoutGroupTemplate.get();
            if (grid == nullptr || grid->puzzleObjectsSize != kTiles) {
                continue;
            }
            // The board has to be running and settled before its commands are counted, as the list
            // is built from the live scene.
            Start(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
            const std::size_t commands = CurrentDrawList().commands.size();
            if (commands > _choice.commands) {
                _choice = BoardChoice{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), commands};
            }
            break;
        }
    }
    if (_choice.level < 0) {
        throw std::runtime_error("the content has no 7x7 board");
    }
    Restart();
}

BoardInPlay::~BoardInPlay() = default;

// Indices count from 0 and are shown from 1: level 4, board 0 reads "level 5 board 1".
std::string BoardInPlay::Describe() const {
    return "level " + std::to_string(_choice.level + 1) + " board " + std::to_string(_choice.board + 1) + ", " +
           std::to_string(_choice.commands) + " draw commands";
}

void BoardInPlay::Restart() { Start(_choice.level, _choice.board); }

// Renders only: no game logic or layout runs, so the cost is that of drawing the list.
void BoardInPlay::Draw(const engine::DrawList& list) {
    engine::IRenderer& renderer = _harness->FrameRenderer();
    if (auto* sdl = dynamic_cast<platform::SdlRenderer*>(&renderer)) {
        sdl->RedrawWhole(); // the same list again would otherwise be left as shown
    }
    renderer.Render(list);
}

// The request comes before the frame, so that the render inside that frame is the one drawn whole.
void BoardInPlay::WholeFrame() {
    if (auto* sdl = dynamic_cast<platform::SdlRenderer*>(&_harness->FrameRenderer())) {
        sdl->RedrawWhole();
    }
    _harness->Frames(1);
}

// Empty as well when the renderer is not the SDL one, so an empty result does not prove that
// nothing was drawn.
std::vector<SDL_Rect> BoardInPlay::LastDrawnAreas() const {
    const auto* sdl = dynamic_cast<const platform::SdlRenderer*>(&_harness->FrameRenderer());
    return sdl != nullptr ? sdl->LastDrawnAreas() : std::vector<SDL_Rect>();
}

// Both indices count from 0. Level, lives and score are set before the game screen opens, so each
// start begins alike whatever the previous board left behind. Passing through the main menu leaves
// a board still in play before the game screen is entered again. Returns with the board running
// and its opening tweens settled, or throws.
void BoardInPlay::Start(std::int32_t level, std::int32_t board) {
    zelvoria::GameDataManager::SetLevelIndex(level);
    zelvoria::GameDataManager::SetLevelSubIndex(board);
    zelvoria::GameDataManager::SetLife(3);
    zelvoria::GameDataManager::SetScore(0);
    _harness->Manager().SwitchCanvas(zelvoria::GameCanvasType::MainMenu);
    _harness->Frames(2);
    _harness->Manager().SwitchCanvas(zelvoria::GameCanvasType::GameUI);
    // The level's pictures decode on the catalogue's workers; the frames wait for them a little.
    for (int frame = 0; frame < 60 * 60 && !IsBoardRunning(); ++frame) {
        const auto* screen = dynamic_cast<zelvoria::ShortV2GameController*>(_harness->ActiveScreen());
        // Decoding takes real time, while frames here can run much faster than that. Without the
        // pause the limit of 3600 frames could be used up before the pictures are ready; with it,
        // loading gets at least 3.6 seconds.
        if (screen != nullptr && screen->panelLevelLoading != nullptr && screen->panelLevelLoading->IsLoading()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        _harness->Frames(1);
    }
    // The loop also ends when its frames run out, so the state is checked once more.
    if (!IsBoardRunning()) {
        throw std::runtime_error("board " + std::to_string(board + 1) + " of level " + std::to_string(level + 1) +
                                 " never started");
    }
    _harness->Frames(kSettleFrames);
}

// Empty when the renderer has no frame to give; DifferingShare counts that as wholly different.
// The pixels are moved out, not copied.
std::vector<std::uint8_t> BoardInPlay::CaptureRgb() {
    std::optional<engine::CapturedImage> frame = _harness->FrameRenderer().CaptureFrame();
    return frame ? std::move(frame->rgb) : std::vector<std::uint8_t>();
}

// On another screen, such as the main menu, the cast gives null and the answer is false. Otherwise
// the countdown must have started and not stopped, the game must be unlocked and the odd object
// must exist.
bool BoardInPlay::IsBoardRunning() const {
    const auto* screen = dynamic_cast<zelvoria::ShortV2GameController*>(_harness->ActiveScreen());
    return screen != nullptr && screen->IsProgressStarted() && !screen->IsProgressStopped() &&
           !_harness->Manager().IsGameLocked() && screen->GetPuzzleOddObject() != nullptr;
}

// Layout is brought up to date first, because the list is built from the scene as it stands. The
// opaque black passed here is the clear colour that BareSdlFrame takes from the list.
engine::DrawList BoardInPlay::CurrentDrawList() const {
    _harness->Engine().UpdateLayout();
    return engine::DrawListBuilder::Build(_harness->Engine().scene(), engine::Color{0, 0, 0, 1});
}

} // namespace bench
