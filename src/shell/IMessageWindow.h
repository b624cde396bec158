#pragma once

#include <string>

#include "engine/Component.h"

namespace zelvoria {

// The one-line message window the game manager shows messages in (the menus' panel implements it).
// A component, so the scene can hand it over as a reference.
class IMessageWindow : public engine::Component {
public:
    virtual void DisplayMessage(const std::string& message) = 0;

protected:
    IMessageWindow() = default;
    IMessageWindow(const IMessageWindow&) = default;
};

} // namespace zelvoria
