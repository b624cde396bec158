#pragma once
// Takes the built game through every screen and panel a player can meet, in the window's present
// shape and in both colour schemes, and checks the layout of each (LayoutCheck.h).

#include <functional>
#include <string>
#include <vector>

#include "scene/layoutcheck/LayoutCheck.h"

namespace engine {
class Scene;
}

namespace zelvoria::layoutcheck {

// What the tour needs of the running game: frames run, and whether a stop was asked for.
struct LayoutTourDriver {
    std::function<void(int frames)> frames;
    std::function<bool()> interrupted = [] { return false; };
};

// One view the tour looked at: its name ("AboutMenu", "StoreMenu+message") and scheme.
struct LayoutView {
    std::string name;
    std::string scheme; // "light" or "dark"
};

// Calls `look` at every view, with the scene laid out as a player would see it there.
void VisitEveryView(const LayoutTourDriver& driver,
                    const std::function<void(const LayoutView&, const LayoutTargets&)>& look);

// Every fault of every view, one line each: "<view> <W>x<H> <scheme>: <element>: <what>".
[[nodiscard]] std::vector<std::string> CheckEveryView(const engine::Scene& scene, const LayoutTourDriver& driver);

// The line of one fault of one view, as CheckEveryView writes it.
[[nodiscard]] std::string FaultLine(const LayoutView& view, const LayoutFault& fault);

} // namespace zelvoria::layoutcheck
