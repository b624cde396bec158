#include "scene/gameplay/LevelTemplates.h"

#include <memory>

#include "effects/ImageAnimatedGif.h"
#include "effects/ImageScaleAnimation.h"
#include "engine/Engine.h"
#include "gameplay/PuzzleBoardFitter.h"
#include "gameplay/level/PuzzleObjectsGridLayoutGroup.h"
#include "gameplay/tiles/PuzzleNotOddObject.h"
#include "gameplay/tiles/PuzzleOddObject.h"
#include "platform/assets/IAssetCatalogue.h"
#include "scene/SceneContext.h"
#include "scene/content/BoardGeometry.h"
#include "scene/ui/IconPainter.h"
#include "scene/ui/Ui.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

constexpr int kSmallestGrid = 2;
constexpr int kLargestGrid = 7;

// The marker of the found tile sparkles for a moment and the reward follows it at once; the
// wait before the score is the marker's time, so it is kept short.
constexpr float kOddMarkerSeconds = 0.25f;
constexpr float kSameMarkerSeconds = 0.6f;
// After a miss the odd tile is ringed for a second, pulsing twice, while the heart breaks.
constexpr float kRevealSeconds = 1.0f;
constexpr float kRevealPulseSeconds = 0.25f;
constexpr float kRevealPulseScale = 1.08f;
// The ring sits just inside the tile, so that at the top of its pulse it stays clear of the next
// tiles, which are drawn over it.
constexpr float kRevealInset = 0.04f;

enum class BoardShape { Tall, Medium, Wide };

PuzzleObjectsGridLayoutGroup* BuildGridTemplate(SceneContext& context, int size, BoardShape shape) {
    static constexpr const char* kSuffix[] = {"", "4MediumAspectRatio", "4LowAspectRatio"};
    const std::string name =
        "Grid" + std::to_string(size) + "x" + std::to_string(size) + kSuffix[static_cast<int>(shape)];
    engine::GameObject* board = engine::GameObject::Create(name, context.templatesRoot);
    ui::Fill(board, context.configuration->darkModeOffPuzzleObjectsGridColor);

    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = size;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    const float gap = BoardGridGap(size);
    const float edge = BoardGridEdge(size, shape == BoardShape::Medium);
    grid->padding = {edge, edge, edge, edge};
    grid->spacing = {gap, gap};

    auto* fitter = board->AddComponent<PuzzleBoardFitter>();
    const BoardInsets insets = BoardInsetsFor(shape == BoardShape::Wide);
    fitter->insetLeft = insets.left;
    fitter->insetRight = insets.right;
    fitter->insetTop = insets.top;
    fitter->insetBottom = insets.bottom;
    // Under the counters rather than halfway down a tall screen.
    fitter->verticalPlace = 0.8f;
    fitter->Fit();

    auto* layout = board->AddComponent<PuzzleObjectsGridLayoutGroup>();
    layout->valuesCanBeUsed = true;
    layout->puzzleObjectsSize = size * size;
    layout->puzzleObjectsSizeInaRow = size;
    return layout;
}

engine::GameObject* BuildTile(SceneContext& context, const std::string& name) {
    engine::GameObject* tile = ui::Box(context.templatesRoot, name, {0.5f, 0.5f}, {0, 0}, {100, 100});
    engine::Image* picture = ui::Fill(tile, {1, 1, 1, 1}, true);
    picture->preserveAspect = true;
    return tile;
}

engine::GameObject* BuildMarker(engine::GameObject* tile, const std::string& gifName, float seconds,
                                const std::shared_ptr<AnimationFramesKeeper>& keeper) {
    engine::GameObject* marker = ui::Stretch(tile, "ImageMarker");
    AddAnimatedEmoji(marker, gifName, seconds, true)->_framesKeeper = keeper;
    marker->SetActive(false);
    return marker;
}

// A thick rounded ring: a bright band between two dark edges, which shows on the light boards and
// on the dark ones alike.
engine::SpritePtr RevealRingPicture() {
    static const engine::SpritePtr picture = [] {
        constexpr int kPixels = 256;
        constexpr float kSide = static_cast<float>(kPixels);
        IconPainter painter(kPixels, kPixels);
        const auto box = [](float inset, float radius) {
            return IconPainter::RoundedBox({inset, inset}, {kSide - inset, kSide - inset}, radius);
        };
        painter.Fill(box(0, 40), {0.08f, 0.09f, 0.12f, 1});
        painter.Fill(box(6, 34), {1.0f, 0.80f, 0.10f, 1});
        painter.Fill(box(24, 18), {0.08f, 0.09f, 0.12f, 1});
        painter.Erase(box(29, 14));
        return painter.ToSprite("reveal ring");
    }();
    return picture;
}

