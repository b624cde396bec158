/*
 * Runs the screen of play modes: endless, daily and relaxed. Refresh fills the captions and notes
 * from the stored progress, and activation adds the outcome of a finished run held by the level
 * screen. A start goes through LevelScreen: BeginModeRun sets the run up first, then StartRun
 * switches to the level canvas if a run is really there. The daily date comes from DailyDate both
 * for the captions and for the run, so the two agree on the day.
 */
#include "menus/ModesMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DailyResult.h"
#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "gameplay/ShortV2GameController.h"
#include "menus/MenuSounds.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.get()) {
        target->text = text;
    }
}

// "11/12 in 1:23" in the player's language; the shared result line keeps its own English one.
std::string ShownDailyScore(const DailyRun& run) {
    // A board counts as correct with any mark other than Missed, so twelve marks with one Missed
    // give 11/12.
    const auto correct =
        std::count_if(run.marks.begin(), run.marks.end(), [](DailyMark mark) { return mark != DailyMark::Missed; });
    // Rounded to whole seconds before the split into minutes, so 59.7 becomes 60 and shows as
    // 1:00, not 0:60. A negative time shows as 0:00.
    const auto seconds = static_cast<long>(std::lround(std::max(0.0, run.totalSeconds)));
    // Pads the seconds to two digits: 65 seconds give 1:05.
    const std::string tens = seconds % 60 < 10 ? "0" : "";
    return engine::Fill(
        engine::Fill(engine::Fill(engine::Tr("{correct}/{boards} in {time}"), "correct", std::to_string(correct)),
                     "boards", std::to_string(run.marks.size())),
        "time", std::to_string(seconds / 60) + ":" + tens + std::to_string(seconds % 60));
}

// "12 boards, 340 points", both counted by the language's plural forms.
std::string BoardsAndPoints(int boards, int points) {
    // One plural lookup takes one number, so boards and points are each worded on their own and
    // then put into the outer phrase. One board and 340 points give "1 board, 340 points".
    return engine::Fill(engine::Fill(engine::Tr("{boards}, {points}"), "boards",
                                     engine::Fill(engine::TrPlural("{count} board", "{count} boards", boards), "count",
                                                  engine::FormatCount(boards))),
                        "points",
                        engine::Fill(engine::TrPlural("{count} point", "{count} points", points), "count",
                                     engine::FormatCount(points)));
}

// Joins two draws into one seed. The shift binds tighter than the ^, and the second draw fits in
// the 20 bits the shift leaves empty, so the two never overlap: draws of 1 and 2 give 0x100002.
std::uint64_t NewRunSeed() {
    // From the shared generator, so that a run of the bot with --seed plays the same ladder.
    return static_cast<std::uint64_t>(engine::Random::Range(0, 0x7FFFFFFF)) << 20 ^
           static_cast<std::uint64_t>(engine::Random::Range(0, 0xFFFFF));
}

} // namespace

// The result is null without a manager, and also when the canvas found is not a
// ShortV2GameController, so callers have to check it.
ShortV2GameController* LevelScreen() {
    GameManager* manager = GameManager::GetInstance();
    return manager != nullptr ? dynamic_cast<ShortV2GameController*>(manager->GetCanvas(GameCanvasType::GameUI))
                              : nullptr;
}

// With the limit at 10, a last unlocked index of 9 keeps the run closed and 10 opens it.
bool ModesMenu::IsEndlessOpen() { return GameDataManager::GetLastUnlockedLevelIndex() >= kEndlessAfterLevel; }

CalendarDate ModesMenu::DailyDate() const {
    if (dailyDate) {
        return *dailyDate;
    }
    // The player's own calendar day: the same boards wherever it is that date.
    const std::optional<CalendarDate> today = CalendarDate::Parse(GameDataManager::Now().ToText().substr(0, 10));
    // A clock text whose first ten characters do not parse as a date gives a default CalendarDate
    // instead of an error.
    return today.value_or(CalendarDate{});
}

void ModesMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    Refresh();
    const ShortV2GameController* level = LevelScreen();
    // Points at the level screen's own optional to avoid a copy. There are two ways to have no
    // outcome: no level screen, or no finished run.
    const std::optional<ModeRun>* finished = level != nullptr ? &level->GetFinishedModeRun() : nullptr;
    std::string outcome;
    if (finished != nullptr && finished->has_value()) {
        const ModeRun& run = **finished;
        if (run.Mode() == PlayMode::Endless) {
            outcome = engine::Fill(engine::Tr("Run over: {result}"), "result",
                                   BoardsAndPoints(run.BoardsFound(), run.Score()));
        } else {
            // A daily run that is not counted is named as practice, so its score is not taken for
            // the day's result.
            outcome = engine::Fill(run.IsCounted() ? engine::Tr("Daily challenge: {score}")
                                                   : engine::Tr("Practice, not counted: {score}"),
                                   "score", ShownDailyScore(run.Daily()));
        }
    }
    SetText(_outcome, outcome);
    if (engine::Text* text = _outcome.get()) {
        // The whole object is switched off when there is nothing to tell, and on again when there
        // is.
        text->gameObject()->SetActive(!outcome.empty());
    }
}

