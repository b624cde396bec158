/*
 * Turns the recorded days of play and the mode standings into the table, bars, plot and lines of
 * the statistics screen. Opening the screen reads both afresh and hands them to Show, which
 * summarizes the days once per grid size and then lets ShowPlot summarize them day by day. Missing
 * values travel as empty optionals, so the text helpers can print a dash and the bars and lines
 * can be hidden instead of showing a zero.
 */
#include "menus/StatisticsMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "menus/MenuSounds.h"
#include "menus/NewGame.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.get()) {
        target->text = text;
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* target = label.get()) {
        target->gameObject()->SetActive(shown);
    }
}

// "2026-12-22" -> "Dec 22".
std::string ShortDay(const std::string& date) {
    static constexpr const char* kMonths[] = {N_("Jan"), N_("Feb"), N_("Mar"), N_("Apr"), N_("May"), N_("Jun"),
                                              N_("Jul"), N_("Aug"), N_("Sep"), N_("Oct"), N_("Nov"), N_("Dec")};
    // Text of any other length is not cut up but shown as it came.
    if (date.size() != 10) {
        return date;
    }
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    // Going through a number drops the leading zero: "2026-03-05" gives month 3 and day 5, shown
    // as "Mar 5" in English.
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    if (month < 1 || month > 12) {
        return date;
    }
    // TRANSLATORS: a day under the plot of the statistics screen, "Dec 22".
    return engine::Fill(engine::Fill(engine::Tr("{month} {day}"), "month", engine::Tr(kMonths[month - 1])), "day",
                        std::to_string(day));
}

} // namespace

std::string SecondsText(std::optional<float> seconds) {
    if (!seconds) {
        return "\u2013";
    }
    // Rounding to whole tenths before splitting lets the carry reach the seconds: 2.96 becomes 30
    // tenths and reads "3.0 s".
    const long tenths = std::lround(*seconds * 10.0f);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

std::string PercentText(std::optional<float> share) {
    if (!share) {
        return "\u2013";
    }
    // 99.6 % is not every answer: only a perfect record reads 100%.
    const float percent = *share * 100.0f;
    const long shown = *share < 1.0f ? std::min(std::lround(percent), 99L) : 100L;
    return std::to_string(shown) + "%";
}

void StatisticsMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    Show(PlayerStatistics::GetDays(), ReadModeStandings());
}

void StatisticsMenu::Show(const std::vector<StatisticsDay>& days, const ModeStandings& standings) {
    // One answer on any day is enough to show the figures in place of the notice. The rows and the
    // plot are filled in either case.
    const bool played = Summarize(days).answers > 0;
    SetShown(_figures, played);
    SetShown(_emptyNotice, !played);

    // The summaries are kept from a first pass because each bar is scaled to the slowest grid,
    // which is known only after all have been seen. Index 0 stands for kSmallestGrid.
    std::array<StatisticsSummary, kGridSizeCount> grids;
    float slowest = 0;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        grids[i] = Summarize(days, static_cast<std::int32_t>(i) + kSmallestGrid);
        slowest = std::max(slowest, grids[i].medianSeconds.value_or(0.0f));
    }
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const GridRow& row = _gridRows[i];
        SetText(row.median, SecondsText(grids[i].medianSeconds));
        SetText(row.accuracy, PercentText(grids[i].Accuracy()));
        if (engine::GameObject* bar = row.bar.get()) {
            const float median = grids[i].medianSeconds.value_or(0.0f);
            bar->SetActive(median > 0 && slowest > 0);
            // Without a find on any grid the slowest time stays 0, and scaling would divide by it.
            if (slowest > 0) {
                engine::RectTransform* rect = bar->transform();
                // The bar grows from its left end, so the grids line up on one edge.
                const float width = std::max(6.0f, _barWidth * median / slowest);
                // With a bar width of 200 and a slowest median of 4 s, a median of 1 s gives a
                // width of 50 and a middle at -100 + 25 = -75, so its left end lies at -100 like
                // the others. The minimum width of 6 keeps very quick grids visible.
                rect->anchoredPosition.x = -_barWidth / 2 + width / 2;
                rect->SetSize({width, rect->RectSize().y});
            }
        }
    }
    ShowPlot(days);

    SetShown(_dailyStreak, standings.dailyStreak.has_value());
    if (standings.dailyStreak) {
        const std::int32_t streak = *standings.dailyStreak;
        SetText(_dailyStreak,
                engine::Fill(engine::TrPlural("Daily streak: {count} day", "Daily streak: {count} days", streak),
                             "count", engine::FormatCount(streak)));
    }
    SetShown(_bestEndlessRun, standings.bestEndlessRun.has_value());
    if (standings.bestEndlessRun) {
        const EndlessRunBest& best = *standings.bestEndlessRun;
        SetText(_bestEndlessRun,
                engine::Fill(engine::Fill(engine::TrPlural("Best endless run: {count} board, {score}",
                                                           "Best endless run: {count} boards, {score}", best.boards),
                                          "count", engine::FormatCount(best.boards)),
                             "score", engine::FormatCount(best.score)));
    }
}

