/*
 * Looks effects up by name in one table that is built on first use and shared by all three public
 * functions. Synthesis runs the stored function on the caller's buffer.
 */
#include "SoundEffects.h"

#include "SoundEffectTable.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

const SoundEffectTable& Effects() {
    // A function-local static is initialized once, even with several threads; later calls return
    // the same table.
    static const SoundEffectTable effects = [] {
        SoundEffectTable table;
        AddPlaySoundEffects(table);
        AddScreenSoundEffects(table);
        return table;
    }();
    return effects;
}

} // namespace

bool HasSoundEffect(std::string_view name) { return Effects().count(name) != 0; }

std::vector<std::string_view> SoundEffectNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, effect] : Effects()) {
        names.push_back(name);
    }
    return names;
}

void SynthesizeSoundEffect(std::string_view name, SoundBuffer& buffer) {
    const auto it = Effects().find(name);
    if (it == Effects().end()) {
        // Thrown before the buffer is touched, so an unknown name leaves it unchanged.
        throw std::invalid_argument("no sound effect '" + std::string(name) + "'");
    }
    it->second(buffer);
}

} // namespace tools
