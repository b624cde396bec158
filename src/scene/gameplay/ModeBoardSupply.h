#pragma once
// The play modes' boards, made by the board maker on the supply's worker thread: the endless
// ladder or the date's twelve, a board or two ahead of play, each handed to the level screen as two
// pictures, a grid and a countdown. An endless run never shows a board it showed in its last
// kEndlessRecentBoards boards: a made board that would repeat one is dropped and the next rung made.

#include "gameplay/modes/IModeBoards.h"
#include "scene/gameplay/BoardMaker.h"
#include "scene/gameplay/BoardSupply.h"

#include <deque>
#include <memory>
#include <utility>

namespace zelvoria {

inline constexpr std::size_t kEndlessRecentBoards = 500;

class ModeBoardSupply final : public IModeBoards {
public:
    explicit ModeBoardSupply(std::shared_ptr<const BoardMaker> maker) : _maker(std::move(maker)) {}

    void Begin(PlayMode mode, const CalendarDate& date, std::uint64_t seed) override;
    [[nodiscard]] ModeBoard Next() override;
    void End() override;

    // The board Next handed out last, as made: its recipes, grid and measure (for the tests).
    [[nodiscard]] const BoardRecord& LastBoard() const { return _last; }

private:
    void OrderNext();

    std::shared_ptr<const BoardMaker> _maker;
    std::unique_ptr<BoardSupply> _supply;
    PlayMode _mode = PlayMode::Endless;
    CalendarDate _date;
    std::uint64_t _seed = 0;
    int _ordered = 0; // rungs of the ladder ordered so far
    int _handedOut = 0;
    std::deque<std::pair<PictureRecipe, PictureRecipe>> _recent;
    BoardRecord _last;
};

// The maker's painting as a picture the renderer draws.
[[nodiscard]] engine::SpritePtr SpriteOf(const boards::Image& image, const std::string& name);

} // namespace zelvoria
