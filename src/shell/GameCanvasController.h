#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "shell/GameCanvasType.h"

namespace zelvoria {

class GameConfiguration;

// The base of every screen. A screen is shown only through GameManager::SwitchCanvas; it is
// inactive except between its OnBeforeActivateCanvas and its OnBeforeDeactivateCanvas.
class GameCanvasController : public engine::Component {
public:
    GameCanvasType canvasType = GameCanvasType::MainMenu;
    engine::Ref<GameConfiguration> gameConfiguration;
    engine::Ref<engine::GameObject> canvasPanel; // full-screen background, may be empty
    bool isCanvas4LowAspectRatio = false;
    engine::Ref<GameCanvasController> canvas4LowAspectRatio; // may be empty
    // The button that does what the back key does here (Back, Main Menu, Stay, …); a message shown
    // over the screen keeps clear of it. May be empty.
    engine::Ref<engine::GameObject> closingButton;
    bool useCustomdarkModeOffBGColor = false;
    engine::Color darkModeOffCustomBGColor{};

    // Just before the screen's object is activated (unless the caller skips it); the object is
    // still inactive here.
    virtual void OnBeforeActivateCanvas() = 0;
    // Just before the screen's object is deactivated because another screen is shown.
    virtual void OnBeforeDeactivateCanvas() = 0;
    // The back key went down while this screen is the active one.
    virtual void OnBackButtonPressed() = 0;
    // The pause key went down while this screen is the active one and nothing is over it. Most
    // screens have nothing to pause.
    virtual void OnPauseKeyPressed() {}
    // Where the keyboard focus goes first when the player comes to this screen: the part they will
    // want (a level's board); none: the first button from the top.
    [[nodiscard]] virtual engine::GameObject* GetKeyboardFocusEntry() const { return nullptr; }
    // Where the keyboard focus is held while nothing of the game manager's is over the screen: the
    // whole screen, or a panel of its own while one is open over the rest of it.
    [[nodiscard]] virtual engine::GameObject* GetKeyboardFocusScope() const { return gameObject(); }

    // The window changed shape while `twin` was shown (or since `twin` was shown last), and this
    // screen now replaces it as it stands, without the preparation of a fresh visit: it paints its
    // background, and a screen with more to carry takes that over from `twin`. Called while this
    // screen is still hidden; `twin` is hidden just after the call (or already was).
    virtual void OnTakeOverFromTwin(GameCanvasController& twin);

    // The twin in a wide window, otherwise this screen (and its twin forced hidden).
    [[nodiscard]] GameCanvasController* GetCanvas4CurrentAspectRatio();
    // The screen of this pair that the window's shape calls for, without hiding anything.
    [[nodiscard]] GameCanvasController* GetCanvasForWindowShape();
    // Paints canvasPanel with the background colour of the current colour scheme.
    void AdjustBGColor();

protected:
    GameCanvasController() = default;
    GameCanvasController(const GameCanvasController&) = default;
};

} // namespace zelvoria
