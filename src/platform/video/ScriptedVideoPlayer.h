#pragma once

#include "platform/video/VideoPlayer.h"

namespace platform {

// A player without a clip for tests: the test says when it is prepared and how long the clip is,
// and reads back what the game asked of it.
class ScriptedVideoPlayer final : public VideoPlayer {
public:
    void Prepare() override;
    void Play() override;
    void Pause() override;
    void Stop() override;

    [[nodiscard]] bool IsPrepared() const override { return _prepared; }
    [[nodiscard]] bool IsPlaying() const override { return _playing; }
    [[nodiscard]] double GetLength() const override { return _length; }

    // What a real player would report once its clip is open.
    void SetPrepared(bool prepared) { _prepared = prepared; }
    void SetLength(double seconds) { _length = seconds; }

    [[nodiscard]] int PrepareCount() const { return _prepareCount; }
    [[nodiscard]] int PlayCount() const { return _playCount; }
    [[nodiscard]] int StopCount() const { return _stopCount; }
    // Game time of the last Stop, or a negative value when never stopped.
    [[nodiscard]] double LastStopTime() const { return _lastStopTime; }

private:
    bool _prepared = false;
    bool _playing = false;
    double _length = 0;
    int _prepareCount = 0;
    int _playCount = 0;
    int _stopCount = 0;
    double _lastStopTime = -1;
};

} // namespace platform
