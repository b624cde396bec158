/*
 * Keeps a play mode's queue of boards filled and turns each made board into the pictures, grid and
 * countdown that are played. Begin has to come before Next: it clears what the last run left and
 * places the first orders. OrderNext derives each order's seed and ask from the running count, and
 * Next takes a made board, topping the queue up in an endless run.
 */
#include "scene/gameplay/ModeBoardSupply.h"

#include "engine/Log.h"
#include "scene/gameplay/DailyChallenge.h"
#include "scene/gameplay/EndlessSchedule.h"

#include <algorithm>
#include <exception>

namespace zelvoria {

namespace {

// Boards made ahead of the one in play: the next is ready when it is needed, and a board dropped
// as a repeat still leaves one behind it.
constexpr int kBoardsAhead = 2;

} // namespace

engine::SpritePtr SpriteOf(const boards::Image& image, const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = image.Width();
    sprite->height = image.Height();
    sprite->rgba = image.StraightBytes();
    sprite->id = engine::Sprite::NextId();
    return sprite;
}

void ModeBoardSupply::Begin(PlayMode mode, const CalendarDate& date, std::uint64_t seed) {
    End();
    _mode = mode;
    _date = date;
    _seed = seed;
    _supply = std::make_unique<BoardSupply>(_maker);
    // A day's boards are all ordered at once; an endless run starts with the board in play and the
    // two ahead of it, three in all.
    const int first = mode == PlayMode::Daily ? kDailyBoardCount : kBoardsAhead + 1;
    for (int i = 0; i < first; ++i) {
        OrderNext();
    }
}

void ModeBoardSupply::OrderNext() {
    if (_mode == PlayMode::Daily) {
        if (_ordered < kDailyBoardCount) {
            _supply->Order(DailyBoardSeed(_date, _ordered), DailyBoardAsk(_ordered));
            ++_ordered;
        }
        return;
    }
    _supply->Order(EndlessBoardSeed(_seed, _ordered), EndlessBoardAsk(_ordered));
    ++_ordered;
}

ModeBoard ModeBoardSupply::Next() {
    if (_supply == nullptr || _supply->Outstanding() == 0) {
        engine::Log::Error("A board of a play mode was asked for with none ordered");
        return {};
    }
    try {
        while (true) {
            MadeBoard made = _supply->TakeWaiting();
            if (_mode == PlayMode::Endless) {
                // Ordered before the repeat check, so a dropped board already has its replacement
                // on the way: with three outstanding, taking one and ordering one leaves three for
                // the loop to go on with.
                OrderNext();
                const std::pair<PictureRecipe, PictureRecipe> pictures{made.board.sameRecipe, made.board.oddRecipe};
                if (std::find(_recent.begin(), _recent.end(), pictures) != _recent.end()) {
                    continue;
                }
                _recent.push_back(pictures);
                if (_recent.size() > kEndlessRecentBoards) {
                    _recent.pop_front();
                }
            }
            // Counts boards handed out, not ordered, so a dropped repeat does not move the
            // countdown on a step.
            const int index = _handedOut++;
            _last = made.board;
            ModeBoard board;
            board.same = SpriteOf(made.same, "mode_same");
            board.odd = SpriteOf(made.odd, "mode_odd");
            board.gridSize = made.board.gridSize;
            board.seconds = _mode == PlayMode::Daily ? DailyBoardSeconds(index) : EndlessBoardSeconds(index);
            return board;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("A board of a play mode could not be made: ") + error.what());
        return {};
    }
}

void ModeBoardSupply::End() {
    _supply.reset();
    _ordered = 0;
    _handedOut = 0;
    _recent.clear();
}

} // namespace zelvoria
