/*
 * Builds the plain objects of a screen in two steps: Stretch and Box create a child and place its
 * rectangle, then Fill and Label add a picture or a text to an existing object. LabelBox chains
 * both, handing the object from Box straight to Label.
 */
#include "scene/ui/Ui.h"

#include "engine/RectTransform.h"

namespace zelvoria::ui {

engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = object->transform();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With the anchors on opposite corners the size is counted relative to the parent's, so zero
    // means exactly as large.
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
    return object;
}

engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = object->transform();
    // Equal anchors make sizeDelta the size itself. In a 540 × 960 parent, anchor {0.5, 0.9} with
    // offset {0, -20} puts the centre at (270, 844).
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return object;
}

engine::Image* Fill(engine::GameObject* object, engine::Color color, bool raycastTarget) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* Label(engine::GameObject* object, const std::string& text, float fontSize, engine::Color color,
                    engine::TextAnchor alignment, bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    // A caption must not take the tap meant for the button under it.
    label->raycastTarget = false;
    return label;
}

engine::Text* LabelBox(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                       bool bold) {
    return Label(Box(parent, name, anchor, offset, size), text, fontSize, color, engine::TextAnchor::MiddleCenter,
                 bold);
}

} // namespace zelvoria::ui
