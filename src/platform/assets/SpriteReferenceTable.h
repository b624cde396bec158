#pragma once

#include "engine/Render.h"

#include <map>
#include <string>

namespace platform {

// The pictures a catalogue holds, with how many loads of each are outstanding. Main thread only.
class SpriteReferenceTable {
public:
    // One count more on `reference`. If it holds no picture yet, `sprite` becomes its picture;
    // otherwise the held one stays. Returns the count now.
    int Acquire(const std::string& reference, engine::SpritePtr sprite);
    // One count less; at zero the picture is let go. False when the reference held nothing.
    bool Release(const std::string& reference);

    [[nodiscard]] engine::SpritePtr Find(const std::string& reference) const;
    [[nodiscard]] int Count(const std::string& reference) const;
    [[nodiscard]] std::size_t Size() const { return _held.size(); }

private:
    struct Held {
        engine::SpritePtr sprite;
        int count = 0;
    };
    std::map<std::string, Held> _held;
};

} // namespace platform
