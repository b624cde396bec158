/*
 * Opens a clip on a worker thread, then decodes it on the main thread and hands each picture to
 * the object's Image as a new Sprite. Prepare starts the worker, whose posted report moves the
 * state to Prepared or Failed in OnPrepared; Play and Update then turn clip time into a frame
 * index for ShowFrame. The worker reads no member of the player: it has a copy of the path and a
 * weak pointer, so resetting _self cancels its report.
 */
#include "platform/video/ClipVideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"
#include "platform/video/VideoClip.h"

namespace platform {

struct ClipVideoPlayer::Report {
    VideoClipOpenResult opened;
    std::vector<std::uint8_t> firstFrame;
};

ClipVideoPlayer::ClipVideoPlayer() = default;

ClipVideoPlayer::ClipVideoPlayer(const ClipVideoPlayer& other) : VideoPlayer(other), url(other.url) {}

ClipVideoPlayer::~ClipVideoPlayer() {
    // Joining alone is not enough: the task the worker posted may run after the player is gone,
    // and must then find the weak pointer expired.
    _self.reset();
    JoinWorker();
}

void ClipVideoPlayer::JoinWorker() {
    if (_worker.joinable()) {
        _worker.join();
    }
}

void ClipVideoPlayer::Prepare() {
    if (_state != State::Idle) {
        return;
    }
    JoinWorker(); // a preparation cancelled by Stop may still be finishing
    _state = State::Preparing;
    _self = std::make_shared<ClipVideoPlayer*>(this);
    std::weak_ptr<ClipVideoPlayer*> self = _self;
    // Assigning over a std::thread that is still joinable terminates the process, so the join
    // above is also needed after a preparation that ran to its end.
    _worker = std::thread([self, path = url.string()] {
        auto report = std::make_shared<Report>();
        report->opened = VideoClip::OpenFile(path);
        if (report->opened.clip && !report->opened.clip->DecodeNext(report->firstFrame)) {
            report->opened = {nullptr, "the first frame does not decode"};
        }
        // Decoding the first frame moved the clip on to frame 1; going back lets ShowFrame pair
        // the kept pixels with index 0.
        if (report->opened.clip) {
            report->opened.clip->Rewind();
        }
        engine::MainThread::Post([self, report] {
            if (const std::shared_ptr<ClipVideoPlayer*> player = self.lock()) {
                (*player)->OnPrepared(*report);
            }
        });
    });
}

void ClipVideoPlayer::OnPrepared(Report& report) {
    if (_state != State::Preparing) {
        return;
    }
    _self.reset();
    if (!report.opened.clip) {
        _state = State::Failed;
        _playWhenPrepared = false;
        engine::Log::Error("Video clip " + url.string() + " cannot be played: " + report.opened.error);
        return;
    }
    _clip = std::move(report.opened.clip);
    _pixels = std::move(report.firstFrame);
    _state = State::Prepared;
    _clipTime = 0;
    _shownFrame = -1;
    if (_playWhenPrepared) {
        _playWhenPrepared = false;
        Play();
    }
}

void ClipVideoPlayer::Play() {
    switch (_state) {
    case State::Failed: return;
    case State::Idle:
    case State::Preparing:
        _playWhenPrepared = true;
        Prepare();
        return;
    case State::Prepared: break;
    }
    if (_playing) {
        return;
    }
    _playing = true;
    _playFrame = engine::Time::frameCount();
    // The 1e-6 absorbs rounding: 2.9999999 frames counts as frame 3, not 2. The min holds the last
    // frame when the clip time has run past the end.
    ShowFrame(std::min(static_cast<int>(std::floor(_clipTime * GetFrameRate() + 1e-6)), GetFrameCount() - 1));
}

void ClipVideoPlayer::Pause() { _playing = false; }

void ClipVideoPlayer::Stop() {
    _playing = false;
    _playWhenPrepared = false;
    _clipTime = 0;
    _shownFrame = -1;
    _clip.reset();
    _self.reset(); // a report still on its way is dropped
    // Failed outlives Stop, and Prepare acts only from Idle, so the file is not opened again.
    if (_state != State::Failed) {
        _state = State::Idle;
    }
}

void ClipVideoPlayer::OnDisable() { Stop(); }

void ClipVideoPlayer::OnDestroy() { _self.reset(); }

double ClipVideoPlayer::GetLength() const { return _clip ? _clip->Length() : 0; }
int ClipVideoPlayer::GetFrameCount() const { return _clip ? _clip->FrameCount() : 0; }
double ClipVideoPlayer::GetFrameRate() const { return _clip ? _clip->FrameRate() : 0; }

double ClipVideoPlayer::SecondsUntilOwnWork() const {
    if (!_playing || !_clip) {
        return kNoOwnWork;
    }
    // Update skips the frame Play was called in, so there is no wait to work out yet; the negated
    // tests also catch NaN before the divisions below.
    if (engine::Time::frameCount() == _playFrame || !(playbackSpeed > 0) || !(_clip->FrameRate() > 0)) {
        return 0;
    }
    const double rate = _clip->FrameRate();
    // At 25 frames a second and clip time 0.05, frame 1 is due and frame 2 starts at 0.08: 0.03
    // seconds away, or 0.015 at speed 2.
    const double next = (std::floor(_clipTime * rate + 1e-6) + 1) / rate;
    return std::max(0.0, (next - _clipTime) / static_cast<double>(playbackSpeed));
}

void ClipVideoPlayer::Update() {
    if (!_playing || !_clip || engine::Time::frameCount() == _playFrame) {
        return;
    }
    _clipTime += static_cast<double>(engine::Time::deltaTime()) * static_cast<double>(playbackSpeed);
    const int frames = _clip->FrameCount();
    int target = static_cast<int>(std::floor(_clipTime * _clip->FrameRate() + 1e-6));
    if (target >= frames) {
        if (!isLooping) {
            _playing = false;
            ShowFrame(frames - 1);
            return;
        }
        // With 10 frames at 25 a second, time 0.43 gives frame 10, wraps to 0.03 and shows frame
        // 0. The modulo covers a time just under the length, which the 1e-6 can still round up to
        // frame 10.
        _clipTime = std::fmod(_clipTime, _clip->Length());
        target = static_cast<int>(std::floor(_clipTime * _clip->FrameRate() + 1e-6)) % frames;
    }
    ShowFrame(target);
}

void ClipVideoPlayer::ShowFrame(int index) {
    if (!_clip || index < 0 || index == _shownFrame) {
        return;
    }
    // Straight after preparation _pixels already holds frame 0, so nothing is decoded and
    // NextFrameIndex stays 0; a following frame 1 first skips over frame 0.
    bool decoded = index == 0 && _shownFrame < 0 && _clip->NextFrameIndex() == 0 && !_pixels.empty();
    if (!decoded) {
        // The clip only steps forward, so an earlier frame means restarting from 0. With frame 4
        // next, a target of 7 skips 4, 5 and 6, then decodes 7.
        if (index < _clip->NextFrameIndex()) {
            _clip->Rewind();
        }
        while (_clip->NextFrameIndex() < index && _clip->SkipNext()) {
        }
        decoded = _clip->NextFrameIndex() == index && _clip->DecodeNext(_pixels);
    }
    if (!decoded) {
        return;
    }
    _shownFrame = index;
    engine::Image* image = GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    if (_spriteId == 0) {
        _spriteId = engine::Sprite::NextId();
    }
    // A new Sprite for each frame leaves the previous one unchanged for whoever still holds it.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = url.filename().string();
    sprite->width = _clip->Width();
    sprite->height = _clip->Height();
    sprite->rgba = _pixels;
    sprite->id = _spriteId;
    sprite->revision = ++_revision;
    image->sprite = std::move(sprite);
}

} // namespace platform
