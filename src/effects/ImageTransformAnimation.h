#pragma once

#include <cstdint>
#include <vector>

#include "effects/ImageTransformAnimationData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class RectTransform;
}

namespace zelvoria {

class ImageRotateAnimation;

// Plays a scripted list of moves, turns, zooms and waits on its object, one after another or
// overlapping, optionally for ever. The moves share whatever time of `_totalDuration` the waiting
// turns, zooms and waits leave, in proportion to their length over their `duration`. While it
// travels it can spin linked spinners like wheels: clockwise going right, anticlockwise going left.
class ImageTransformAnimation : public engine::Component {
public:
    // Scene-set.
    engine::Vector3 _initialPosition{0, 0, 0}; // world position the sequence starts from
    std::vector<ImageTransformAnimationData> _transformData;
    engine::Vector3 _finalPosition{0, 0, 0};
    engine::Vector3 _finalScale{1, 1, 1};
    float _totalDuration = 0;
    bool _autoStart = false;
    bool _loop = false;
    bool _canTransformFinally = false;
    bool _hideFinally = false;
    bool _autoUpdateImageRotateAnimationDirections = false;
    std::vector<engine::Ref<ImageRotateAnimation>> _imageRotateAnimations;

    // First activation: with `_autoStart`, starts the sequence.
    void Start() override;

    // Places the object at `_initialPosition` and plays the steps; only the first call counts.
    void StartTransform();
    // The closing move: hides the object, or flies it to `_finalPosition` and bounces it to
    // `_finalScale`. The sequence itself runs on.
    void UpdateToFinalTransform();
    void UpdateImageRotateAnimationDirections();
    [[nodiscard]] bool IsAutoUpdateImageRotateAnimationDirections() const {
        return _autoUpdateImageRotateAnimationDirections;
    }
    void AddImageRotateAnimation(ImageRotateAnimation* imageRotateAnimation);
    void ClearImageRotateAnimations();

    [[nodiscard]] bool IsAnimationStarted() const { return _animationStarted; }
    [[nodiscard]] float GetAnimationMoveSpeed() const { return _animationMoveSpeed; }
    [[nodiscard]] std::int32_t GetCurrentTransformIndex() const { return _currentTransformIndex; }

private:
    // Performs steps from the current one on, up to the first that has to be waited for; also
    // run as a delayed call after a Wait step.
    void PerformNextTransform();
    // Seconds a move from where the object is now to `step.data` takes.
    [[nodiscard]] float MoveDuration(const ImageTransformAnimationData& step) const;

    std::int32_t _currentTransformIndex = 0;
    float _totalAdjustedDistanceToMove = 0;
    float _animationMoveSpeed = 0;
    bool _animationStarted = false;
    engine::RectTransform* _transform = nullptr;
    bool _currentDirectionToRight = false;
    bool _currentDirectionToSet = false;
};

} // namespace zelvoria
