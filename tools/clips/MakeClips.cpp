// Makes the game's video clips: the how-to-play demo (a board grows in, the odd tile is found,
// twice) and the level-completed celebration. Drawn by the game's renderer from the generated
// pictures, encoded bit-exactly: the same build makes the same files.
//
//   zelvoria_clip_maker --resources DIR     reads DIR/levels and DIR/noto-emoji-animation,
//                                           writes DIR/videos/*.mp4

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "ClipStage.h"
#include "engine/RectTransform.h"
#include "platform/assets/ResourcePath.h"

namespace clips {
namespace {

constexpr engine::Color kInk{0.16f, 0.18f, 0.25f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// One board's layout: grid is the number of tiles along a side, and odd is the odd tile's index,
// counted from 0 along the rows from the top left. With grid 3, odd 5 is the right end of the
// middle row. Both picture paths are relative to the resources folder.
struct BoardPlan {
    int grid;
    int odd;
    std::string same;
    std::string oddPicture;
};

// One board: it grows in, the countdown runs, a finger finds the odd tile, a ring and the score
// answer it, and the board goes.
class BoardRound {
public:
    // Builds all of the round's objects up front; At later shows, hides and moves them. round.odd
    // must lie within 0 and grid × grid - 1, because the loop sets _oddTile and _oddAt when it
    // meets that index and At uses them unchecked.
    BoardRound(engine::GameObject* root, const std::filesystem::path& resources, const BoardPlan& round, double start)
        : _start(start) {
        constexpr float kBoard = 480;
        _board = Picture(root, "Board", {0, -40}, {kBoard, kBoard}, {1, 1, 1, 1})->gameObject();
        const engine::SpritePtr same = LoadPicture(resources / round.same);
        const engine::SpritePtr odd = LoadPicture(resources / round.oddPicture);
        const float cell = kBoard / static_cast<float>(round.grid);
        for (int i = 0; i < round.grid * round.grid; ++i) {
            // Tile centres relative to the board's centre, with y growing upwards, so row 0 is at
            // the top. For grid 3 the cell is 160, and tile 5 lands at x = 2.5 × 160 - 240 = 160
            // and y = 240 - 1.5 × 160 = 0.
            const float x = (static_cast<float>(i % round.grid) + 0.5f) * cell - kBoard / 2;
            const float y = kBoard / 2 - (static_cast<float>(i / round.grid) + 0.5f) * cell;
            engine::Image* tile =
                Picture(_board, "Tile", {x, y}, {cell * 0.86f, cell * 0.86f}, kWhite, i == round.odd ? odd : same);
            if (i == round.odd) {
                _oddTile = tile->transform();
                // The tiles are children of the board, which sits at y = -40, while the ring,
                // score and finger are children of the root. The subtraction turns the tile's
                // position into root coordinates and must follow any change to the board's
                // position.
                _oddAt = {x, y - 40};
            }
        }
        _cell = cell;
        _ring = Picture(root, "Ring", _oddAt, {cell * 1.05f, cell * 1.05f}, {0.1f, 0.75f, 0.3f, 1}, Round(128, 0.16f))
                    ->transform();
        _score = Label(root, "Score", _oddAt, {200, 60}, "+10", 44, {0.1f, 0.6f, 0.25f, 1});
        _finger = Picture(root, "Finger", {0, -430}, {64, 64}, {0.1f, 0.1f, 0.15f, 0.55f}, Round(96, 1))->transform();
    }

    // Sets the whole round from the clip's time alone and keeps nothing between calls. In seconds
    // from the start: the board grows from 0.1 to 0.7, the finger travels from 1.0 to 1.7 and
    // presses until 1.85, the ring appears at 1.8 and the score at 1.9, and board and ring shrink
    // away from 2.6 to 2.95.
    void At(double clip) {
        const double r = clip - _start;
        const bool on = r >= 0 && r < 3.0;
        _board->SetActive(on);
        _ring->gameObject()->SetActive(on && r >= 1.8);
        _score->gameObject()->SetActive(on && r >= 1.9 && r < 2.6);
        _finger->gameObject()->SetActive(on && r >= 1.0 && r < 2.2);
        if (!on) {
            return;
        }
        // The product of a growing and a shrinking factor, one of which rests at 1 while the other
        // moves. Clamp01 is passed as the ease to keep the progress linear, since OutBack does the
        // easing; the default OutQuad would ease it twice.
        const double grow = OutBack(Phase(r, 0.1, 0.6, Clamp01)) * (1 - Phase(r, 2.6, 0.35));
        _board->transform()->localScale = {static_cast<float>(grow), static_cast<float>(grow), 1};
        const double reach = Phase(r, 1.0, 0.7);
        const float fingerX = static_cast<float>(reach) * _oddAt.x;
        // Runs from -430, where the finger was placed, to 20 units above the odd tile's centre:
        // for a tile at y = -40 it ends at -20.
        const float fingerY = -430 + static_cast<float>(reach) * (_oddAt.y + 20 + 430);
        _finger->anchoredPosition = {fingerX, fingerY};
        const float press = r >= 1.7 && r < 1.85 ? 0.8f : 1.0f;
        _finger->localScale = {press, press, 1};
        const auto ring = static_cast<float>(OutBack(Phase(r, 1.8, 0.35, Clamp01)) * (1 - Phase(r, 2.6, 0.35)));
        _ring->localScale = {ring, ring, 1};
        // Half a sine wave: the odd tile swells to 1.12 and is back at exactly its normal size
        // after 0.4 seconds.
        const auto pulse = static_cast<float>(1 + 0.12 * std::sin(std::numbers::pi * Phase(r, 1.8, 0.4, Clamp01)));
        _oddTile->localScale = {pulse, pulse, 1};
        const auto rise = static_cast<float>(Phase(r, 1.9, 0.7));
        _score->transform()->anchoredPosition = {_oddAt.x, _oddAt.y + _cell * 0.4f + 70 * rise};
        // Squaring keeps the score readable while it climbs: halfway up its alpha is still 0.75.
        // It reaches 0 at 2.6, the moment the label is hidden.
        _score->color.a = 1 - rise * rise;
    }

    [[nodiscard]] double Remaining(double clip) const {
        const double r = clip - _start;
        // The share of time left on the bar: full until the board has grown in at 0.7, then
        // falling by a quarter each second, and frozen at 1 - 1.1 / 4 = 0.725 once the ring
        // appears at 1.8. The last two branches meet at that value, so the bar doesn't jump.
        return r < 0.7 ? 1.0 : r < 1.8 ? 1.0 - (r - 0.7) / 4 : 1.0 - 1.1 / 4;
    }
    // The same three-second window as in At; the two must change together. Its end is exclusive,
    // so rounds starting at 0 and 3 never both claim the bar.
    [[nodiscard]] bool Covers(double clip) const { return clip >= _start && clip < _start + 3.0; }

private:
    double _start;
    engine::GameObject* _board = nullptr;
    engine::RectTransform* _oddTile = nullptr;
    engine::RectTransform* _ring = nullptr;
    engine::RectTransform* _finger = nullptr;
    engine::Text* _score = nullptr;
    engine::Vector2 _oddAt;
    float _cell = 0;
};

ClipPlan DemoPlan(const std::filesystem::path& resources) {
    ClipPlan plan;
    plan.file = "HowToPlayDemo.mp4";
    plan.seconds = 6;
    // The folder is captured by value because build runs later, inside RecordClip, when this
    // function has already returned.
    plan.build = [resources](engine::GameObject* root) -> std::function<void(double)> {
        Picture(root, "Background", {0, 0}, {540, 960}, {0.86f, 0.92f, 1.0f, 1});
        Label(root, "Title", {0, 390}, {520, 70}, "Find the odd one!", 46, kInk);
        Picture(root, "TimeBar", {0, 300}, {440, 26}, {0.78f, 0.82f, 0.9f, 1});
        engine::Image* fill = Picture(root, "TimeBarFill", {0, 300}, {440, 26}, {0.2f, 0.7f, 0.35f, 1});
        // Shared ownership keeps the rounds alive in the returned function after build has ended.
        // Growing the vector may copy a round, which is harmless: it holds just pointers and plain
        // values, so the copy drives the same scene objects.
        auto rounds = std::make_shared<std::vector<BoardRound>>();
        rounds->emplace_back(root, resources, BoardPlan{3, 5, "levels/01/b01_same.png", "levels/01/b01_odd.png"}, 0.0);
        rounds->emplace_back(root, resources, BoardPlan{4, 10, "levels/02/b03_same.png", "levels/02/b03_odd.png"}, 3.0);
        return [rounds, fill](double t) {
            for (BoardRound& round : *rounds) {
                round.At(t);
                if (round.Covers(t)) {
                    const auto width = static_cast<float>(440 * round.Remaining(t));
                    fill->transform()->sizeDelta = {width, 26};
                    // The bar is positioned by its centre, so the centre moves as the width
                    // shrinks, to hold the left edge at -220. At 0.725 the width is 319 and the
                    // centre is at -60.5.
                    fill->transform()->anchoredPosition = {-220 + width / 2, 300};
                }
            }
        };
    };
    return plan;
}

ClipPlan CelebrationPlan(const std::filesystem::path& resources) {
    ClipPlan plan;
    plan.file = "LevelCompleted.mp4";
    plan.height = 360;
    plan.seconds = 3;
    plan.build = [resources](engine::GameObject* root) -> std::function<void(double)> {
        Picture(root, "Background", {0, 0}, {540, 720}, {1.0f, 0.86f, 0.4f, 1});
        // Confetti: a fixed scatter, falling and turning.
        struct Piece {
            engine::RectTransform* at;
            float x, speed, spin, delay;
        };
        auto pieces = std::make_shared<std::vector<Piece>>();
        const std::vector<engine::Color> palette = {
            {0.9f, 0.25f, 0.3f, 1}, {0.2f, 0.55f, 0.95f, 1}, {0.25f, 0.75f, 0.4f, 1}, {0.6f, 0.3f, 0.85f, 1}};
        // A fixed seed and unsigned arithmetic, which wraps by definition, give the same scatter
        // on every run. Each call of next yields a value from 0 to 1, both included.
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (int i = 0; i < 28; ++i) {
            engine::Image* piece =
                Picture(root, "Confetti", {0, 500}, {18, 30}, palette[static_cast<std::size_t>(i) % 4]);
            // Values in a braced list are evaluated from left to right, so the four calls of next
            // always fill x, speed, spin and delay in that order. The pieces spread over -260 to
            // 260 and wait up to 0.9 seconds.
            pieces->push_back(
                {piece->transform(), -260 + 520 * next(), 240 + 200 * next(), 180 + 360 * next(), 0.9f * next()});
        }
        const std::filesystem::path starFolder = resources / "noto-emoji-animation" / "Glowing-star";
        auto frames = std::make_shared<std::vector<engine::SpritePtr>>();
        // The folder must hold at least one PNG: the stars start with the first frame, and the
        // animation takes a remainder by the number of frames. The pictures play in the order of
        // this list.
        for (const std::filesystem::path& file : platform::ResourcePath::ListPngFiles(starFolder)) {
            frames->push_back(LoadPicture(file));
        }
        auto stars = std::make_shared<std::vector<engine::Image*>>();
        const engine::Vector2 places[3] = {{-160, -10}, {0, 30}, {160, -10}};
        for (const engine::Vector2& place : places) {
            stars->push_back(Picture(root, "Star", place, {140, 140}, kWhite, frames->front()));
        }
        engine::Text* title = Label(root, "Title", {0, 230}, {520, 90}, "Level completed!", 52, kInk);
        engine::Text* next_level = Label(root, "Next", {0, -220}, {520, 60}, "Next level unlocked", 34, kInk);
        return [pieces, frames, stars, title, next_level](double t) {
            for (const Piece& piece : *pieces) {
                // Seconds since the piece was let go, not a distance. It stays 0 during the delay,
                // which keeps the piece at y = 400, above the canvas's top edge at 360.
                const auto fall = static_cast<float>(std::max(0.0, t - piece.delay));
                piece.at->anchoredPosition = {piece.x + 20 * std::sin(3 * fall + piece.x), 400 - piece.speed * fall};
                piece.at->localRotation = piece.spin * fall;
            }
            const auto pop = static_cast<float>(OutBack(Phase(t, 0.05, 0.5, Clamp01)));
            title->transform()->localScale = {pop, pop, 1};
            for (std::size_t i = 0; i < stars->size(); ++i) {
                // The stars pop up one after another, at 0.5, 0.8 and 1.1 seconds. The last is at
                // full size at 1.5, just before the closing line starts to fade in at 1.6.
                const auto grow =
                    static_cast<float>(OutBack(Phase(t, 0.5 + 0.3 * static_cast<double>(i), 0.4, Clamp01)));
                (*stars)[i]->transform()->localScale = {grow, grow, 1};
                // The star animation runs at 20 pictures a second and starts over at the end of
                // the list. The clip has 30 frames a second, so some pictures stay for two frames.
                const auto frame = static_cast<std::size_t>(std::floor(t * 20)) % frames->size();
                (*stars)[i]->sprite = (*frames)[frame];
            }
            next_level->color.a = static_cast<float>(Phase(t, 1.6, 0.5));
        };
    };
    return plan;
}

} // namespace
} // namespace clips

int main(int argc, char** argv) {
    std::filesystem::path resources;
    // Arguments are read as pairs of option and value. The bound guarantees that argv[i + 1]
    // exists; an unknown option is skipped with its value, and a lone last argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--resources") {
            resources = argv[i + 1];
        }
    }
    if (resources.empty()) {
        std::cerr << "usage: zelvoria_clip_maker --resources DIR\n";
        return 2;
    }
    try {
        // Both plans are made first, but each scene is built and its pictures loaded when its turn
        // comes in RecordClip. An exception from the first clip ends the loop, so the second is
        // not attempted and the exit status is 1.
        for (const clips::ClipPlan& plan : {clips::DemoPlan(resources), clips::CelebrationPlan(resources)}) {
            clips::RecordClip(plan, resources / "videos");
            std::cout << (resources / "videos" / plan.file).string() << "\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "zelvoria_clip_maker: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
