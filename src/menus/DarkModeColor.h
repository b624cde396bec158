#pragma once

#include "engine/Component.h"
#include "engine/Render.h"

namespace zelvoria {

// Keeps the colour of the picture or label on its object in step with the colour scheme, so a
// text standing on a screen's background stays readable in both schemes. Screens repaint only
// their background panel; everything else that follows the scheme carries one of these.
class DarkModeColor : public engine::Component {
public:
    engine::Color lightColor{};
    engine::Color darkColor{};

    void OnEnable() override;
    // The settings screen switches the scheme while it is shown: follow it in the same frame.
    void Update() override;
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }

private:
    void Apply(bool darkMode);

    bool _appliedDarkMode = false;
    bool _applied = false;
};

} // namespace zelvoria