void StatisticsMenu::ShowPlot(const std::vector<StatisticsDay>& days) {
    // The last days of play with a find in them, oldest first.
    std::vector<std::pair<std::string, float>> points;
    // Walking back from the newest day makes the limit drop the oldest ones. A day without a
    // median takes up none of the kPlottedDays places.
    for (auto day = days.rbegin(); day != days.rend() && points.size() < kPlottedDays; ++day) {
        if (const std::optional<float> median = Summarize({*day}).medianSeconds) {
            points.emplace_back(day->date, *median);
        }
    }
    std::reverse(points.begin(), points.end());
    // The scale ends on a whole second: medians of 2.3 and 4.1 give a top of 5. Starting at 1
    // keeps the division by it below valid even with no points.
    float top = 1;
    for (const auto& point : points) {
        top = std::max(top, std::ceil(point.second));
    }
    SetText(_plotTop, std::to_string(static_cast<int>(top)) + " s");
    SetText(_plotFirstDay, points.empty() ? "" : ShortDay(points.front().first));
    // A single day is named once, under the first label, not at both ends.
    SetText(_plotLastDay, points.size() < 2 ? "" : ShortDay(points.back().first));

    engine::GameObject* area = _plotArea.get();
    const engine::Vector2 size = area != nullptr ? area->transform()->RectSize() : engine::Vector2{0, 0};
    std::vector<engine::Vector3> line;
    for (std::size_t i = 0; i < _plotDots.size(); ++i) {
        engine::GameObject* dot = _plotDots[i].get();
        if (dot == nullptr) {
            continue;
        }
        // Dots past the last point are switched off, as an earlier showing may have left them on.
        dot->SetActive(i < points.size());
        if (i >= points.size()) {
            continue;
        }
        // One day alone stands in the middle; more spread over the width, the latest on the right.
        const float x = points.size() == 1
                            ? 0.0f
                            : -size.x / 2 + size.x * static_cast<float>(i) / static_cast<float>(points.size() - 1);
        // Both axes are measured from the middle of the area. In an area 200 wide and 100 high,
        // three days stand at x -100, 0 and 100, and a median of 2.5 under a top of 5 lies at y
        // -50 + 50 = 0.
        const float y = -size.y / 2 + size.y * points[i].second / top;
        dot->transform()->anchoredPosition = {x, y};
        line.emplace_back(x, y, 0.0f);
    }
    if (engine::LineRenderer* renderer = _plotLine.get()) {
        // Also called with an empty list, so a line from an earlier showing does not stay.
        renderer->SetPositions(std::move(line));
    }
}

void StatisticsMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration.get());
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

void StatisticsMenu::OnPlayClicked() {
    PlayClickSound(gameConfiguration.get());
    StartNewGame(gameConfiguration.get());
}

} // namespace zelvoria
