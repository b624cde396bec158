// The tour's pictures show each screen as a player sees it: the share sheet it opens for its own
// picture is gone again before the pictures after it are taken, and a daily result is pictured with
// the sheet it is shared through.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ZelvoriaProcess.h"
#include "platform/image/Png.h"

namespace {

class TourPictures : public zelvoria::testing::ZelvoriaProcessTest {};

struct Pixel {
    std::uint8_t r, g, b;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
}

Pixel At(const engine::Sprite& picture, int x, int y) {
    const auto at = static_cast<std::size_t>((y * picture.width + x) * 4);
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

TEST_F(TourPictures, TheCelebrationIsNotTakenUnderTheShareSheet) {
    const std::filesystem::path out = WorkingFolder() / "tour";
    const Finished tour = Run({"tour", "--out", out.string()}, Seconds(240));
    ASSERT_EQ(tour.status, 0) << tour.output;

    const engine::Sprite completed = platform::LoadPng(out / "LevelCompletedMenu.png");
    const engine::Sprite celebration = platform::LoadPng(out / "CelebrationPopUp.png");
    const engine::Sprite share = platform::LoadPng(out / "ShareSheet.png");
    ASSERT_EQ(celebration.width, completed.width);
    ASSERT_EQ(celebration.height, completed.height);
    // The left edge halfway down lies outside both the pop-up and the sheet's card: there the
    // celebration shows the level-completed screen's own background, where the sheet would shade it.
    const int x = 2;
    const int y = celebration.height / 2;
    EXPECT_EQ(At(celebration, x, y), At(completed, x, y));
    EXPECT_NE(At(share, x, y), At(completed, x, y)) << "the sheet's shade is expected to darken this spot";
}

TEST_F(TourPictures, TheDailyResultIsTheModesMenuAfterAChallengeWithItsShareSheetOverIt) {
    const std::filesystem::path out = WorkingFolder() / "tour";
    const Finished tour = Run({"tour", "--out", out.string()}, Seconds(240));
    ASSERT_EQ(tour.status, 0) << tour.output;
    const engine::Sprite modes = platform::LoadPng(out / "ModesMenu.png");
    const engine::Sprite result = platform::LoadPng(out / "DailyResult.png");
    const engine::Sprite share = platform::LoadPng(out / "DailyResultShareSheet.png");
    ASSERT_EQ(result.width, modes.width);
    ASSERT_EQ(result.height, modes.height);
    EXPECT_NE(result.rgba, modes.rgba) << "the result, its share button and the run's outcome are on it";
    // As above: the sheet's shade over the menu's left edge, which the result picture shows bare.
    const int x = 2;
    const int y = result.height / 2;
    EXPECT_EQ(At(result, x, y), At(modes, x, y));
    EXPECT_NE(At(share, x, y), At(result, x, y));
}

} // namespace
