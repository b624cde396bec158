/*
 * Turns one frame's key presses into focus moves, taps and pause requests. The focus scope is set
 * first, from the shown overlay or else from the last active canvas, and only then are the keys
 * read, so a move or a press already acts inside this frame's scope. It keeps no state between
 * frames.
 */
#include "shell/KeyboardPlay.h"

#include <utility>

#include "engine/Engine.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "shell/IModalOverlay.h"

namespace zelvoria {

void KeyboardPlay::Update(GameManager& manager) {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (runtime == nullptr) {
        return;
    }
    engine::KeyboardFocus& focus = runtime->keyboardFocus();
    IModalOverlay* overlay = manager.GetShownModalOverlay();
    GameCanvasController* active = manager.GetLastActiveCanvas();
    if (overlay != nullptr) {
        focus.SetScope(overlay->GetModalOverlayObject());
    } else if (active != nullptr) {
        focus.SetScope(active->GetKeyboardFocusScope(), active->GetKeyboardFocusEntry());
    } else {
        focus.SetScope(nullptr);
    }

    static constexpr std::pair<engine::KeyCode, engine::FocusDirection> kArrows[] = {
        {engine::KeyCode::Left, engine::FocusDirection::Left},
        {engine::KeyCode::Right, engine::FocusDirection::Right},
        {engine::KeyCode::Up, engine::FocusDirection::Up},
        {engine::KeyCode::Down, engine::FocusDirection::Down},
    };
    // Each arrow is tested on its own, so Left and Up going down in the same frame move the focus
    // twice, left first.
    for (const auto& [key, direction] : kArrows) {
        if (engine::Input::GetKeyDown(key)) {
            focus.Move(direction);
        }
    }
    // One condition covers both keys, so Return and Space going down together press once.
    if (engine::Input::GetKeyDown(engine::KeyCode::Enter) || engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        // A message with nothing to press on it is answered the way the back key answers it.
        if (focus.Press() == engine::FocusPress::NothingToPress && overlay != nullptr) {
            overlay->OnModalOverlayBackPressed();
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::P) && overlay == nullptr && active != nullptr) {
        active->OnPauseKeyPressed();
    }
}

} // namespace zelvoria
