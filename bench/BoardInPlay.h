// The real game, built headless but drawing real pixels (SDL's offscreen window), playing its
// busiest 7 x 7 board: the board of the content whose frame hands the renderer the longest draw list.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Render.h"
#include "support/GameHarness.h"

namespace bench {

struct BoardChoice {
    std::int32_t level = -1;
    std::int32_t board = -1;
    std::size_t commands = 0; // draw commands of a frame of it in play
};

class BoardInPlay {
public:
    // Throws std::runtime_error when the content has no 7 x 7 board or a board never starts.
    BoardInPlay();
    ~BoardInPlay();
    BoardInPlay(const BoardInPlay&) = delete;
    BoardInPlay& operator=(const BoardInPlay&) = delete;

    [[nodiscard]] const BoardChoice& Choice() const { return _choice; }
    [[nodiscard]] std::string Describe() const;

    // Starts the chosen board afresh, with its full time to run, and waits until it runs.
    void Restart();
    // One whole frame of the game: its logic, the draw list and the drawing of what changed.
    void Frame() { _harness->Frames(1); }
    // The same with everything drawn again, as after the window was exposed.
    void WholeFrame();
    // The parts of the screen the last frame drew again, in window pixels (all of it after a whole frame).
    [[nodiscard]] std::vector<SDL_Rect> LastDrawnAreas() const;
    // The drawing alone: the list handed to the game's renderer and drawn whole, with no logic around it.
    void Draw(const engine::DrawList& list);
    // The last frame drawn, as RGB rows top to bottom.
    [[nodiscard]] std::vector<std::uint8_t> CaptureRgb();
    [[nodiscard]] bool IsBoardRunning() const;
    // What the game draws this frame, as the renderer is handed it.
    [[nodiscard]] engine::DrawList CurrentDrawList() const;

private:
    void Start(std::int32_t level, std::int32_t board);

    std::unique_ptr<zelvoria::testing::GameHarness> _harness;
    BoardChoice _choice;
};

} // namespace bench
