/*
 * Counts calls and sets flags without checking one against another: Play marks it playing even
 * when unprepared, and Prepare alone never makes it prepared.
 */
#include "platform/video/ScriptedVideoPlayer.h"

#include "engine/Time.h"

namespace platform {

void ScriptedVideoPlayer::Prepare() { ++_prepareCount; }

void ScriptedVideoPlayer::Play() {
    ++_playCount;
    _playing = true;
}

void ScriptedVideoPlayer::Pause() { _playing = false; }

void ScriptedVideoPlayer::Stop() {
    ++_stopCount;
    _playing = false;
    _prepared = false;
    _lastStopTime = engine::Time::timeAsDouble();
}

} // namespace platform
