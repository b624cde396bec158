#pragma once

#include <array>

#include "data/HighScoreTable.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "shell/GameCanvasController.h"

namespace engine {
class Text;
}

namespace zelvoria {

// The ten best games: rank, score, level reached and day, best first, from the main menu.
class HighScoresMenu : public GameCanvasController {
public:
    struct Row {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> rank;
        engine::Ref<engine::Text> score;
        engine::Ref<engine::Text> level;
        engine::Ref<engine::Text> date;
    };
    std::array<Row, HighScoreTable::kLineCount> _rows;
    // Shown instead of the rows while no game has scored.
    engine::Ref<engine::GameObject> _emptyNotice;

    // Fills the rows from the table as it is now.
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnCancelClicked(); }
    // Back to the main menu, as it was (its music goes on).
    void OnCancelClicked();
    // A new game at the saved level, as the main menu's Play starts it.
    void OnPlayClicked();
};

} // namespace zelvoria
