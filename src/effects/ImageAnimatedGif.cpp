#include "effects/ImageAnimatedGif.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "effects/NamedAnimations.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "platform/assets/IAssetCatalogue.h"

namespace zelvoria {

namespace {

platform::IAssetCatalogue* g_assetCatalogue = nullptr;

} // namespace

void ImageAnimatedGif::SetAssetCatalogue(platform::IAssetCatalogue* catalogue) { g_assetCatalogue = catalogue; }

platform::IAssetCatalogue* ImageAnimatedGif::GetAssetCatalogue() { return g_assetCatalogue; }

std::int32_t ImageAnimatedGif::GetAnimatedGifFrameSize(std::string_view gifName) {
    if (gifName.empty()) {
        return 0;
    }
    return NamedAnimationFrameCount(gifName).value_or(-1);
}

void ImageAnimatedGif::OnEnable() {
    if (_framesPending && _framesRequestedBy != GetInstanceID()) {
        RequestFrames();
    }
}

void ImageAnimatedGif::OnDisable() {
    // Not at once: a screen swapped for another in the same frame hands its frames over to the
    // players of the same animation there instead of having them read again.
    if (!_sprites.empty() && !IsInvoking(&ImageAnimatedGif::LetGoOfFramesWhileHidden)) {
        Invoke(&ImageAnimatedGif::LetGoOfFramesWhileHidden, 0);
    }
}

void ImageAnimatedGif::LetGoOfFramesWhileHidden() {
    if (isActiveAndEnabled() || _sprites.empty()) {
        return;
    }
    // An answer still on its way is for a player that was shown; it asks again when it is.
    ++_framesRequest;
    _framesRequestedBy = 0;
    _framesPending = true;
    std::fill(_sprites.begin(), _sprites.end(), nullptr);
}

void ImageAnimatedGif::Start() {
    if (_texture.empty()) {
        return;
    }
    if (_startAnimationOnLoad) {
        _animationStarted = true;
    }
    Init(_texture, _setGifStartFrameRandomly);
}

bool ImageAnimatedGif::IsRestPictureInUse() const {
    return _useCustomSpriteAfterAnimationEnds && _spriteToShowAfterAnimationEnds != nullptr;
}

void ImageAnimatedGif::ShowFrame(std::int32_t index) {
    _shownFrame = index;
    // While the frames are on their way the image keeps its picture; they put this one up.
    if (_image && !_framesPending) {
        _image->sprite = _sprites[static_cast<std::size_t>(index)];
    }
}

void ImageAnimatedGif::ShowRestPicture() {
    _shownFrame.reset();
    if (_image) {
        _image->sprite = _spriteToShowAfterAnimationEnds;
        UnhideImage();
    }
}

void ImageAnimatedGif::Init(const std::string& gifName, bool setGifStartFrameRandomly) {
    _image = GetComponent<engine::Image>();
    _gifName = gifName;
    const std::int32_t frameSize = GetAnimatedGifFrameSize(gifName);
    ++_framesRequest; // whatever an earlier Init asked for is no longer wanted
    _framesPending = false;
    _framesRequestedBy = 0;
    UnhideImage();
    if (frameSize <= 0) {
        // Only the game's own animations have frames; the player stays as it was, without any.
        engine::Log::Warning("\"" + gifName + "\" is not an animated emoji of the game; nothing to play");
        _sprites.clear();
        _shownFrame.reset();
        _initialized = false;
        return;
    }

    std::int32_t startFrame = 0;
    if (setGifStartFrameRandomly) {
        // Random::value() can be exactly 1, which would be one past the last frame.
        startFrame =
            static_cast<std::int32_t>(std::floor(engine::Random::value() * static_cast<float>(frameSize))) % frameSize;
    }
    _currentAnimationIndex = startFrame;
    _currentAnimationLoopCounter = 0;

    _sprites.assign(static_cast<std::size_t>(frameSize), nullptr);
    _framesPending = true;
    // Hidden players (templates, markers, screens not opened) ask when they are first shown:
    // most of them never are, and decoding their frames is most of the start's work.
    if (isActiveAndEnabled()) {
        RequestFrames();
    }

    if (IsRestPictureInUse()) {
        ShowRestPicture();
    } else {
        ShowFrame(startFrame);
    }
    _frameStep = FrameStep(frameSize);
    _currentAnimationIndex += _frameStep;

    const float cycle = GetAnimationDuration();
    _oneFrameDuration = cycle / static_cast<float>(frameSize) * static_cast<float>(_frameStep);
    _timeLeft = _oneFrameDuration;
    _initialized = true;
}

void ImageAnimatedGif::RequestFrames() {
    platform::IAssetCatalogue* catalogue = g_assetCatalogue;
    if (catalogue == nullptr) {
        engine::Log::Warning("No asset catalogue for the animated emoji: " + _gifName + " has no frames");
        _framesPending = false;
        return;
    }
    _framesPending = true;
    _framesRequestedBy = GetInstanceID();
    HideBlankImageUntilFramesCome();
    const std::uint64_t request = _framesRequest;
    engine::Ref<ImageAnimatedGif> self(this);
    catalogue->LoadAllSpritesAsync(std::string(kAnimationsFolder) + _gifName + "/",
                                   [self, request](const platform::SpriteFolderLoadResult& result) {
                                       if (ImageAnimatedGif* player = self.get()) {
                                           player->OnFramesLoaded(request, result);
                                       }
                                   });
}

void ImageAnimatedGif::OnFramesLoaded(std::uint64_t request, const platform::SpriteFolderLoadResult& result) {
    if (request != _framesRequest || !_framesPending) {
        return;
    }
    _framesPending = false;
    UnhideImage();
    if (result.Succeeded()) {
        // Frames beyond the sheet's count are ignored; missing ones stay empty pictures.
        const std::size_t found = std::min(result.sprites.size(), _sprites.size());
        std::copy_n(result.sprites.begin(), found, _sprites.begin());
        if (_framesKeeper) {
            _framesKeeper->Keep(_gifName, result.sprites);
        }
        engine::Log::Info(_gifName + " is loaded; frameSize: " + std::to_string(_sprites.size()));
    } else {
        engine::Log::Warning("The frames of " + _gifName + " could not be loaded: " + result.error);
    }
    if (_shownFrame) {
        ShowFrame(*_shownFrame);
    }
}

void ImageAnimatedGif::HideBlankImageUntilFramesCome() {
    // An image without a picture would draw a solid rectangle for the frames' wait.
    if (engine::Image* image = _image.get();
        image != nullptr && image->sprite == nullptr && image->color.a > 0 && image->enabled()) {
        image->SetEnabled(false);
        _imageHiddenUntilFrames = true;
    }
}

void ImageAnimatedGif::UnhideImage() {
    if (!_imageHiddenUntilFrames) {
        return;
    }
    _imageHiddenUntilFrames = false;
    if (engine::Image* image = GetComponent<engine::Image>()) {
        image->SetEnabled(true);
    }
}

void ImageAnimatedGif::UpdateTexture(const std::string& newTexture, float scaleFactor) {
    _initialized = false;
    _spriteToShowAfterAnimationEndsSet = false;
    _texture = newTexture;
    transform()->localScale = {scaleFactor, scaleFactor, scaleFactor};
    Init(newTexture, _setGifStartFrameRandomly);
    StartAnimation();
}

float ImageAnimatedGif::GetAnimationDuration() const {
    if (_playSound && !_sound.empty()) {
        return AudioManager::GetLength(_sound);
    }
    if (_customAnimationDuration) {
        return _animationDuration;
    }
    return static_cast<float>(ANIMATION_DURATION);
}

std::int32_t ImageAnimatedGif::FrameStep(std::int32_t frameCount) const {
    const float cycle = GetAnimationDuration();
    if (!(_maxFramesPerSecond > 0) || !(cycle > 0) || frameCount <= 1) {
        return 1;
    }
    const double sheetRate = static_cast<double>(frameCount) / static_cast<double>(cycle);
    const double step = std::ceil(sheetRate / static_cast<double>(_maxFramesPerSecond));
    return static_cast<std::int32_t>(std::clamp(step, 1.0, static_cast<double>(frameCount)));
}

double ImageAnimatedGif::GetPicturesPerSecond(std::int32_t frameCount) const {
    const float cycle = GetAnimationDuration();
    if (frameCount <= 0 || !(cycle > 0)) {
        return 0;
    }
    return static_cast<double>(frameCount) / static_cast<double>(cycle) / FrameStep(frameCount);
}

void ImageAnimatedGif::StartAnimation() {
    _currentAnimationLoopCounter = 0;
    _timeLeft = _oneFrameDuration;
    _initialized = true;
    if (_animateAfterDelay) {
        _animationStarted = false;
        Invoke(&ImageAnimatedGif::StartAnimationWithDelay, _startAnimationDelay);
    } else {
        _animationStarted = true;
    }
}

void ImageAnimatedGif::StartAnimationWithDelay() { _animationStarted = true; }

void ImageAnimatedGif::StopAnimation() {
    _animationStarted = false;
    if (IsRestPictureInUse()) {
        ShowRestPicture();
        _spriteToShowAfterAnimationEndsSet = true;
    }
}

void ImageAnimatedGif::ResetAnimationIndex() {
    _currentAnimationIndex = _frameStep;
    // A first frame still on its way counts: it goes up when it arrives.
    const bool firstFrameExists = !_sprites.empty() && (_framesPending || _sprites.front() != nullptr);
    if (!_image || !firstFrameExists) {
        return;
    }
    if (IsRestPictureInUse()) {
        ShowRestPicture();
    } else {
        ShowFrame(0);
    }
}

double ImageAnimatedGif::SecondsUntilOwnWork() const {
    if (!_initialized || !_animationStarted || _framesPending || _sprites.empty()) {
        return kNoOwnWork;
    }
    if (!_loop && _currentAnimationLoopCounter == 1) {
        const bool restToShow = IsRestPictureInUse() && !_spriteToShowAfterAnimationEndsSet;
        return _hideAfterAnimationEnds || restToShow ? 0 : kNoOwnWork;
    }
    return std::max(0.0, static_cast<double>(_timeLeft));
}

void ImageAnimatedGif::Update() {
    if (!_initialized || !_animationStarted || _framesPending || _sprites.empty()) {
        return;
    }
    if (!_loop && _currentAnimationLoopCounter == 1) {
        // One full cycle is over: the frames stop here.
        if (_hideAfterAnimationEnds) {
            gameObject()->SetActive(false);
        } else if (IsRestPictureInUse() && !_spriteToShowAfterAnimationEndsSet) {
            ShowRestPicture();
            _spriteToShowAfterAnimationEndsSet = true;
        }
        return;
    }

    _timeLeft -= engine::Time::deltaTime();
    if (_timeLeft >= 0) {
        return;
    }
    const std::int32_t frameCount = FrameCount();
    const std::int32_t frame = _currentAnimationIndex % frameCount;
    // Stepping over frames may pass frame 0 by: a cycle begins where the count wraps round.
    if (frame < _frameStep) {
        if (_playSound && !_sound.empty()) {
            AudioManager::Stop(_sound);
            AudioManager::Play(_sound);
        }
        ++_currentAnimationLoopCounter;
    }
    ShowFrame(frame);
    _currentAnimationIndex += _frameStep;
    // Time past the frame's end is dropped: never more than one frame per display frame.
    _timeLeft = _oneFrameDuration;
}

} // namespace zelvoria
