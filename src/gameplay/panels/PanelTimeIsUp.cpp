/*
 * Plays the time-up sequence in two stages: a pulsing text, then the animation of a lost life.
 * StartTimeIsUpAnimation shows the text and schedules the second stage for when the text's
 * duration has passed. The duration getters read the same components that are played, so a caller
 * can learn how long the sequence takes. Missing parts count as zero seconds.
 */
#include "gameplay/panels/PanelTimeIsUp.h"

#include "effects/ImageAnimatedGif.h"
#include "effects/ImageScaleAnimation.h"

namespace zelvoria {

void PanelTimeIsUp::StartTimeIsUpAnimation() {
    ShowTimeIsUpText();
    // With no label or no pulse the delay is 0, so the second stage follows without a pause.
    Invoke(&PanelTimeIsUp::ShowOneLifeGoneAnimation, GetTimeIsUpTextAnimationDuration());
}

void PanelTimeIsUp::ShowTimeIsUpText() {
    engine::Text* label = _textTimeIsUp.get();
    if (label == nullptr) {
        return;
    }
    if (auto* pulse = label->GetComponent<ImageScaleAnimation>()) {
        pulse->RecalculateAndStartScale();
    }
    label->gameObject()->SetActive(true);
}

void PanelTimeIsUp::HideTimeIsUpText() {
    if (engine::Text* label = _textTimeIsUp.get()) {
        label->gameObject()->SetActive(false);
    }
}

float PanelTimeIsUp::GetTimeIsUpTextAnimationDuration() const {
    const engine::Text* label = _textTimeIsUp.get();
    if (label == nullptr) {
        return 0.0f;
    }
    const auto* pulse = label->GetComponent<ImageScaleAnimation>();
    return pulse != nullptr ? pulse->GetAnimationDuration() : 0.0f;
}

void PanelTimeIsUp::ShowOneLifeGoneAnimation() {
    engine::GameObject* animation = _oneLifeGoneAnimation.get();
    // Returns before the text is hidden, so without an animation object the text stays up until
    // HideTimeIsUpPanel.
    if (animation == nullptr) {
        return;
    }
    HideTimeIsUpText();
    if (auto* gif = animation->GetComponent<ImageAnimatedGif>()) {
        // Stopped and rewound before starting, so that a repeated showing does not carry on from
        // the previous one.
        gif->StopAnimation();
        gif->ResetAnimationIndex();
        gif->StartAnimation();
    }
    animation->SetActive(true);
}

void PanelTimeIsUp::HideOneLifeGoneAnimation() {
    if (engine::GameObject* animation = _oneLifeGoneAnimation.get()) {
        animation->SetActive(false);
    }
}

float PanelTimeIsUp::GetOneLifeGoneAnimationDuration() const {
    const engine::GameObject* animation = _oneLifeGoneAnimation.get();
    if (animation == nullptr) {
        return 0.0f;
    }
    const auto* gif = animation->GetComponent<ImageAnimatedGif>();
    return gif != nullptr ? gif->GetAnimationDuration() : 0.0f;
}

float PanelTimeIsUp::GetAnimationDuration() const {
    // The stages run one after the other, so their durations add up: 1.5 and 2 seconds give 3.5.
    return GetTimeIsUpTextAnimationDuration() + GetOneLifeGoneAnimationDuration();
}

void PanelTimeIsUp::HideTimeIsUpPanel() {
    HideTimeIsUpText();
    HideOneLifeGoneAnimation();
    gameObject()->SetActive(false);
}

} // namespace zelvoria
