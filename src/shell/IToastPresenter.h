#pragma once

#include <string>

#include "engine/Component.h"

namespace zelvoria {

// Short notes that fade in over whatever screen is up and go by themselves: a star earned, a
// reward arrived, a picture saved (the menus' presenter implements it). A component, so the scene
// hands it over as a reference.
class IToastPresenter : public engine::Component {
public:
    virtual void ShowToast(const std::string& text) = 0;

protected:
    IToastPresenter() = default;
    IToastPresenter(const IToastPresenter&) = default;
};

// Something open over a screen that the back key closes before the screen hears of it. The game
// manager asks every one shown under the active screen.
class IBackKeyTaker {
public:
    virtual ~IBackKeyTaker() = default;
    // Answers whether it took the back key (and so closed itself).
    virtual bool TakeBackKey() = 0;
};

} // namespace zelvoria
