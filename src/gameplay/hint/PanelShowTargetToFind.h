#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace zelvoria {

class GameConfiguration;

// The hint: covers the board and shows the picture to find. The first showing on a board costs
// diamonds; a player without enough of them may watch a rewarded video instead. Showing it again
// on the same board is free. The level screen opens and closes the panel and forwards the video's
// reports to it.
class PanelShowTargetToFind : public engine::Component {
public:
    engine::Ref<GameConfiguration> _gameConfiguration;
    engine::Ref<engine::Image> _imageTargetObject;
    engine::Ref<engine::Text> _textNotEnoughDiamond;
    engine::Ref<engine::Text> _textWatchAdToSeeTargetObject;
    engine::Ref<engine::Button> _buttonWatchAd; // bound to ShowRewardedAdShowTargetToFindClicked

    // A new board: the next opening charges again.
    void Reset();
    // Opens the panel for this board's picture to find.
    void ShowTargetObject(const engine::SpritePtr& target);
    [[nodiscard]] bool IsPanelDisplaying() const { return _panelDisplaying; }
    void ClosePanel();

    void ShowRewardedAdShowTargetToFindClicked();
    void OnShowTargetToFindRewardEarned();
    void OnShowTargetToFindRewardAdClosed();
    void OnShowTargetToFindRewardAdFailed(const std::string& message);

    // Shows the picture once both the earned and the closed report are in, in either order.
    void Update() override;

    // The picture has been paid for or earned on this board.
    [[nodiscard]] bool IsTargetSpriteShown() const { return _targetSpriteIsShown; }

private:
    // The picture view (true), or the not-enough-diamonds view with the video offer (false).
    void ShowTargetObject(bool show);
    void ClearRewardFlags();

    bool _showTargetToFindRewardEarned = false;
    bool _showTargetToFindRewardAdClosed = false;
    bool _showTargetToFindRewardAdFailed = false;
    engine::SpritePtr _targetSprite;
    bool _targetSpriteIsShown = false;
    bool _panelDisplaying = false;
};

} // namespace zelvoria
