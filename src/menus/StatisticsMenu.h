#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "data/ModeStandings.h"
#include "data/PlayerStatistics.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Ref.h"
#include "shell/GameCanvasController.h"

namespace engine {
class Text;
}

namespace zelvoria {

// The player's own statistics, from the main menu: per grid size the median time to find the odd
// tile (a bar and the seconds) and the share of right answers, a line of the median find time of
// each of the last days of play, the daily streak and the best endless run.
class StatisticsMenu : public GameCanvasController {
public:
    static constexpr std::size_t kPlottedDays = 30;

    struct GridRow {
        engine::Ref<engine::GameObject> bar;
        engine::Ref<engine::Text> median;
        engine::Ref<engine::Text> accuracy;
    };
    std::array<GridRow, kGridSizeCount> _gridRows;
    // The longest bar, for the slowest grid.
    float _barWidth = 200;
    // The table and the plot, shown once a board has been answered.
    engine::Ref<engine::GameObject> _figures;
    // Shown instead while none has.
    engine::Ref<engine::GameObject> _emptyNotice;
    // The plot: its area (points in its own units from its middle), the line through the days and
    // a dot on each, the seconds at its top and the first and last day under it.
    engine::Ref<engine::GameObject> _plotArea;
    engine::Ref<engine::LineRenderer> _plotLine;
    std::array<engine::Ref<engine::GameObject>, kPlottedDays> _plotDots;
    engine::Ref<engine::Text> _plotTop;
    engine::Ref<engine::Text> _plotFirstDay;
    engine::Ref<engine::Text> _plotLastDay;
    engine::Ref<engine::Text> _dailyStreak;
    engine::Ref<engine::Text> _bestEndlessRun;

    // Fills the screen from the statistics and the play modes as they are now.
    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnCancelClicked(); }
    // Back to the main menu, as it was (its music goes on).
    void OnCancelClicked();
    // A new game at the saved level, as the main menu's Play starts it.
    void OnPlayClicked();

    // Shows these days of play (oldest first) and standings.
    void Show(const std::vector<StatisticsDay>& days, const ModeStandings& standings);

private:
    void ShowPlot(const std::vector<StatisticsDay>& days);
};

// "2.3 s"; "–" for none.
[[nodiscard]] std::string SecondsText(std::optional<float> seconds);
// "92%"; "–" for none.
[[nodiscard]] std::string PercentText(std::optional<float> share);

} // namespace zelvoria
