#include "menus/ModesMenu.h"

#include <string>

#include "data/DailyResult.h"
#include "data/GameDataManager.h"
#include "data/PlayModesData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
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

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::uint64_t NewRunSeed() {
    // From the shared generator, so that a run of the bot with --seed plays the same ladder.
    return static_cast<std::uint64_t>(engine::Random::Range(0, 0x7FFFFFFF)) << 20 ^
           static_cast<std::uint64_t>(engine::Random::Range(0, 0xFFFFF));
}

} // namespace

ShortV2GameController* LevelScreen() {
    GameManager* manager = GameManager::GetInstance();
    return manager != nullptr ? dynamic_cast<ShortV2GameController*>(manager->GetCanvas(GameCanvasType::GameUI))
                              : nullptr;
}

bool ModesMenu::IsEndlessOpen() { return GameDataManager::GetLastUnlockedLevelIndex() >= kEndlessAfterLevel; }

CalendarDate ModesMenu::DailyDate() const {
    if (dailyDate) {
        return *dailyDate;
    }
    // The player's own calendar day: the same boards wherever it is that date.
    const std::optional<CalendarDate> today = CalendarDate::Parse(GameDataManager::Now().ToText().substr(0, 10));
    return today.value_or(CalendarDate{});
}

void ModesMenu::OnBeforeActivateCanvas() {
    AdjustBGColor();
    Refresh();
    const ShortV2GameController* level = LevelScreen();
    const std::optional<ModeRun>* finished = level != nullptr ? &level->GetFinishedModeRun() : nullptr;
    std::string outcome;
    if (finished != nullptr && finished->has_value()) {
        const ModeRun& run = **finished;
        if (run.Mode() == PlayMode::Endless) {
            outcome = "Run over: " + Plural(run.BoardsFound(), "board", "boards") + ", " +
                      Plural(run.Score(), "point", "points");
        } else {
            outcome = (run.IsCounted() ? "Daily challenge: " : "Practice, not counted: ") + DailyScore(run.Daily());
        }
    }
    SetText(_outcome, outcome);
    if (engine::Text* text = _outcome.get()) {
        text->gameObject()->SetActive(!outcome.empty());
    }
}

void ModesMenu::Refresh() {
    const bool open = IsEndlessOpen();
    if (engine::Button* button = _endlessButton.get()) {
        button->interactable = open;
    }
    if (engine::Image* face = _endlessFace.get()) {
        face->color = open ? _endlessOpenColour : _endlessClosedColour;
    }
    SetText(_endlessCaption, open ? "Endless" : "Endless after level " + std::to_string(kEndlessAfterLevel));
    const EndlessTally best = PlayModesData::GetBestEndlessRun();
    SetText(_endlessNote, best.boards > 0 || best.score > 0 ? "Best run: " + Plural(best.boards, "board", "boards") +
                                                                  ", " + Plural(best.score, "point", "points")
                                                            : "Three lives, no end, ever harder");
    const CalendarDate today = DailyDate();
    const bool played = PlayModesData::IsDailyAttemptCounted(today);
    SetText(_dailyCaption, played ? "Daily Practice" : "Daily Challenge");
    const int streak = PlayModesData::GetDailyStreak();
    std::string note = "Twelve boards, the same for everyone today";
    if (const std::optional<DailyRun> result = PlayModesData::GetDailyResult(); result && played) {
        note = "Today " + DailyScore(*result) + " \u00b7 streak " + Plural(streak, "day", "days");
    }
    SetText(_dailyNote, note);
    SetText(_relaxedCaption, PlayModesData::IsRelaxed() ? "Relaxed Mode On" : "Relaxed Mode Off");
    if (engine::GameObject* share = _shareButton.get()) {
        share->SetActive(PlayModesData::GetDailyResult().has_value());
    }
}

void ModesMenu::StartRun(ShortV2GameController& level) {
    if (!level.GetModeRun()) {
        return;
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->SwitchCanvas(GameCanvasType::GameUI, true);
    }
}

void ModesMenu::StartEndlessRun(const GameConfiguration* configuration) {
    PlayClickSound(configuration);
    if (ShortV2GameController* level = LevelScreen()) {
        level->BeginModeRun(PlayMode::Endless, CalendarDate{}, NewRunSeed());
        StartRun(*level);
    }
}

void ModesMenu::OnEndlessClicked() {
    if (!IsEndlessOpen()) {
        return;
    }
    StartEndlessRun(gameConfiguration.get());
}

void ModesMenu::OnDailyClicked() {
    PlayClickSound(gameConfiguration.get());
    if (ShortV2GameController* level = LevelScreen()) {
        level->BeginModeRun(PlayMode::Daily, DailyDate(), 0);
        StartRun(*level);
    }
}

void ModesMenu::OnRelaxedClicked() {
    PlayClickSound(gameConfiguration.get());
    PlayModesData::SetRelaxed(!PlayModesData::IsRelaxed());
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
