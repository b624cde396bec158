/*
 * Paints the object's graphic on enabling and again when the stored dark mode differs from the one
 * last painted.
 */
#include "menus/DarkModeColor.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace zelvoria {

void DarkModeColor::OnEnable() { Apply(GameDataManager::IsDarkMode()); }

void DarkModeColor::Update() {
    const bool darkMode = GameDataManager::IsDarkMode();
    // _applied forces a first paint, since _appliedDarkMode starts as false and would otherwise
    // pass for light.
    if (!_applied || darkMode != _appliedDarkMode) {
        Apply(darkMode);
    }
}

void DarkModeColor::Apply(bool darkMode) {
    if (auto* graphic = GetComponent<engine::Graphic>()) {
        graphic->color = darkMode ? darkColor : lightColor;
    }
    _appliedDarkMode = darkMode;
    _applied = true;
}

} // namespace zelvoria
