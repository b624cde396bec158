#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Render.h"

namespace zelvoria {

// Holds the frames its players have been given, for as long as its owner wants them. A screen
// that shows the same animation again and again — the tiles' markers, on every board of a level —
// keeps the frames between showings instead of having them read and decoded each time; the frames
// of players without a keeper go as soon as none of them is shown.
class AnimationFramesKeeper {
public:
    void Keep(const std::string& animation, const std::vector<engine::SpritePtr>& frames) {
        _frames[animation] = frames;
    }
    void Clear() { _frames.clear(); }
    [[nodiscard]] bool Holds(const std::string& animation) const { return _frames.contains(animation); }

private:
    std::map<std::string, std::vector<engine::SpritePtr>> _frames;
};

} // namespace zelvoria
