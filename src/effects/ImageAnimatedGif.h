#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "effects/AnimationFramesKeeper.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/SoundClip.h"

namespace platform {
class IAssetCatalogue;
struct SpriteFolderLoadResult;
} // namespace platform

namespace zelvoria {

// Plays one of the game's animated emoji on the image of its object: the frames of the named
// animation, shown one after another so that a cycle lasts GetAnimationDuration(), looping or
// once, optionally after a wait, with a rest picture or hiding at the end, and a sound kept in
// step with the cycles.
//
// The frames come from the packaged folder "noto-emoji-animation/<name>/" through the asset
// catalogue, which answers on a later main-thread turn: Init settles the index, the timing and
// what is shown at once, and the pictures follow when the frames arrive. Until then the frames
// hold still and the image keeps whatever picture it showed (an image without one draws nothing
// rather than a blank rectangle).
//
// A player whose object is not shown — a template, a marker waiting for its answer, a screen not
// open — holds no frames: they are asked for when the object is shown and let go when it hides.
// Players of the same animation share its frames, and frames no player holds any longer are freed.
class ImageAnimatedGif : public engine::Component {
public:
    // Seconds one cycle lasts when neither a custom duration nor a sound gives it.
    static constexpr std::int32_t ANIMATION_DURATION = 2;
    static constexpr std::string_view kAnimationsFolder = "noto-emoji-animation/";

    // Scene-set.
    std::string _texture; // the sheet to play at first activation, by name; empty: none
    bool _loop = true;
    bool _customAnimationDuration = false;
    float _animationDuration = 0;
    bool _playSound = false; // the cycle then lasts as long as the sound
    SoundClip _sound;
    bool _setGifStartFrameRandomly = false;
    bool _startAnimationOnLoad = true;
    bool _animateAfterDelay = false;
    float _startAnimationDelay = 0;
    bool _hideAfterAnimationEnds = false;
    // A slow decorative picture on a still screen puts up at most this many pictures a second,
    // stepping over frames so a cycle keeps its length; each redraw of the window costs a frame's
    // whole work. 0: every frame of the sheet.
    float _maxFramesPerSecond = 0;
    bool _useCustomSpriteAfterAnimationEnds = false;
    engine::SpritePtr _spriteToShowAfterAnimationEnds;
    // Where frames this player is given are also kept; copies share it. None: the frames go once
    // no player shows them.
    std::shared_ptr<AnimationFramesKeeper> _framesKeeper;

    // Where every player's frames come from; set once by whoever builds the game. Not owned.
    static void SetAssetCatalogue(platform::IAssetCatalogue* catalogue);
    [[nodiscard]] static platform::IAssetCatalogue* GetAssetCatalogue();

    // Frames per animation by name, as the sheets are cut: -1 for a name the game does not
    // know, 0 for no name.
    [[nodiscard]] static std::int32_t GetAnimatedGifFrameSize(std::string_view gifName);

    // Shown: frames still wanted are asked for now, by this player itself (a copy made while its
    // original's frames were on their way gets no share of the original's answer).
    void OnEnable() override;
    // Hidden: from the next frame on the frames are let go (the image keeps the picture it
    // shows), so a screen or panel that is not up holds no animation; shown again, the player
    // asks for them anew.
    void OnDisable() override;
    // First activation: with a `_texture`, loads it (and with `_startAnimationOnLoad` plays it).
    void Start() override;
    // Advances at most one frame per display frame; a slow display stretches the animation.
    void Update() override;
    // The next frame's time while it animates; frames being read come as posted work.
    [[nodiscard]] double SecondsUntilOwnWork() const override;

    // Loads the named animation; a player that is running goes on with the new frames.
    void Init(const std::string& gifName, bool setGifStartFrameRandomly);
    // Switches to another sheet, scales the image by `scaleFactor` and plays it from the start.
    void UpdateTexture(const std::string& newTexture, float scaleFactor);
    [[nodiscard]] float GetAnimationDuration() const;
    // Pictures put up a second while it plays a sheet of `frameCount` frames (a slow display
    // stretches them further).
    [[nodiscard]] double GetPicturesPerSecond(std::int32_t frameCount) const;
    // Plays from the current frame; with `_animateAfterDelay` only after `_startAnimationDelay`.
    void StartAnimation();
    void StartAnimationWithDelay();
    void StopAnimation();
    // Back to the first frame (or the rest picture) without starting.
    void ResetAnimationIndex();

    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    [[nodiscard]] bool IsAnimationStarted() const { return _animationStarted; }
    // No frames are still to come: none on their way, none waiting for the object to be shown.
    [[nodiscard]] bool AreFramesLoaded() const { return !_framesPending; }
    // The frames are wanted but the object is not shown: nothing asked for.
    [[nodiscard]] bool AreFramesWaitingToBeShown() const { return _framesPending && _framesRequestedBy == 0; }
    [[nodiscard]] std::int32_t GetCurrentAnimationIndex() const { return _currentAnimationIndex; }
    [[nodiscard]] std::int32_t GetCurrentAnimationLoopCounter() const { return _currentAnimationLoopCounter; }
    [[nodiscard]] const std::vector<engine::SpritePtr>& GetSprites() const { return _sprites; }
    [[nodiscard]] const std::string& GetGifName() const { return _gifName; }

private:
    [[nodiscard]] bool IsRestPictureInUse() const;
    [[nodiscard]] std::int32_t FrameCount() const { return static_cast<std::int32_t>(_sprites.size()); }
    // Frames from one picture put up to the next: 1 unless `_maxFramesPerSecond` asks for fewer.
    [[nodiscard]] std::int32_t FrameStep(std::int32_t frameCount) const;
    void ShowFrame(std::int32_t index);
    void ShowRestPicture();
    void RequestFrames();
    void LetGoOfFramesWhileHidden();
    void HideBlankImageUntilFramesCome();
    void UnhideImage();
    void OnFramesLoaded(std::uint64_t request, const platform::SpriteFolderLoadResult& result);

    engine::Ref<engine::Image> _image;
    std::vector<engine::SpritePtr> _sprites; // exactly as many entries as the animation has frames
    float _timeLeft = 0;
    float _oneFrameDuration = 0;
    std::int32_t _currentAnimationIndex = 0; // the frame shown next is this modulo the frame count
    std::int32_t _frameStep = 1;
    bool _initialized = false;
    std::int32_t _currentAnimationLoopCounter = 0;
    bool _animationStarted = false;
    bool _spriteToShowAfterAnimationEndsSet = false;

    std::string _gifName;                    // the animation last given to Init
    std::optional<std::int32_t> _shownFrame; // the frame put up last; none while the rest picture is
    bool _framesPending = false;             // wanted and not in yet, asked for or not
    std::uint64_t _framesRequest = 0;        // answers to an earlier Init are dropped
    std::uint64_t _framesRequestedBy = 0;    // which object asked (a copy has to ask for itself); 0: none yet
    bool _imageHiddenUntilFrames = false;    // this player turned its image off while it had no picture
};

} // namespace zelvoria