engine::GameObject* BuildReveal(engine::GameObject* tile) {
    engine::GameObject* reveal = ui::Stretch(tile, "ImageReveal");
    engine::RectTransform* rect = reveal->transform();
    rect->anchorMin = {kRevealInset, kRevealInset};
    rect->anchorMax = {1 - kRevealInset, 1 - kRevealInset};
    engine::Image* ring = ui::Fill(reveal, {1, 1, 1, 1});
    ring->sprite = RevealRingPicture();
    auto* pulse = reveal->AddComponent<ImageScaleAnimation>();
    pulse->_autoStart = false;
    pulse->_animateLoop = true;
    pulse->_scaleFactor = kRevealPulseScale;
    pulse->_scaleAnimationDuration = kRevealPulseSeconds;
    pulse->_scaleAnimationBackDuration = kRevealPulseSeconds;
    pulse->_easeTypeScale = engine::Ease::OutQuad;
    pulse->_easeTypeScaleBack = engine::Ease::InQuad;
    reveal->SetActive(false);
    return reveal;
}

} // namespace

BoardInsets BoardInsetsFor(bool wideScreen) {
    // Tall screens keep the counters and the time bar above the board; wide ones keep them in a
    // column on the left. The banner sits at the bottom of both: an adaptive one is up to 90 units
    // tall, and a board that fills the window's height must stay clear of it; a tall screen has
    // the share button above the banner as well.
    return wideScreen
               ? BoardInsets{312, 16, 16, 96}
               : BoardInsets{kTallBoardInsetSide, kTallBoardInsetSide, kTallBoardInsetTop, kTallBoardInsetBottom};
}

ImageAnimatedGif* AddAnimatedEmoji(engine::GameObject* object, const std::string& gifName, float cycleSeconds,
                                   bool loop) {
    engine::Image* image = object->GetComponent<engine::Image>();
    if (image == nullptr) {
        image = ui::Fill(object, {1, 1, 1, 1});
    }
    image->preserveAspect = true;
    auto* gif = object->AddComponent<ImageAnimatedGif>();
    gif->_loop = loop;
    gif->_startAnimationOnLoad = false;
    gif->_customAnimationDuration = true;
    gif->_animationDuration = cycleSeconds;
    // Set up now rather than at first activation, so clones copy a ready player; the frames
    // themselves are read when the marker or icon is first shown, and until then its blank
    // image draws nothing.
    gif->Init(gifName, false);
    return gif;
}

void LoadPictureInto(const SceneContext& context, engine::Image* image, const std::string& reference) {
    if (context.services.assets == nullptr || image == nullptr) {
        return;
    }
    engine::Ref<engine::Image> target(image);
    context.services.assets->LoadSpriteAsync(reference, [target](const platform::SpriteLoadResult& result) {
        if (engine::Image* loaded = target.get(); loaded != nullptr && result.Succeeded()) {
            loaded->sprite = result.sprite;
        }
    });
}

void BuildBoardTemplates(SceneContext& context) {
    for (int size = kSmallestGrid; size <= kLargestGrid; ++size) {
        PuzzleObjectsGridLayoutGroup* tall = BuildGridTemplate(context, size, BoardShape::Tall);
        tall->mediumAspectRatio = BuildGridTemplate(context, size, BoardShape::Medium);
        tall->lowAspectRatio = BuildGridTemplate(context, size, BoardShape::Wide);
        context.gridTemplates[size] = tall;
    }

    engine::GameObject* odd = BuildTile(context, "PuzzleOddObject");
    auto* oddTile = odd->AddComponent<PuzzleOddObject>();
    // Every board shows a marker or two: their frames are kept from one board to the next, and the
    // level screen lets go of them when it closes.
    const auto markerFrames = std::make_shared<AnimationFramesKeeper>();
    oddTile->_imageMarker = BuildMarker(odd, "Glowing-star", kOddMarkerSeconds, markerFrames);
    oddTile->_imageReveal = BuildReveal(odd);
    oddTile->_revealDuration = kRevealSeconds;
    context.configuration->puzzleOddObjectTemplate = oddTile;

    engine::GameObject* same = BuildTile(context, "PuzzleNotOddObject");
    auto* sameTile = same->AddComponent<PuzzleNotOddObject>();
    sameTile->_gameConfiguration = context.configuration;
    sameTile->_imageMarker = BuildMarker(same, "Collision", kSameMarkerSeconds, markerFrames);
    // No one-life-gone animation on the tile: the heart of the life counter breaks instead.
    context.configuration->puzzleNotOddObjectTemplate = sameTile;
}

} // namespace zelvoria
