/*
 * Builds the store screen: a title, a hint, three item cards and a back button. StoreItem turns a
 * StoreItemLook into a card and stores the parts that may change later, namely the detail, the
 * amount, the tick and the hourglass, in its ButtonStoreItem. BuildStoreMenu then connects each
 * card's Button to its handler in StoreMenu and keeps the card there, so the controller can reach
 * it after the build.
 */
#include "engine/Tweens.h"

#include "engine/Translation.h"
#include "menus/ButtonStoreItem.h"
#include "menus/StoreMenu.h"
#include "scene/SceneContext.h"
#include "scene/menus/MenuScreens.h"
#include "scene/ui/MenuLayout.h"
#include "scene/ui/PointerWords.h"

namespace zelvoria {

namespace {

// What differs between two cards; everything else is laid out alike by StoreItem. The texts are
// bare pointers, so they must outlive the struct, as the string literals in the constants below
// do. The tile colour lies behind an icon that is drawn in white.
struct StoreItemLook {
    const char* name;
    const char* title;
    const char* detail;
    const char* amount;
    MenuIcon icon;
    engine::Color tile;
};

constexpr engine::Vector2 kItemSize{480, 176};

// The card is centred across the parent at the height anchorY, a fraction of the parent's height.
// Parts are drawn in the order they are created, so shadow, rim and face have to come before the
// icon and the texts.
ButtonStoreItem* StoreItem(engine::GameObject* parent, const StoreItemLook& look, float anchorY) {
    engine::GameObject* object = ui::Box(parent, look.name, {0.5f, anchorY}, {0, 0}, kItemSize);
    // BuildStoreMenu fetches this Button again with GetComponent to attach the click handler, so
    // it has to sit on the same object as the ButtonStoreItem.
    object->AddComponent<engine::Button>();
    auto* item = object->AddComponent<ButtonStoreItem>();
    engine::GameObject* shadow = ui::Stretch(object, "Shadow");
    shadow->transform()->anchoredPosition = {0, -6};
    ui::RoundedFill(shadow, kItemSize, 28, ui::theme::kShadow);
    // A card on a card-coloured ground: its rim is what shows it is a thing to tap.
    engine::GameObject* rim = ui::Stretch(object, "Rim");
    ui::RoundedFill(rim, kItemSize, 28, ui::theme::kSlate);
    ui::FollowColourScheme(rim, ui::theme::kSlate, ui::theme::kMutedDark);
    engine::GameObject* face = ui::Stretch(object, "Face");
    // Six units less in each direction leaves 3 units of rim showing on every side. The corner
    // radius drops by the same 3, from 28 to 25, so the rim keeps an even width round the corners.
    face->transform()->sizeDelta = {-6, -6};
    ui::RoundedFill(face, {kItemSize.x - 6, kItemSize.y - 6}, 25, ui::theme::kCardLight, true);
    ui::FollowColourScheme(face, ui::theme::kCardLight, ui::theme::kCardDark);

    const engine::Vector2 tileSize{104, 104};
    engine::GameObject* tile = ui::Box(object, "IconTile", {0, 0.5f}, {70, 0}, tileSize);
    ui::RoundedFill(tile, tileSize, 26, look.tile);
    ui::IconImage(tile, "Icon", look.icon, {0.5f, 0.5f}, {0, 0}, 68, {1, 1, 1, 1});

    // From the card's left edge the tile spans 18 to 122 and the title 132 to 470. The detail
    // below it starts at 132 too but stops at 340, because the amount takes 344 to 472.
    engine::Text* title = ui::InkLabel(object, "Title", look.title, 25, {0, 0.5f}, {301, 34}, {338, 40}, true);
    title->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* detail =
        ui::InkLabel(object, "TextDetail", look.detail, 19, {0, 0.5f}, {236, -24}, {208, 56}, false, true);
    detail->alignment = engine::TextAnchor::MiddleLeft;
    item->_textDetail = detail;
    constexpr engine::Color kAmountOnDark{0.99f, 0.66f, 0.36f, 1};
    engine::Text* amount = ui::LabelBox(object, "TextAmount", look.amount, 23, ui::palette::kAccent, {1, 0.5f},
                                        {-72, -24}, {128, 44}, true);
    ui::FollowColourScheme(amount->gameObject(), ui::palette::kAccent, kAmountOnDark);
    item->_textAmount = amount;

    const engine::Vector2 markSize{54, 54};
    // Tick, hourglass and amount share one centre, 72 units in from the right edge and 24 below
    // the middle. The tick and the hourglass start inactive, so the amount is what shows at first;
    // showing two of them at once would draw one over the other.
    engine::GameObject* applied = ui::Box(object, "ImageApplied", {1, 0.5f}, {-72, -24}, markSize);
    item->_imageApplied = ui::RoundedFill(applied, markSize, 27, ui::palette::kGood);
    ui::IconImage(applied, "Icon", MenuIcon::Check, {0.5f, 0.5f}, {0, 0}, 36, {1, 1, 1, 1});
    applied->SetActive(false);

    // The turn is relative and its loops incremental, so each pass adds 180 degrees to the last
    // (180, 360, 540) instead of snapping back to the start. The loop count of -1 means it has no
    // end of its own.
    engine::Image* wait =
        ui::IconImage(object, "ImagePleaseWait", MenuIcon::Hourglass, {1, 0.5f}, {-72, -24}, 46, ui::palette::kInk);
    ui::FollowColourScheme(wait->gameObject(), ui::palette::kInk, ui::palette::kInkOnDark);
    // The hourglass keeps turning over while the item waits.
    engine::Tweens::LocalRotate(wait->transform(), 180.0f, 0.8f, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetDelay(0.4f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Incremental);
    wait->gameObject()->SetActive(false);
    item->_imagePleaseWait = wait->gameObject();
    return item;
}

constexpr StoreItemLook kRemoveAllAds{"ButtonRemoveAllAds", N_("No Ads Forever"), N_("* No ads, ever"),
                                      N_("FREE"),           MenuIcon::NoAds,      ui::palette::kBad};
constexpr StoreItemLook kUnlockAllLevels{"ButtonUnlockAllLevels",  N_("Unlock All Levels"),
                                         N_("* Every level open"), N_("FREE"),
                                         MenuIcon::Unlock,         ui::palette::kCalm};
// The detail and the count are starting texts; both labels are kept in the ButtonStoreItem, so
// they can be rewritten as the count moves on.
constexpr StoreItemLook kRemoveAdsFor24Hours{"ButtonRemoveAllAdsFor24Hours",
                                             N_("No Ads for 24 Hours"),
                                             "* Watch 5 Videos",
                                             "0 / 5",
                                             MenuIcon::Clock,
                                             ui::theme::kPurple};

} // namespace

GameCanvasController* BuildStoreMenu(SceneContext& context) {
    const ui::MenuScreenParts parts = ui::MenuScreen(context, "StoreMenu");
    auto* controller = parts.screen->AddComponent<StoreMenu>();
    controller->canvasType = GameCanvasType::StoreMenu;
    controller->gameConfiguration = context.configuration;
    controller->canvasPanel = parts.background;

    ui::ScreenTitle(parts.screen, "Store", 0.92f, 56);
    ui::InkLabel(parts.screen, "Hint", ui::PointerWords(context.services.platform, "Tap an item to get it"), 24,
                 {0.5f, 0.862f}, {0, 0}, {480, 40}, false, true);

    // The cards stand 0.21 of the screen's height apart and are 176 units tall, so they stay clear
    // of each other while the screen is at least about 839 units high (176 / 0.21).
    ButtonStoreItem* removeAds = StoreItem(parts.screen, kRemoveAllAds, 0.72f);
    ui::OnClick(removeAds->GetComponent<engine::Button>(), controller, &StoreMenu::OnRemoveAllAdsClicked);
    controller->_removeAllAdsButton = removeAds;
    ButtonStoreItem* unlock = StoreItem(parts.screen, kUnlockAllLevels, 0.51f);
    ui::OnClick(unlock->GetComponent<engine::Button>(), controller, &StoreMenu::OnUnlockAllLevelsClicked);
    controller->_removeUnlockAllLevelsButton = unlock;
    ButtonStoreItem* period = StoreItem(parts.screen, kRemoveAdsFor24Hours, 0.30f);
    ui::OnClick(period->GetComponent<engine::Button>(), controller, &StoreMenu::OnRemoveAllAdsFor24HoursClicked);
    controller->_removeAllAds424HoursButton = period;

    ui::PillStyle back;
    back.background = ui::theme::kSlate;
    back.icon = MenuIcon::Back;
    engine::Button* backButton =
        ui::PillButton(parts.screen, "ButtonBack", "Back", {0.5f, 0.085f}, {0, 0}, {220, 80}, back);
    ui::OnClick(backButton, controller, &StoreMenu::OnCancelClicked);
    controller->closingButton = backButton->gameObject();
    return controller;
}

} // namespace zelvoria
