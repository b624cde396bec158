/*
 * Copies the high score table into a fixed set of row widgets each time the screen is about to
 * appear, so no scores are held here between visits. Rows past the end of the table are hidden,
 * and a notice takes their place when it is empty. The two buttons leave the screen, back to the
 * main menu or into a new game.
 */
#include "menus/HighScoresMenu.h"

#include "engine/Translation.h"

#include <string>

#include "engine/Text.h"
#include "menus/MenuSounds.h"
#include "menus/NewGame.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.get()) {
        target->text = text;
    }
}

} // namespace

void HighScoresMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    const std::vector<HighScoreLine>& lines = HighScoreTable::GetLines();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        const bool shown = i < lines.size();
        if (engine::GameObject* object = row.row.get()) {
            object->SetActive(shown);
        }
        // This also keeps the index below in range: with 3 lines, rows 0 to 2 are filled as ranks
        // 1 to 3 and the others are only hidden, keeping their old texts.
        if (!shown) {
            continue;
        }
        const HighScoreLine& line = lines[i];
        SetText(row.rank, std::to_string(i + 1));
        SetText(row.score, std::to_string(line.score));
        // A best game from before the table was kept has no level or day to show.
        SetText(row.level, line.level > 0 ? std::to_string(line.level) : "\u2013");
        SetText(row.date, !line.date.empty() ? engine::FormatDate(line.date) : "\u2013");
    }
    if (engine::GameObject* notice = _emptyNotice.get()) {
        notice->SetActive(lines.empty());
    }
}

void HighScoresMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration);
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void HighScoresMenu::OnPlayClicked() {
    PlayClickSound(gameConfiguration);
    StartNewGame(gameConfiguration);
}

} // namespace zelvoria
