/*
 * Builds the list of keys on a canvas of its own: a shade, a card on it, a header and one row for
 * each entry of kKeyList. Row places three Cell labels side by side, and the header goes through
 * the same code so its columns line up with the rest.
 */
#include <string>

#include "engine/Translation.h"

#include "engine/Canvas.h"
#include "menus/KeysPanel.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "shell/KeyList.h"

namespace zelvoria {

namespace {

constexpr engine::Vector2 kCardSize{500, 720};
constexpr float kRowHeight = 70;
// Measured down from the card's top edge. Row i stands at -170 - 70 * i, so the third is at -310;
// a longer list grows towards the Back button, and kCardSize has to grow with it.
constexpr float kFirstRowY = -170;

engine::Text* Cell(engine::GameObject* row, const char* name, std::string_view text, float x, float width,
                   float fontSize, bool bold, bool muted) {
    engine::Text* label = ui::InkLabel(row, name, std::string(text), fontSize, {0.5f, 0.5f}, {x, 0},
                                       {width, kRowHeight - 4}, bold, muted);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

// Keyboard, gamepad and what it does, side by side.
void Row(engine::GameObject* card, const std::string& name, float y, std::string_view keyboard,
         std::string_view gamepad, std::string_view action, bool header) {
    engine::GameObject* row = ui::Box(card, name, {0.5f, 1}, {0, y}, {470, kRowHeight});
    const float size = header ? 18.0f : 19.0f;
    // The cells are placed from the middle of the 470 wide row: they cover -230 to -80, -75 to 45
    // and 50 to 230, with gaps of 5. Widening one means moving its neighbours.
    Cell(row, "TextKeyboard", keyboard, -155, 150, size, true, header);
    // An entry without a gamepad key shows a dash instead of a blank cell.
    Cell(row, "TextGamepad", gamepad.empty() ? std::string_view("\u2013") : gamepad, -15, 120, size, true, header);
    Cell(row, "TextAction", action, 140, 180, header ? 18.0f : 17.0f, false, true);
}

} // namespace

KeysPanel* BuildKeysPanel(SceneContext& context) {
    engine::GameObject* root = engine::GameObject::Create("KeysPanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = KeysPanel::kSortingOrder;
    auto* panel = root->AddComponent<KeysPanel>();
    panel->gameConfiguration = context.configuration;

    engine::GameObject* shade = ui::Shade(root, "PanelKeys");
    // The component lives on the root, which stays active; only this shade is hidden at the end.
    panel->_panel = shade;
    engine::GameObject* card = ui::Card(shade, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
    ui::InkLabel(card, "Title", "Keys", 36, {0.5f, 1}, {0, -50}, {400, 56}, true);
    Row(card, "Header", -110, N_("Keyboard"), N_("Gamepad"), "", true);
    for (std::size_t i = 0; i < kKeyList.size(); ++i) {
        const KeyListEntry& entry = kKeyList[i];
        Row(card, "Row" + std::to_string(i + 1), kFirstRowY - kRowHeight * static_cast<float>(i), entry.keyboard,
            entry.gamepad, entry.action, false);
    }
    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* close = ui::PillButton(card, "ButtonBack", "Back", {0.5f, 0}, {0, 60}, {220, 72}, back);
    ui::OnClick(close, panel, &KeysPanel::OnCloseClicked);
    shade->SetActive(false);
    return panel;
}

} // namespace zelvoria
