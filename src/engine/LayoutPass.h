#pragma once

namespace engine {

class Scene;

// Brings layout-driven rectangles up to date before drawing: grids place their children (outer
// grids first, so nested ones see their cell size) and sliders size their fills.
class LayoutPass {
public:
    static void Apply(const Scene& scene);
};

} // namespace engine
