#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Component.h"
#include "shell/SoundClip.h"

namespace zelvoria {

// What the game manager needs of a level (the gameplay's level implements it): which level it is, the
// custom answer sound of one of its boards, and giving its pictures back when another level loads.
// A component, so the scene can hand it over as a reference.
class ILevelAssets : public engine::Component {
public:
    [[nodiscard]] virtual std::int32_t LevelId() const = 0;
    // The board's own sound for a right (succeeded) or wrong answer, or null when it has none.
    [[nodiscard]] virtual const SoundClip* CustomAnswerSound(std::size_t board, bool succeeded) const = 0;
    virtual void ReleaseLevelAssets() = 0;

protected:
    ILevelAssets() = default;
    ILevelAssets(const ILevelAssets&) = default;
};

} // namespace zelvoria
