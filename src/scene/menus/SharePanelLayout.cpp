#include "engine/Canvas.h"

#include "engine/Translation.h"
#include "menus/SharePanel.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"

namespace zelvoria {

namespace {

constexpr engine::Vector2 kCardSize{480, 860};
constexpr engine::Vector2 kButtonSize{360, 70};

// Each button made here starts at offset (0, 0) from the card's top centre, so the three lie on
// top of one another until they are given their own heights.
engine::Button* TargetButton(engine::GameObject* card, const char* name, const char* caption, engine::Color colour,
                             MenuIcon icon) {
    ui::PillStyle style;
    style.background = colour;
    style.icon = icon;
    style.fontSize = 26;
    return ui::PillButton(card, name, caption, {0.5f, 1}, {0, 0}, kButtonSize, style);
}

} // namespace

SharePanel* BuildSharePanel(SceneContext& context) {
    engine::GameObject* root = engine::GameObject::Create("SharePanel");
    root->AddComponent<engine::Canvas>()->sortingOrder = SharePanel::kSortingOrder;
    auto* panel = root->AddComponent<SharePanel>();
    panel->gameConfiguration = context.configuration;

    engine::GameObject* shade = ui::Shade(root, "PanelSheet");
    engine::GameObject* card = ui::Card(shade, "Card", {0.5f, 0.5f}, {0, 0}, kCardSize);
    ui::InkLabel(card, "Title", "Share", 36, {0.5f, 1}, {0, -45}, {400, 56}, true);

    const engine::Vector2 previewSize{440, 260};
    engine::GameObject* frame = ui::Box(card, "PreviewFrame", {0.5f, 1}, {0, -220}, previewSize);
    ui::RoundedFill(frame, previewSize, 18, {0.12f, 0.13f, 0.17f, 1});
    engine::GameObject* picture = ui::Stretch(frame, "ImagePreview");
    picture->transform()->sizeDelta = {-16, -16};
    engine::Image* preview = ui::Fill(picture, {1, 1, 1, 1});
    preview->preserveAspect = true;

    // Wide enough that the words of the share's sentence do not leave one alone on a line.
    engine::Text* message = ui::InkLabel(card, "TextMessage", "", 16, {0.5f, 1}, {0, -402}, {456, 84}, false, true);

    engine::Button* copy =
        TargetButton(card, "ButtonCopy", N_("Copy text and link"), ui::palette::kCalm, MenuIcon::Copy);
    engine::Button* save =
        TargetButton(card, "ButtonSavePicture", N_("Save picture"), ui::palette::kGood, MenuIcon::Picture);
    engine::Button* email = TargetButton(card, "ButtonEmail", N_("E-mail"), ui::theme::kPurple, MenuIcon::Mail);
    ui::PillStyle cancelStyle;
    cancelStyle.background = ui::theme::kSlate;
    cancelStyle.icon = MenuIcon::Back;
    engine::Button* cancel = ui::PillButton(card, "ButtonCancel", "Cancel", {0.5f, 0}, {0, 60}, {240, 70}, cancelStyle);
    ui::OnClick(copy, panel, &SharePanel::OnCopyClicked);
    ui::OnClick(save, panel, &SharePanel::OnSavePictureClicked);
    ui::OnClick(email, panel, &SharePanel::OnEmailClicked);
    ui::OnClick(cancel, panel, &SharePanel::OnCancelClicked);

    // Slim, as the toasts: the notice finds a place clear of the words and buttons of the screen under it.
    const engine::Vector2 noticeSize{500, 76};
    engine::GameObject* notice = ui::Box(root, "PanelNotice", {0.5f, 0.1f}, {0, 0}, noticeSize);
    ui::RoundedFill(notice, noticeSize, 22, {0.13f, 0.14f, 0.19f, 0.96f});
    engine::GameObject* noticeText = ui::Stretch(notice, "TextNotice");
    noticeText->transform()->sizeDelta = {-28, -8};
    engine::Text* noticeLabel = ui::Label(noticeText, "", 18, ui::palette::kInkOnDark);

    panel->_panelSheet = shade;
    panel->_previewFrame = frame;
    panel->_imagePreview = preview;
    panel->_textMessage = message;
    panel->_buttonCopy = copy;
    panel->_buttonSavePicture = save;
    panel->_buttonEmail = email;
    panel->_buttonCancel = cancel;
    panel->_firstButtonY = -495;
    panel->_buttonStep = 82;
    panel->_panelNotice = notice;
    panel->_textNotice = noticeLabel;
    shade->SetActive(false);
    notice->SetActive(false);
    return panel;
}

} // namespace zelvoria
