#pragma once

namespace engine {

// The application as the desktop or the phone sees it.
class Application {
public:
    Application() = delete;
    // Whether the window has the player's attention: false from the frame in which the player
    // switched to another window or minimised this one, until the frame in which they came back.
    // True without a running engine.
    [[nodiscard]] static bool isFocused();
};

} // namespace engine