// Rereads the stored state on each call, so it has to run again after a setting changes, as
// OnRelaxedClicked does.
void ModesMenu::Refresh() {
    const bool open = IsEndlessOpen();
    if (engine::Button* button = _endlessButton.get()) {
        button->interactable = open;
    }
    if (engine::Image* face = _endlessFace.get()) {
        face->color = open ? _endlessOpenColour : _endlessClosedColour;
    }
    SetText(_endlessCaption, open ? N_("Endless")
                                  : engine::Fill(engine::Tr("Endless after level {level}"), "level",
                                                 std::to_string(kEndlessAfterLevel)));
    const EndlessTally best = PlayModesData::GetBestEndlessRun();
    // A best run of zero boards and zero points counts as no run yet, and the note describes the
    // mode instead.
    SetText(_endlessNote, best.boards > 0 || best.score > 0 ? engine::Fill(engine::Tr("Best run: {result}"), "result",
                                                                           BoardsAndPoints(best.boards, best.score))
                                                            : N_("Three lives, no end, ever harder"));
    const CalendarDate today = DailyDate();
    const bool played = PlayModesData::IsDailyAttemptCounted(today);
    SetText(_dailyCaption, played ? N_("Daily Practice") : N_("Daily Challenge"));
    const int streak = PlayModesData::GetDailyStreak();
    std::string note = N_("Twelve boards, the same for everyone today");
    // GetDailyResult takes no date, so the stored result may belong to an earlier day; `played`
    // ties it to this one. The plural form follows the streak, not the score.
    if (const std::optional<DailyRun> result = PlayModesData::GetDailyResult(); result && played) {
        note = engine::Fill(engine::Fill(engine::TrPlural("Today {score} \u00b7 streak {count} day",
                                                          "Today {score} \u00b7 streak {count} days", streak),
                                         "score", ShownDailyScore(*result)),
                            "count", std::to_string(streak));
    }
    SetText(_dailyNote, note);
    SetText(_relaxedCaption, PlayModesData::IsRelaxed() ? N_("Relaxed Mode On") : N_("Relaxed Mode Off"));
    if (engine::GameObject* share = _shareButton.get()) {
        // Depends on the stored result alone, not on `played`, which matches what
        // DailyShareContent is able to share.
        share->SetActive(PlayModesData::GetDailyResult().has_value());
    }
}

void ModesMenu::StartRun(ShortV2GameController& level) {
    // BeginModeRun may have left no run open; the player then stays on the current screen.
    if (!level.GetModeRun()) {
        return;
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

// Does not ask IsEndlessOpen, so a caller has to know that the run is open. OnEndlessClicked
// checks it first.
void ModesMenu::StartEndlessRun(const GameConfiguration* configuration) {
    PlayClickSound(configuration);
    if (ShortV2GameController* level = LevelScreen()) {
        level->BeginModeRun(PlayMode::Endless, CalendarDate{}, NewRunSeed());
        StartRun(*level);
    }
}

void ModesMenu::OnEndlessClicked() {
    // Checked before the sound, so a press on the closed button is silent.
    if (!IsEndlessOpen()) {
        return;
    }
    StartEndlessRun(gameConfiguration.get());
}

void ModesMenu::OnDailyClicked() {
    PlayClickSound(gameConfiguration.get());
    if (ShortV2GameController* level = LevelScreen()) {
        // The date picks the boards here, so the seed is a plain 0; the endless run does the
        // reverse, with an empty date and a fresh seed.
        level->BeginModeRun(PlayMode::Daily, DailyDate(), 0);
        StartRun(*level);
    }
}

void ModesMenu::OnRelaxedClicked() {
    PlayClickSound(gameConfiguration.get());
    PlayModesData::SetRelaxed(!PlayModesData::IsRelaxed());
    // Comes after the new value is stored, because the caption is read back from there.
    Refresh();
}

std::optional<platform::ShareContent> ModesMenu::DailyShareContent() const {
    const std::optional<DailyRun> result = PlayModesData::GetDailyResult();
    if (!result) {
        return std::nullopt;
    }
    platform::ShareContent content;
    const GameConfiguration* configuration = gameConfiguration.get();
    content.subject = "Zelvoria daily challenge";
    // The sheet puts the link on a line of its own after the text.
    content.text = DailyResultLine(*result, "");
    content.url = configuration != nullptr ? configuration->shareLevelUrl : "";
    return content;
}

void ModesMenu::OnShareClicked() {
    PlayClickSound(gameConfiguration.get());
    const std::optional<platform::ShareContent> content = DailyShareContent();
    GameManager* manager = GameManager::GetInstance();
    platform::IShareSheet* sheet = manager != nullptr ? manager->services.shareSheet : nullptr;
    if (!content || sheet == nullptr) {
        engine::Log::Warning("There is no daily result or no share sheet to share it with");
        return;
    }
    // The callback only logs and captures nothing of this screen, so it does not matter if the
    // screen is gone when the answer comes.
    sheet->Share(*content, [](platform::ShareResult result, const std::string& shareTarget) {
        engine::Log::Info("Share result: " + std::string(platform::ShareResultName(result)) +
                          ", selected app: " + shareTarget);
    });
}

void ModesMenu::OnCancelClicked() {
    PlayBackSound(gameConfiguration.get());
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::MainMenu, false);
    }
}

} // namespace zelvoria
