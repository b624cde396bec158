#pragma once

#include "engine/Component.h"

namespace platform {

// A clip played into the image of the object that carries the player. Playback follows the game
// clock, not the wall clock: a clip advances by the frames' durations times `playbackSpeed`, so a
// headless run shows the same frame at the same moment every time and a game that stops running
// frames stops its clips too.
//
// Preparing opens the clip off the main thread; IsPrepared() turns true on a later main-thread
// turn, never inside Prepare(). A clip that cannot be played never reports prepared.
class VideoPlayer : public engine::Component {
public:
    // Scene-set.
    bool isLooping = false;
    float playbackSpeed = 1;

    // Starts opening the clip; does nothing while it is already preparing or prepared.
    virtual void Prepare() = 0;
    // From where it stands (the start, after Prepare or Stop). Before the clip is prepared it
    // prepares first and starts once ready.
    virtual void Play() = 0;
    // Holds the current frame; Play goes on from it.
    virtual void Pause() = 0;
    // Ends playback, lets go of the clip (IsPrepared() is false again) and keeps the picture shown.
    virtual void Stop() = 0;

    [[nodiscard]] virtual bool IsPrepared() const = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    // Seconds the clip lasts at speed 1; 0 until prepared.
    [[nodiscard]] virtual double GetLength() const = 0;

protected:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer&) = default;
};

} // namespace platform
