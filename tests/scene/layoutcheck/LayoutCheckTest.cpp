// The layout check finds a fault planted in the real scene, names it, and finds none on a clean
// screen: a text longer than its box, a toast over the way out, a dark button on the dark ground.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "menus/ToastPresenter.h"
#include "scene/layoutcheck/LayoutCheck.h"
#include "scene/layoutcheck/LayoutTour.h"
#include "shell/GameCanvasController.h"
#include "shell/GameManager.h"
#include "support/GameHarness.h"

namespace zelvoria::testing {
namespace {

// Both tests here that start a game use these options. The long title case depends on drawPixels,
// since its fault is purely a matter of how wide the text measures.
HarnessOptions RealText() {
    HarnessOptions options;
    options.drawPixels = true; // texts are measured with the font the game draws them in
    options.simulatedAds = false;
    options.platform = platform::PlatformKind::Other;
    return options;
}

// Runs the check over the whole scene, with opaque black as its second argument, and flattens each
// fault to "element: what". The expected strings in kPlanted are matched against this form, so a
// change to the separator breaks every row.
std::vector<std::string> Faults(GameHarness& game, const layoutcheck::LayoutTargets& targets) {
    std::vector<std::string> lines;
    for (const layoutcheck::LayoutFault& fault :
         layoutcheck::CheckLayout(game.Engine().scene(), {0, 0, 0, 1}, targets)) {
        lines.push_back(fault.element + ": " + fault.what);
    }
    return lines;
}

// Reads the live state of the game, so call it again after anything changes: a toast raised by a
// plant is only among the messages of a later call. The pointers stay owned by the game and must
// be used before it runs on.
layoutcheck::LayoutTargets TargetsOf(GameHarness& game) {
    layoutcheck::LayoutTargets targets;
    targets.closingButton = game.ActiveScreen()->closingButton.get();
    // The cast gives null for any other kind of presenter. Then, as when no toast is up, messages
    // stays empty and only the closing button is passed on.
    if (auto* toasts = dynamic_cast<ToastPresenter*>(game.Manager()._toastPresenter.get())) {
        if (toasts->GetShownToast() != nullptr) {
            targets.messages.push_back(toasts->GetShownToast());
        }
    }
    return targets;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// One row of the test below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; plant runs once the screen has settled and been found free of
// faults.
struct PlantedFault {
    const char* name;
    GameCanvasType screen;
    bool dark;
    std::function<void(GameHarness&)> plant;
    const char* expected; // the start of the line it must give
};

const PlantedFault kPlanted[] = {
    {"TextLongerThanItsBox", GameCanvasType::MainMenu, false,
     [](GameHarness& game) {
         game.Find("Canvas/MainMenu/Title")->GetComponent<engine::Text>()->text = "Zelvoria Zelvoria Zelvoria Zelvoria";
     },
     "Canvas/MainMenu/Title: text \"Zelvoria Zelvoria Zelvoria Zelvoria\" takes"},
    {"ToastOverBack", GameCanvasType::StoreMenu, false,
     [](GameHarness& game) {
         game.Manager().ShowToast("Picture saved");
         // GetShownToast can return null, so these frames must be enough for the toast to be up
         // before it is moved.
         game.Frames(30);
         auto* toasts = dynamic_cast<ToastPresenter*>(game.Manager()._toastPresenter.get());
         engine::GameObject* toast = toasts->GetShownToast();
         const engine::GameObject* back = game.Find("Canvas/StoreMenu/ButtonBack");
         // Moved onto Back after the presenter placed it, and looked at before it can move again.
         const auto from = toast->transform()->GetWorldCorners()[0];
         const auto to = back->transform()->GetWorldCorners()[0];
         // Only the height changes: the gap between the two bottom left corners is added to the
         // toast's own offset. With the toast's corner at y 100 and Back's at 20, it moves by -80
         // and the two bottoms line up.
         toast->transform()->anchoredPosition.y += to.y - from.y;
     },
     "Toasts/Toast(Clone): lies over the screen's closing button Canvas/StoreMenu/ButtonBack"},
    {"DarkButtonOnTheDarkBackground", GameCanvasType::AboutMenu, true,
     [](GameHarness& game) {
         // The colour goes on the Face child, but the expected line names its parent, the button.
         // The row asks for dark mode because this near black would stand out on a light ground.
         game.Find("Canvas/AboutMenu/ButtonIconGroup/ButtonShareApp/Face")->GetComponent<engine::Image>()->color = {
             0.12f, 0.13f, 0.17f, 1};
     },
     "Canvas/AboutMenu/ButtonIconGroup/ButtonShareApp: button has a contrast of"},
};

class LayoutCheckFinds : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(LayoutCheckFinds, APlantedFaultWithItsLine) {
    const PlantedFault& planted = GetParam();
    GameHarness game(RealText());
    // Set for the light rows too, so no row relies on the scheme it happens to find, and before
    // the switch, so the screen settles in the scheme under test.
    GameDataManager::SetDarkMode(planted.dark);
    game.Manager().SwitchCanvas(planted.screen, true);
    game.Frames(60);
    ASSERT_EQ(game.ActiveType(), planted.screen);
    // A fault that was there already could match the expected line and pass for the planted one,
    // so the same check must come back empty first.
    const std::vector<std::string> before = Faults(game, TargetsOf(game));
    EXPECT_TRUE(before.empty()) << "the screen was not clean before the fault was planted:\n" << Joined(before);

    planted.plant(game);
    const std::vector<std::string> after = Faults(game, TargetsOf(game));
    bool found = false;
    for (const std::string& line : after) {
        // rfind at position 0 matches only at the start of the line. The figures after "takes" or
        // "a contrast of" are thus left open, and further faults caused by the same plant do not
        // fail the test.
        found = found || line.rfind(planted.expected, 0) == 0;
    }
    EXPECT_TRUE(found) << "expected a line starting " << planted.expected << "\ngot:\n" << Joined(after);
}

INSTANTIATE_TEST_SUITE_P(Planted, LayoutCheckFinds, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<PlantedFault>& row) { return std::string(row.param.name); });

TEST(LayoutCheckLine, NamesTheViewTheShapeTheSchemeAndTheElement) {
    // The expected 540x960 is in neither argument of FaultLine, and RealText sets no size either.
    GameHarness game(RealText());
    const layoutcheck::LayoutFault fault{"Toasts/Toast(Clone)",
                                         "lies over the screen's closing button Canvas/StoreMenu/ButtonBack"};
    EXPECT_EQ(layoutcheck::FaultLine({"StoreMenu+toast", "dark"}, fault),
              "StoreMenu+toast 540x960 dark: Toasts/Toast(Clone): lies over the screen's closing button "
              "Canvas/StoreMenu/ButtonBack");
}

TEST(LayoutCheckContrast, FollowsWcag) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: 1.05 / 0.05 = 21 for
    // black and white, and 1 for equal colours.
    EXPECT_NEAR(layoutcheck::ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(layoutcheck::ContrastRatio({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0, 1e-9);
    // Mid grey #777 on white is the well-known 4.48:1, just short of 4.5.
    const float grey = 0x77 / 255.0f;
    // #777 has a relative luminance of about 0.184, so the ratio is 1.05 / 0.234, about 4.48.
    EXPECT_NEAR(layoutcheck::ContrastRatio({grey, grey, grey, 1}, {1, 1, 1, 1}), 4.48, 0.01);
}

} // namespace
} // namespace zelvoria::testing
