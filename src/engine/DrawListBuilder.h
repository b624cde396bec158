#pragma once

#include "engine/Rect.h"
#include "engine/Render.h"

namespace engine {

class Scene;
struct CanvasNode;
class Image;
class Text;
class LineRenderer;

// Turns the scene into the frame's DrawList, in window pixels and drawing order. Objects inactive
// in the hierarchy, disabled graphics and fully transparent ones are left out.
class DrawListBuilder {
public:
    [[nodiscard]] static DrawList Build(const Scene& scene, Color clearColor);

private:
    static void AddImage(const CanvasNode& node, const Image& image, DrawList& list);
    static void AddSlices(const CanvasNode& node, const Sprite& sprite, const DrawQuad& whole, Rect r, DrawList& list);
    static void AddText(const CanvasNode& node, const Text& text, DrawList& list);
    static void AddLine(const CanvasNode& node, const LineRenderer& line, DrawList& list);
};

} // namespace engine
