#include "menus/ButtonLevelItem.h"

#include <string>

#include "data/GameDataManager.h"
#include "gameplay/level/PuzzleLevel.h"
#include "menus/MenuSounds.h"
#include "menus/NewGame.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "shell/GameConfiguration.h"
#include "shell/GameManager.h"

namespace zelvoria {

void ButtonLevelItem::UpdateButton(PuzzleLevel& level, std::int32_t levelIndex) {
    _levelIndex = levelIndex;
    if (!level.IsLevelUnlocked()) {
        if (engine::GameObject* lock = _lockContainer.get()) {
            lock->SetActive(true);
        }
        if (auto* button = GetComponent<engine::Button>()) {
            button->SetEnabled(false);
        }
    } else if (engine::GameObject* lock = _lockContainer.get()) {
        lock->SetActive(false);
    }
    if (engine::GameObject* badge = _newContainer.get()) {
        badge->SetActive(level.newLevel);
    }
    if (engine::Text* label = _textLevel.get()) {
        label->text = level.puzzleLevelName;
        label->color = level.puzzleLevelTextColor;
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = level.puzzleLevelColor;
        level.RequestLevelSprite([shown = engine::Ref<engine::Image>(image)](const engine::SpritePtr& picture) {
            if (engine::Image* target = shown.get()) {
                target->sprite = picture;
            }
        });
    }
}

void ButtonLevelItem::OnButtonClicked() {
    engine::Log::Info("Level Clicked : " + std::to_string(_levelIndex));
    GameManager* manager = GameManager::instance;
    PlayClickSound(manager != nullptr ? manager->GetGameConfiguration() : nullptr);
    GameDataManager::SetLevelIndex(_levelIndex);
    StartNewGame(gameConfiguration.get());
}

} // namespace zelvoria
