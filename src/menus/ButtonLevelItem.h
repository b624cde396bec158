#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/IPointerClickHandler.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "shell/SoundClip.h"

namespace engine {
class Text;
}

namespace zelvoria {

class GameConfiguration;
class PuzzleLevel;

// One level's button on a page of the levels menu; cloned from a template for every page.
class ButtonLevelItem : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> _textLevel;
    engine::Ref<engine::GameObject> _lockContainer;
    engine::Ref<engine::GameObject> _newContainer;
    // Set by the levels menu right after cloning.
    engine::Ref<GameConfiguration> gameConfiguration;
    // Scene-set: what a tap on a locked level sounds like; unset: silent.
    SoundClip _lockedLevelSound;

    // Shows the level; a locked level's button is disabled, so it cannot be tapped.
    void UpdateButton(PuzzleLevel& level, std::int32_t levelIndex);
    // Starts the level from its first board with 3 lives and score 0.
    void OnButtonClicked();

    // Index of the level in the configuration's puzzleLevels.
    [[nodiscard]] std::int32_t GetLevelIndex() const { return _levelIndex; }

    // A tap on a locked level still gets an answer: the button shakes its head and the locked
    // sound plays. An open level's tap is its button's.
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void ShakeLocked();
    [[nodiscard]] bool IsLocked() const { return _locked; }

private:
    std::int32_t _levelIndex = 0;
    bool _locked = false;
    engine::Tween _shake;
};

} // namespace zelvoria
