#pragma once
// The notice that saving fails: a strip across the top of the screen reading "Progress cannot be
// saved: <reason>", shown over every screen while the player data says its saves fail and gone as
// soon as one succeeds. It lives on a root canvas of its own and takes no taps, so the game under
// it plays on.

#include "engine/Component.h"

#include "engine/Ref.h"
#include "engine/Translation.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace zelvoria {

class SaveFailureNotice final : public engine::Component {
public:
    static constexpr int kSortingOrder = 900; // above every screen, under a full-screen ad
    static constexpr const char* kPrefix = N_("Progress cannot be saved: ");

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> messageText;

    SaveFailureNotice() = default;
    SaveFailureNotice(const SaveFailureNotice&) = default;

    // Builds the notice as a new root object with its canvas, strip and text, hidden.
    static SaveFailureNotice* Create();

    // Every frame: shown while saving fails, with the latest reason.
    void Update() override;
    // Saves end on the writer's thread: a still screen looks again a few times a second.
    [[nodiscard]] double SecondsUntilOwnWork() const override { return kNoOwnWork; }
};

} // namespace zelvoria
