#include "menus/PlayerStandingText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/GameDataManager.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Translation.h"
#include "engine/Utf8.h"
#include "shell/ConfigurationPart.h"
#include "shell/configuration/LevelBoardConfiguration.h"

namespace zelvoria {

std::string PlayerStandingText::Describe(std::int32_t levelReached, std::int32_t levelCount, std::int32_t highestScore,
                                         const EndlessTally& endlessBest) {
    using engine::Fill;
    using engine::FormatCount;
    std::string text = levelCount > 0
                           ? Fill(Fill(engine::Tr("Level {level} of {levels}"), "level", FormatCount(levelReached)),
                                  "levels", FormatCount(levelCount))
                           : Fill(engine::Tr("Level {level}"), "level", FormatCount(levelReached));
    text += " \u00b7 ";
    if (endlessBest.score <= 0) {
        text += highestScore > 0 ? Fill(engine::Tr("best score {score}"), "score", FormatCount(highestScore))
                                 : engine::Tr("no best score yet");
        return text;
    }
    // With the endless run's best the line says the rest more briefly.
    text += highestScore > 0 ? Fill(engine::Tr("best {score}"), "score", FormatCount(highestScore))
                             : engine::Tr("no best yet");
    text += " \u00b7 ";
    text += Fill(Fill(engine::TrPlural("endless {score} in {boards} board", "endless {score} in {boards} boards",
                                       endlessBest.boards),
                      "score", FormatCount(endlessBest.score)),
                 "boards", FormatCount(endlessBest.boards));
    return text;
}

void PlayerStandingText::Refresh() {
    engine::Text* label = _text.get();
    if (label == nullptr) {
        return;
    }
    const auto* configuration = ConfigurationPart<LevelBoardConfiguration>(gameConfiguration);
    const auto levelCount =
        configuration != nullptr ? static_cast<std::int32_t>(configuration->puzzleLevels.size()) : 0;
    // The furthest level open to the player, counted from one as the levels menu shows them.
    const std::int64_t upper = levelCount > 0 ? levelCount : INT32_MAX;
    const auto reached = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{GameDataManager::GetLastUnlockedLevelIndex()} + 1, 1, upper));
    std::string text =
        Describe(reached, levelCount, GameDataManager::GetHighestScore(), PlayModesData::GetBestEndlessRun());
    if (_shown != text) {
        if (_fontSize == 0) {
            _fontSize = label->fontSize;
        }
        // The line stays one line in its box: a long one (with an endless best) is set smaller, as
        // far as its letters, about 0.55 of the size wide, need.
        const auto characters = static_cast<float>(engine::utf8::CharacterCount(text));
        const float width = label->transform()->RectSize().x;
        label->fontSize = width > 0 && characters > 0 ? std::min(_fontSize, width / (0.55f * characters)) : _fontSize;
        label->text = text;
        _shown = std::move(text);
    }
}

} // namespace zelvoria
