// How fast the engine runs a frame of a scene the size of the game's (about 2000 objects: every
// screen built, most hidden, a board of tiles on top), headless.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/headless/HeadlessEngine.h"

using namespace engine;

namespace {

// A per-frame behaviour like the game's timers and counters.
class Counter : public Component {
public:
    // Seconds summed from each frame's delta, so the fade below follows time and not the number of
    // frames.
    float elapsed = 0;
    Ref<Text> label;
    void Update() override {
        elapsed += Time::deltaTime();
        if (label) {
            // Alpha climbs with the seconds and stops at 1: at 0.25 s it is 0.25, from 1 s on it
            // stays 1.
            label->color.a = elapsed > 1 ? 1.0f : elapsed;
        }
    }
};

// 20 screens of 100 objects each (images, labels, buttons), one screen shown, plus a 7 × 7 board.
void BuildGameSizedScene(int shownScreens) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int s = 0; s < 20; ++s) {
        GameObject* screen = GameObject::Create("Screen" + std::to_string(s), canvas);
        screen->transform()->anchorMin = {0, 0};
        screen->transform()->anchorMax = {1, 1};
        screen->transform()->sizeDelta = {0, 0};
        for (int p = 0; p < 10; ++p) {
            GameObject* panel = GameObject::Create("Panel", screen);
            // Panels are 80 apart and 70 high, from y = -400 to 320, so a gap of 10 keeps them
            // from overlapping.
            panel->transform()->anchoredPosition = {0, static_cast<float>(p * 80 - 400)};
            panel->transform()->sizeDelta = {480, 70};
            panel->AddComponent<Image>();
            for (int i = 0; i < 9; ++i) {
                GameObject* item = GameObject::Create("Item", panel);
                item->transform()->anchoredPosition = {static_cast<float>(i * 50 - 200), 0};
                item->transform()->sizeDelta = {40, 40};
                // Items 0, 3 and 6 become labels with a Counter, the other six image buttons: 30
                // counters a screen.
                if (i % 3 == 0) {
                    auto* text = item->AddComponent<Text>();
                    text->text = "Level " + std::to_string(i);
                    auto* counter = item->AddComponent<Counter>();
                    counter->label = text;
                } else {
                    item->AddComponent<Image>();
                    item->AddComponent<Button>();
                }
            }
        }
        // Every screen is built whole before it is hidden, so the object count is the same
        // whatever shownScreens is.
        screen->SetActive(s < shownScreens);
    }
    GameObject* board = GameObject::Create("Board", canvas);
    // Seven cells of 64 and six gaps of 6 take 484, which fits in 490.
    board->transform()->sizeDelta = {490, 490};
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->cellSize = {64, 64};
    grid->spacing = {6, 6};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    for (int i = 0; i < 49; ++i) {
        GameObject* tile = GameObject::Create("Tile", board);
        tile->AddComponent<Image>();
        // The board hangs on the canvas and not on a screen, so its 49 tweens are there for both
        // arguments of the benchmark.
        Tweens::Scale(tile->transform(), 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_TickGameSizedScene(benchmark::State& state) {
    platform::HeadlessEngine engine;
    const auto shown = static_cast<int>(state.range(0));
    engine.LoadScene([shown] { BuildGameSizedScene(shown); });
    // Two frames run before the timing, to keep what a new scene does only once out of the figure.
    engine.AdvanceFrames(2);
    for (auto _ : state) {
        engine.runtime().Tick();
    }
    // Keep in step with BuildGameSizedScene: 20 screens of 1 + 10 panels + 90 items, the canvas,
    // the board and its 49 tiles make 2071.
    state.counters["objects"] = 20 * (1 + 10 * 10) + 1 + 50;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// With 1 most of the scene is hidden, with 20 all of it is shown; the difference is the cost of
// shown screens.
BENCHMARK(BM_TickGameSizedScene)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Rebuilding a 7 × 7 board: clone 49 tiles, then throw the board away at once.
void BM_CloneAndDestroyBoard(benchmark::State& state) {
    platform::HeadlessEngine engine;
    GameObject* tileTemplate = nullptr;
    GameObject* parent = nullptr;
    // The timed loop uses both pointers, so the scene must be built by the time LoadScene returns.
    engine.LoadScene([&] {
        parent = GameObject::Create("GamePanel");
        tileTemplate = GameObject::Create("TileTemplate");
        tileTemplate->AddComponent<Image>();
        GameObject* marker = GameObject::Create("Marker", tileTemplate);
        marker->AddComponent<Image>();
        auto* counter = tileTemplate->AddComponent<Counter>();
        // The label is the template's own child, so the component refers to an object inside the
        // hierarchy being cloned.
        counter->label = GameObject::Create("Label", tileTemplate)->AddComponent<Text>();
    });
    for (auto _ : state) {
        GameObject* board = GameObject::Create("Board", parent);
        for (int i = 0; i < 49; ++i) {
            benchmark::DoNotOptimize(Instantiate(tileTemplate, board));
        }
        DestroyImmediate(board);
        // Ticking inside the timed loop charges the frame after the rebuild to the rebuild as
        // well.
        engine.runtime().Tick();
    }
}
BENCHMARK(BM_CloneAndDestroyBoard)->Unit(benchmark::kMicrosecond);

} // namespace
