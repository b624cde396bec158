/*
 * Plain data with a default for every field, so whoever fills it in sets only what differs.
 */
#pragma once
// The level screen's countdown and time bar.

#include "engine/Render.h"
#include "shell/SoundClip.h"

namespace zelvoria {

struct LevelTimerConfiguration {
    float maxTime = 15.0f;
    // The four sounds start as empty names, which means they are skipped, so each stays silent
    // until it is given a clip.
    SoundClip timeSingleTickSound;
    SoundClip timeTickSound;
    SoundClip countDownSound;
    SoundClip timeIsUpSound;
    bool applyBlinkEffectForTextTimeLeft = false;
    bool panelTimeBarVertical = false;
    engine::Color darkModeOffImageTimeBarBGColor{};
    engine::Color darkModeOnImageTimeBarBGColor{};
    engine::Color darkModeOffImageTimeBarFillColor{};
    engine::Color darkModeOnImageTimeBarFillColor{};
    bool useProgressInDangerColor = false;
    bool playCountDownMusic = false;
    float progressInDangerTime = 3.0f;
    engine::Color progressInDangerColor{};
};

} // namespace zelvoria
