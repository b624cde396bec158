#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/CalendarDate.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Render.h"
#include "platform/share/IShareSheet.h"
#include "shell/GameCanvasController.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace zelvoria {

class ShortV2GameController;

// The play modes, from the main menu: the endless run (open once level 10 is done), the daily
// challenge (and the sharing of its result) and relaxed mode, the same setting as in Settings.
// A run that came to its end comes back here, and the screen says how it went.
class ModesMenu : public GameCanvasController {
public:
    // The endless run opens when this level is done.
    static constexpr std::int32_t kEndlessAfterLevel = 10;

    engine::Ref<engine::Button> _endlessButton;
    // The button's face: in its own colour when the run is open, greyed while it is closed.
    engine::Ref<engine::Image> _endlessFace;
    engine::Color _endlessOpenColour{};
    engine::Color _endlessClosedColour{};
    engine::Ref<engine::Text> _endlessCaption;
    engine::Ref<engine::Text> _endlessNote;
    engine::Ref<engine::Text> _dailyCaption;
    engine::Ref<engine::Text> _dailyNote;
    engine::Ref<engine::Text> _relaxedCaption;
    engine::Ref<engine::GameObject> _shareButton;
    // How the last run went, while it is the news of this screen.
    engine::Ref<engine::Text> _outcome;
    // The day whose challenge the daily button plays; none: today on the player's clock.
    std::optional<CalendarDate> dailyDate;

    void OnBeforeActivateCanvas() override;
    void OnBeforeDeactivateCanvas() override {}
    void OnBackButtonPressed() override { OnCancelClicked(); }

    void OnEndlessClicked();
    void OnDailyClicked();
    void OnRelaxedClicked();
    // The counted daily result, as a line for the share sheet with the game's link.
    void OnShareClicked();
    void OnCancelClicked();

    [[nodiscard]] static bool IsEndlessOpen();
    // Today's date on the player's clock (or the one set), whose boards the daily button plays.
    [[nodiscard]] CalendarDate DailyDate() const;
    // What the share button hands the share sheet; none when no daily challenge was played.
    [[nodiscard]] std::optional<platform::ShareContent> DailyShareContent() const;

    // From the all-levels-completed screen: the endless run starts at once.
    static void StartEndlessRun(const GameConfiguration* configuration);

private:
    void Refresh();
    static void StartRun(ShortV2GameController& level);
};

// The level screen, when the scene has one.
[[nodiscard]] ShortV2GameController* LevelScreen();

} // namespace zelvoria
