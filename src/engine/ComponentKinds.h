#pragma once
// Which engine roles a component type plays, worked out once when it is added, so the frame's
// walks (drawing, layout, pointer routing) skip objects without asking every component.

#include <cstdint>
#include <type_traits>

namespace engine {

class RectTransform;
class Graphic;
class Canvas;
class CanvasGroup;
class GridLayoutGroup;
class LineRenderer;
class Slider;
class IPointerDownHandler;
class IPointerUpHandler;
class IPointerClickHandler;
class Component;

enum ComponentKind : std::uint32_t {
    kKindTransform = 1u << 0,
    kKindGraphic = 1u << 1,
    kKindCanvas = 1u << 2,
    kKindCanvasGroup = 1u << 3,
    kKindLayout = 1u << 4,
    kKindLine = 1u << 5,
    kKindSlider = 1u << 6,
    kKindPointerDown = 1u << 7,
    kKindPointerUp = 1u << 8,
    kKindPointerClick = 1u << 9,
    kKindUpdates = 1u << 10, // the type has an Update of its own (asked when a still screen may sleep)
};

template <class T>
[[nodiscard]] constexpr std::uint32_t KindsOf() {
    std::uint32_t kinds = 0;
    if constexpr (std::is_base_of_v<RectTransform, T>)
        kinds |= kKindTransform;
    if constexpr (std::is_base_of_v<Graphic, T>)
        kinds |= kKindGraphic;
    if constexpr (std::is_base_of_v<Canvas, T>)
        kinds |= kKindCanvas;
    if constexpr (std::is_base_of_v<CanvasGroup, T>)
        kinds |= kKindCanvasGroup;
    if constexpr (std::is_base_of_v<GridLayoutGroup, T>)
        kinds |= kKindLayout;
    if constexpr (std::is_base_of_v<LineRenderer, T>)
        kinds |= kKindLine;
    if constexpr (std::is_base_of_v<Slider, T>)
        kinds |= kKindSlider;
    if constexpr (std::is_base_of_v<IPointerDownHandler, T>)
        kinds |= kKindPointerDown;
    if constexpr (std::is_base_of_v<IPointerUpHandler, T>)
        kinds |= kKindPointerUp;
    if constexpr (std::is_base_of_v<IPointerClickHandler, T>)
        kinds |= kKindPointerClick;
    // &T::Update names the Update of the nearest class that declares one: Component's own does nothing.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        kinds |= kKindUpdates;
    return kinds;
}

} // namespace engine
