#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

class VideoClip;

// Plays a clip file into the image of its own object. Prepare reads and checks the whole file on a
// thread of its own and reports on the main thread (the engine's main-thread queue); the frames
// are then decoded on the main thread as the game clock reaches them, so frame N shows exactly
// N / frameRate / playbackSpeed seconds of game time after Play. A clip that is missing, cut
// short or no video at all gives one error line naming the file; the player then never reports
// prepared and asks for it no more.
class ClipVideoPlayer final : public VideoPlayer {
public:
    enum class State { Idle, Preparing, Prepared, Failed };

    // Scene-set: the clip file.
    std::filesystem::path url;

    ClipVideoPlayer();
    ClipVideoPlayer(const ClipVideoPlayer& other); // settings only: a copy prepares for itself
    ClipVideoPlayer& operator=(const ClipVideoPlayer&) = delete;
    ~ClipVideoPlayer() override; // waits for a preparation under way

    void Prepare() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    [[nodiscard]] bool IsPrepared() const override { return _state == State::Prepared; }
    [[nodiscard]] bool IsPlaying() const override { return _playing; }
    [[nodiscard]] double GetLength() const override;

    // Advances the clip by the frame's game time while playing.
    void Update() override;
    // The time of the clip's next frame while it plays.
    [[nodiscard]] double SecondsUntilOwnWork() const override;
    // Hidden, it stops like any player.
    void OnDisable() override;
    // A report still on its way finds nobody.
    void OnDestroy() override;

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] int GetFrameCount() const;
    [[nodiscard]] double GetFrameRate() const;
    // Index of the frame on the image, or -1 when none has been shown.
    [[nodiscard]] int GetShownFrame() const { return _shownFrame; }
    // Seconds of the clip played so far (within the current loop).
    [[nodiscard]] double GetClipTime() const { return _clipTime; }

private:
    struct Report; // what the preparing thread hands back
    void OnPrepared(Report& report);
    void ShowFrame(int index);
    void JoinWorker();

    State _state = State::Idle;
    bool _playing = false;
    bool _playWhenPrepared = false;
    double _clipTime = 0;
    std::int64_t _playFrame = -1; // the frame Play was called in: its time is not played
    int _shownFrame = -1;
    std::unique_ptr<VideoClip> _clip;
    // The image's picture keeps one id across frames and counts revisions, so a renderer updates
    // one texture instead of making one per frame.
    std::uint64_t _spriteId = 0;
    std::uint64_t _revision = 0;
    std::vector<std::uint8_t> _pixels;
    std::shared_ptr<ClipVideoPlayer*> _self; // the preparing thread's way back; reset to cancel
    std::thread _worker;
};

} // namespace platform
