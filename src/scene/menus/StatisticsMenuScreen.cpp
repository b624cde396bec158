/*
 * Builds the statistics screen: a card holding a table with one row per grid size, a plot of
 * median times below it and two summary lines at the bottom. The StatisticsMenu component is
 * attached first, and the labels, bars, dots and line that change with the player's results are
 * then stored in it as they are built. No results are read here, so the median and accuracy cells
 * start as dashes, while the bars, dots, notice and summary lines start inactive.
 */
#include <string>

#include "engine/LineRenderer.h"
#include "engine/Translation.h"
#include "menus/StatisticsMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "shell/GameConfiguration.h"

namespace zelvoria {

namespace {

// Columns of the grid table, as offsets from the card's middle and widths.
struct Column {
    float x;
    float width;
    engine::TextAnchor alignment;
};
// Offsets are to a column's centre, so in a row 480 wide, from -240 to 240, the grid name takes
// -240 to -160, the bars -140 to 40, the median 45 to 135 and the accuracy 136 to 240. Widening
// one column means moving its neighbours.
constexpr Column kGrid{-200, 80, engine::TextAnchor::MiddleLeft};
constexpr Column kMedian{90, 90, engine::TextAnchor::MiddleRight};
constexpr Column kAccuracy{188, 104, engine::TextAnchor::MiddleRight};
// The bars lie between the grid's name and its seconds.
constexpr float kBarsX = -50;
constexpr float kBarsWidth = 180;
constexpr float kRowHeight = 38;
constexpr float kTableTop = -30;

// The plot, below the table: its area beside the seconds of its top and bottom.
constexpr engine::Vector2 kPlotSize{370, 120};
constexpr float kPlotX = 35;
constexpr float kPlotY = -418;

// Drawn on the light and the dark card alike, at 3:1 or more against both.
constexpr engine::Color kLineColour = ui::palette::kCalm;
constexpr engine::Color kBarColour = ui::palette::kAccent;

// The label is centred on the column's offset and the alignment then moves the text inside that
// width, so cells sharing a Column line up down the table. Wrapping is off to keep a long text on
// its single row.
engine::Text* Cell(engine::GameObject* row, const std::string& name, const std::string& text, const Column& column,
                   float fontSize, bool bold, bool muted) {
    engine::Text* label = ui::InkLabel(row, name, text, fontSize, {0.5f, 0.5f}, {column.x, 0},
                                       {column.width, kRowHeight - 4}, bold, muted);
    label->alignment = column.alignment;
    label->wrap = false;
    return label;
}

// Offsets count from the top middle of the parent, the same origin as kPlotX and kPlotY, so the
// notes can be placed by arithmetic on the plot's own numbers. The text starts empty.
engine::Text* Note(engine::GameObject* parent, const std::string& name, engine::Vector2 offset, float width,
                   engine::TextAnchor alignment) {
    engine::Text* label = ui::InkLabel(parent, name, "", 17, {0.5f, 1}, offset, {width, 26}, false, true);
    label->alignment = alignment;
    label->wrap = false;
    return label;
}

} // namespace

GameCanvasController* BuildStatisticsMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "StatisticsMenu");
    auto* controller = parts.screen->AddComponent<StatisticsMenu>();
    controller->canvasType = GameCanvasType::StatisticsMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;
    controller->_barWidth = kBarsWidth;

    ui::ScreenTitle(parts.screen, "Statistics", 0.9f, 56);
    engine::GameObject* card = ui::Card(parts.screen, "Card", {0.5f, 0.5f}, {0, 14}, {500, 640});
    engine::GameObject* figures = ui::Stretch(card, "Figures");
    controller->_figures = figures;

    engine::GameObject* header = ui::Box(figures, "Header", {0.5f, 1}, {0, kTableTop}, {480, kRowHeight});
    Cell(header, "TextGrid", N_("Grid"), kGrid, 18, true, true);
    // A wider column than kMedian, as the heading is longer than the figures. Centre 10 and width
    // 250 put its right edge at 135, exactly where kMedian ends (90 + 45), so heading and figures
    // stay flush.
    Cell(header, "TextMedian", N_("Median time to find"), {10, 250, engine::TextAnchor::MiddleRight}, 18, true, true);
    Cell(header, "TextAccuracy", N_("Accuracy"), kAccuracy, 18, true, true);
    for (std::size_t i = 0; i < controller->_gridRows.size(); ++i) {
        // Index 0 stands for a side of kSmallestGrid, so whoever fills _gridRows must use the same
        // shift between index and grid size.
        const std::string side = std::to_string(static_cast<std::int32_t>(i) + kSmallestGrid);
        // Rows follow the header downwards: the first is centred at -68 and the sixth at -258,
        // ending at -277. The plot title begins at -286, so a seventh row would run into it.
        engine::GameObject* row = ui::Box(figures, "Grid" + side + "x" + side, {0.5f, 1},
                                          {0, kTableTop - kRowHeight * static_cast<float>(i + 1)}, {480, kRowHeight});
        Cell(row, "TextGrid", side + " \u00d7 " + side, kGrid, 22, true, false);
        engine::GameObject* lane = ui::Box(row, "Bars", {0.5f, 0.5f}, {kBarsX, 0}, {kBarsWidth, 18});
        // Built at the lane's full width, the same kBarsWidth that the controller received as
        // _barWidth, so the two must change together.
        engine::GameObject* bar = ui::Box(lane, "Bar", {0.5f, 0.5f}, {0, 0}, {kBarsWidth, 18});
        ui::RoundedFill(bar, {kBarsWidth, 18}, 9, kBarColour);
        bar->SetActive(false);
        StatisticsMenu::GridRow& cells = controller->_gridRows[i];
        cells.bar = bar;
        cells.median = Cell(row, "TextMedian", "\u2013", kMedian, 22, false, false);
        cells.accuracy = Cell(row, "TextAccuracy", "\u2013", kAccuracy, 22, false, false);
    }

    ui::InkLabel(figures, "TextPlotTitle", "Median time to find, last 30 days of play", 18, {0.5f, 1}, {0, -300},
                 {470, 28}, true, true)
        ->wrap = false;
    engine::GameObject* plot = ui::Box(figures, "Plot", {0.5f, 1}, {kPlotX, kPlotY}, kPlotSize);
    // Two units high and centred one below the plot's bottom edge, the axis touches the plot
    // without covering it. The extra 12 units let it stick out 6 on either side.
    engine::GameObject* axis = ui::Box(plot, "Axis", {0.5f, 0}, {0, -1}, {kPlotSize.x + 12, 2});
    ui::Fill(axis, ui::theme::kMutedLight);
    ui::FollowColourScheme(axis, ui::theme::kMutedLight, ui::theme::kMutedDark);
    // The line's box has the same centre and size as the plot, and so the same coordinates as the
    // dots. It is created before them, which keeps the dots drawn on top.
    engine::GameObject* lineObject = ui::Box(plot, "Line", {0.5f, 0.5f}, {0, 0}, kPlotSize);
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->startColor = kLineColour;
    line->endColor = kLineColour;
    line->startWidth = 3;
    line->endWidth = 3;
    controller->_plotArea = plot;
    controller->_plotLine = line;
    for (std::size_t i = 0; i < controller->_plotDots.size(); ++i) {
        engine::GameObject* dot = ui::Box(plot, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {10, 10});
        ui::RoundedFill(dot, {10, 10}, 5, kLineColour);
        dot->SetActive(false);
        controller->_plotDots[i] = dot;
    }
    // The plot's left edge: 35 - 185 = -150. The notes for seconds are centred at -186 and 60
    // wide, so they end at -156, six units before the plot; the day notes start at -150 and end at
    // 220, flush with its two sides.
    const float plotLeft = kPlotX - kPlotSize.x / 2;
    controller->_plotTop =
        Note(figures, "TextPlotTop", {plotLeft - 36, kPlotY + kPlotSize.y / 2}, 60, engine::TextAnchor::MiddleRight);
    Note(figures, "TextPlotBottom", {plotLeft - 36, kPlotY - kPlotSize.y / 2}, 60, engine::TextAnchor::MiddleRight)
        ->text = "0 s";
    controller->_plotFirstDay = Note(figures, "TextPlotFirstDay", {plotLeft + 60, kPlotY - kPlotSize.y / 2 - 24}, 120,
                                     engine::TextAnchor::MiddleLeft);
    controller->_plotLastDay =
        Note(figures, "TextPlotLastDay", {plotLeft + kPlotSize.x - 60, kPlotY - kPlotSize.y / 2 - 24}, 120,
             engine::TextAnchor::MiddleRight);

    // A child of the card and not of the figures, so it can be shown while _figures is switched
    // off. The same holds for the two summary lines below.
    engine::Text* empty =
        ui::InkLabel(card, "TextNoGames", "No games yet. Play a few boards and your times will appear here.", 24,
                     {0.5f, 0.5f}, {0, 70}, {400, 110}, false, true);
    controller->_emptyNotice = empty->gameObject();
    empty->gameObject()->SetActive(false);

    engine::Text* streak = ui::InkLabel(card, "TextDailyStreak", "", 20, {0.5f, 0}, {0, 84}, {490, 34}, true, false);
    streak->wrap = false;
    streak->gameObject()->SetActive(false);
    controller->_dailyStreak = streak;
    engine::Text* endless =
        ui::InkLabel(card, "TextBestEndlessRun", "", 20, {0.5f, 0}, {0, 42}, {490, 34}, true, false);
    endless->wrap = false;
    endless->gameObject()->SetActive(false);
    controller->_bestEndlessRun = endless;

    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton =
        ui::PillButton(parts.screen, "ButtonBack", "Back", {0.5f, 0.1f}, {-120, 0}, {220, 80}, back);
    ui::PillStyle play;
    play.background = ui::palette::kAccent;
    play.icon = MenuIcon::Play;
    ui::OnClick(ui::PillButton(parts.screen, "ButtonPlay", "Play", {0.5f, 0.1f}, {120, 0}, {220, 80}, play), controller,
                &StatisticsMenu::OnPlayClicked);
    ui::OnClick(backButton, controller, &StatisticsMenu::OnCancelClicked);
    // Back is created before Play but connected after it; closingButton needs the object that
    // carries the button, not the Button component itself.
    controller->closingButton = backButton->gameObject();
    return controller;
}

} // namespace zelvoria
