/*
 * Builds the high scores screen: a card with a header and a fixed set of rows, a notice for an
 * empty table, and the Back and Play buttons. The builder creates the row objects and stores their
 * labels in the controller's _rows, so the controller can fill them without searching the scene.
 * Header and rows go through the same Cell function and Column constants, which keeps the headings
 * lined up with the figures.
 */
#include <string>

#include "engine/Translation.h"

#include "menus/HighScoresMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {

// Columns of the table, as offsets from the card's middle and widths.
struct Column {
    // The middle of the column, so kRank covers -225 to -175 and kScore -145 to 5. Keep the spans
    // apart and within the row's 240 either side.
    float x;
    float width;
    engine::TextAnchor alignment;
};
constexpr Column kRank{-200, 50, engine::TextAnchor::MiddleRight};
constexpr Column kScore{-70, 150, engine::TextAnchor::MiddleRight};
constexpr Column kLevel{50, 70, engine::TextAnchor::MiddleCenter};
constexpr Column kDate{160, 140, engine::TextAnchor::MiddleCenter};
constexpr float kRowHeight = 46;

// Makes one label in a column's place. Wrapping is off, so a long value stays on one line instead
// of running into the next row.
engine::Text* Cell(engine::GameObject* row, const std::string& name, const std::string& text, const Column& column,
                   float fontSize, bool bold, bool muted) {
    engine::Text* label = ui::InkLabel(row, name, text, fontSize, {0.5f, 0.5f}, {column.x, 0},
                                       {column.width, kRowHeight - 6}, bold, muted);
    label->alignment = column.alignment;
    label->wrap = false;
    return label;
}

} // namespace

GameCanvasController* BuildHighScoresMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "HighScoresMenu");
    auto* controller = parts.screen->AddComponent<HighScoresMenu>();
    controller->canvasType = GameCanvasType::HighScoresMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    ui::ScreenTitle(parts.screen, "High Scores", 0.9f, 56);
    engine::GameObject* card = ui::Card(parts.screen, "Table", {0.5f, 0.5f}, {0, 20}, {500, 580});
    engine::GameObject* header = ui::Box(card, "Header", {0.5f, 1}, {0, -36}, {480, kRowHeight});
    Cell(header, "TextRank", "#", kRank, 20, true, true);
    Cell(header, "TextScore", N_("Score"), kScore, 20, true, true);
    Cell(header, "TextLevel", N_("Level"), kLevel, 20, true, true);
    Cell(header, "TextDate", N_("Date"), kDate, 20, true, true);
    // The controller's _rows sets how many rows are built. Row 1 is centred at -36 - 46 = -82 and
    // row 2 at -128; the card's height of 580 has room for eleven.
    for (std::size_t i = 0; i < controller->_rows.size(); ++i) {
        const std::string name = "Row" + std::to_string(i + 1);
        engine::GameObject* row =
            ui::Box(card, name, {0.5f, 1}, {0, -36 - kRowHeight * static_cast<float>(i + 1)}, {480, kRowHeight});
        HighScoresMenu::Row& cells = controller->_rows[i];
        cells.row = row;
        cells.rank = Cell(row, "TextRank", std::to_string(i + 1), kRank, 22, true, false);
        cells.score = Cell(row, "TextScore", "0", kScore, 22, true, false);
        cells.level = Cell(row, "TextLevel", "", kLevel, 22, false, false);
        cells.date = Cell(row, "TextDate", "", kDate, 20, false, false);
        // Rows start hidden, so the placeholder "0" is not seen before a row is activated.
        row->SetActive(false);
    }
    engine::Text* empty =
        ui::InkLabel(card, "TextNoGames", "No games played yet", 24, {0.5f, 0.5f}, {0, 0}, {440, 80}, false, true);
    // Left active here, unlike the rows, and handed to the controller.
    controller->_emptyNotice = empty->gameObject();

    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    // Two buttons 220 wide at -120 and 120 leave a gap of 20 between them.
    engine::Button* backButton =
        ui::PillButton(parts.screen, "ButtonBack", "Back", {0.5f, 0.1f}, {-120, 0}, {220, 80}, back);
    ui::PillStyle play;
    play.background = ui::palette::kAccent;
    play.icon = MenuIcon::Play;
    ui::OnClick(ui::PillButton(parts.screen, "ButtonPlay", "Play", {0.5f, 0.1f}, {120, 0}, {220, 80}, play), controller,
                &HighScoresMenu::OnPlayClicked);
    ui::OnClick(backButton, controller, &HighScoresMenu::OnCancelClicked);
    // The layout tour reads the closing button from here, so it must be Back and not Play.
    controller->closingButton = backButton->gameObject();
    return controller;
}

} // namespace zelvoria
