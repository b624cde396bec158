#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/IPointerClickHandler.h"
#include "engine/Ref.h"
#include "platform/video/VideoPlayer.h"
#include "shell/IToastPresenter.h"

namespace zelvoria {

// The how-to-play slideshow over the looping demo clip: a copy made each time it is opened (so
// its slides start from the first), which starts the clip at first activation and closes itself
// with a tap anywhere on it or the back key.
class HowToPlayPanel : public engine::Component, public engine::IPointerClickHandler, public IBackKeyTaker {
public:
    // Scene-set.
    engine::Ref<platform::VideoPlayer> _videoPlayer;

    void Start() override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    bool TakeBackKey() override;

    void Close();
};

// The showing a first start is due, shared by a screen and its twin (the window's shape picks
// which one is up): the slideshow shows once, on whichever twin is up, until the player closes it.
struct FirstStartShowing {
    bool due = true;
};

// Opens a copy of a panel template over its own object (a screen, or a panel of one), and
// closes it when the object is hidden: on request, for the first start's showing, or every time
// it is shown.
class PanelLauncher : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::GameObject> _panelTemplate;
    // None, or the first start's showing this launcher and its twin's share.
    std::shared_ptr<FirstStartShowing> _firstStartShowing;
    bool _openWhenShown = false;

    void Start() override;
    void OnEnable() override;
    // A first start's showing hidden before the player closed it is due again, on the twin that
    // takes this one's place.
    void OnDisable() override;

    void Open();
    void Close();
    [[nodiscard]] bool IsOpen() const { return _open.get() != nullptr; }
    [[nodiscard]] engine::GameObject* GetOpenPanel() const { return _open.get(); }

private:
    void OpenFirstStartShowing();

    engine::Ref<engine::GameObject> _open;
    bool _openIsFirstStartShowing = false;
};

} // namespace zelvoria
