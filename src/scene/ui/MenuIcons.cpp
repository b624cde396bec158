/*
 * Paints the white icons and the rounded panels, and keeps each finished picture for the life of
 * the process. An icon request goes through PaintIcon, which fills and erases shapes given in
 * fractions of the icon's side; the small helpers at the top turn those into pixels for
 * IconPainter. Panels and rims are instead sized in canvas units, turned into whole pixels and
 * looked up by those pixels. All three caches are guarded by one mutex, which is held while a
 * picture is painted.
 */
#include "scene/ui/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "scene/ui/IconPainter.h"

namespace zelvoria {

namespace {

using engine::Vector2;
using Shape = IconPainter::Shape;

constexpr int kIconPixels = 128;
// Two pixels to a canvas unit. The same number goes into the sprite's pixelsPerUnit, so a border
// of 56 pixels shows as a corner of 28 units.
constexpr float kBoxPixelsPerUnit = 2.0f;

// Icons are drawn in units of the icon's side: (0, 0) top-left, (1, 1) bottom-right.
Vector2 U(float x, float y) { return {x * kIconPixels, y * kIconPixels}; }
// For lengths such as radii and stroke widths, where U is for points: a stroke of 0.07 comes out
// about 9 pixels wide.
float S(float units) { return units * kIconPixels; }

Shape Circle(float x, float y, float r) { return IconPainter::Circle(U(x, y), S(r)); }
Shape Ring(float x, float y, float r, float w) { return IconPainter::Ring(U(x, y), S(r), S(w)); }
// Angles are passed on in degrees, unscaled. Zero points right and they grow clockwise, so 180 to
// 360 is the upper half, as the lock's shackle uses it, and -50 to 50 opens to the right, as the
// sound waves do.
Shape Arc(float x, float y, float r, float w, float from, float to) {
    return IconPainter::Arc(U(x, y), S(r), S(w), from, to);
}
Shape Line(float x0, float y0, float x1, float y1, float w) { return IconPainter::Line(U(x0, y0), U(x1, y1), S(w)); }
Shape Box(float x0, float y0, float x1, float y1, float r) {
    return IconPainter::RoundedBox(U(x0, y0), U(x1, y1), S(r));
}
// Takes its points as fractions and scales them here. Points that are already in pixels, such as
// those from StarPoints, must go straight to IconPainter::Polygon or they would be multiplied by
// 128 twice.
Shape Poly(std::initializer_list<Vector2> unitPoints) {
    std::vector<Vector2> points;
    for (const Vector2& p : unitPoints) {
        points.push_back(U(p.x, p.y));
    }
    return IconPainter::Polygon(std::move(points));
}

void Speaker(IconPainter& p) {
    p.Fill(Poly({{0.12f, 0.38f}, {0.28f, 0.38f}, {0.48f, 0.20f}, {0.48f, 0.80f}, {0.28f, 0.62f}, {0.12f, 0.62f}}));
}

// Each stem stands on the right edge of its head, and the slanted beam is painted over the stems'
// upper ends, hiding their round caps.
void Note(IconPainter& p) {
    p.Fill(Circle(0.30f, 0.72f, 0.11f));
    p.Fill(Circle(0.70f, 0.64f, 0.11f));
    p.Fill(Line(0.385f, 0.72f, 0.385f, 0.27f, 0.065f));
    p.Fill(Line(0.785f, 0.64f, 0.785f, 0.19f, 0.065f));
    p.Fill(Poly({{0.355f, 0.22f}, {0.815f, 0.12f}, {0.815f, 0.26f}, {0.355f, 0.36f}}));
}

// The open shackle sits 0.10 higher. Its right leg still reaches into the body at 0.50, while the
// left one stops at 0.36, or about 0.40 with its round end, and so leaves a gap above the body's
// top at 0.46. The keyhole is cut after the body is filled, as a later fill would close it again.
void Lock(IconPainter& p, bool open) {
    p.Fill(Box(0.22f, 0.46f, 0.78f, 0.88f, 0.08f));
    if (open) {
        p.Fill(Arc(0.50f, 0.30f, 0.17f, 0.085f, 180, 360));
        p.Fill(Line(0.67f, 0.30f, 0.67f, 0.50f, 0.085f));
        p.Fill(Line(0.33f, 0.30f, 0.33f, 0.36f, 0.085f));
    } else {
        p.Fill(Arc(0.50f, 0.40f, 0.17f, 0.085f, 180, 360));
        p.Fill(Line(0.33f, 0.40f, 0.33f, 0.50f, 0.085f));
        p.Fill(Line(0.67f, 0.40f, 0.67f, 0.50f, 0.085f));
    }
    p.Erase(Circle(0.50f, 0.63f, 0.06f));
    p.Erase(Line(0.50f, 0.63f, 0.50f, 0.76f, 0.055f));
}

// The right-hand version mirrors the left one about the middle: 0.66 is 1 - 0.34 and 0.38 is 1 -
// 0.62. Both strokes end at the same tip, where their round ends make a smooth joint.
void Chevron(IconPainter& p, bool left) {
    const float tip = left ? 0.34f : 0.66f;
    const float tail = left ? 0.62f : 0.38f;
    p.Fill(Line(tail, 0.20f, tip, 0.50f, 0.12f));
    p.Fill(Line(tip, 0.50f, tail, 0.80f, 0.12f));
}

// Ten points 36 degrees apart, taking the outer and the inner radius in turn, give five tips. The
// first lies at -90 degrees, which is straight up because y grows downwards: for the Star icon
// that is (0.50, 0.11). The points returned are already in pixels.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float radians = (-90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        points.push_back(U(cx + radius * std::cos(radians), cy + radius * std::sin(radians)));
    }
    return points;
}

// Eight short strokes make the teeth, running from 0.26 to 0.38 out from the centre. The disc of
// radius 0.29 then covers their inner ends, and the hole is cut last so that it goes through
// everything.
void Gear(IconPainter& p) {
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float radians = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        p.Fill(Line(0.5f + 0.26f * c, 0.5f + 0.26f * s, 0.5f + 0.38f * c, 0.5f + 0.38f * s, 0.14f));
    }
    p.Fill(Circle(0.5f, 0.5f, 0.29f));
    p.Erase(Circle(0.5f, 0.5f, 0.12f));
}

// Shapes act in the order written: a Fill covers what is there and an Erase cuts through all that
// came before, so moving a line can change the icon. A MenuIcon without a case here would be
// returned, and then cached, as a picture with nothing painted on it.
engine::SpritePtr PaintIcon(MenuIcon icon) {
    IconPainter p(kIconPixels, kIconPixels);
    switch (icon) {
    case MenuIcon::SoundOn:
        Speaker(p);
        p.Fill(Arc(0.50f, 0.50f, 0.14f, 0.07f, -50, 50));
        p.Fill(Arc(0.50f, 0.50f, 0.28f, 0.07f, -50, 50));
        break;
    case MenuIcon::SoundOff:
        Speaker(p);
        p.Fill(Line(0.62f, 0.38f, 0.86f, 0.62f, 0.075f));
        p.Fill(Line(0.62f, 0.62f, 0.86f, 0.38f, 0.075f));
        break;
    case MenuIcon::MusicOn: Note(p); break;
    case MenuIcon::MusicOff:
        Note(p);
        // The cut is wider than the stroke that follows, which leaves a clear gap of (0.19 -
        // 0.075) / 2, about 7 pixels, on both sides of the slash. Without it a white slash would
        // melt into the white note. NoAds does the same.
        p.Erase(Line(0.14f, 0.14f, 0.86f, 0.86f, 0.19f));
        p.Fill(Line(0.14f, 0.14f, 0.86f, 0.86f, 0.075f));
        break;
    case MenuIcon::Moon:
        p.Fill(Circle(0.48f, 0.52f, 0.34f));
        p.Erase(Circle(0.66f, 0.36f, 0.28f));
        // The star has to come after the cut: its top point at (0.76, 0.61) lies about 0.27 from
        // the centre of the erased circle, inside the radius of 0.28, and would be lost.
        p.Fill(IconPainter::Polygon(StarPoints(0.76f, 0.70f, 0.09f, 0.04f)));
        break;
    case MenuIcon::Sun:
        p.Fill(Circle(0.5f, 0.5f, 0.19f));
        for (int i = 0; i < 8; ++i) {
            const float radians = std::numbers::pi_v<float> * static_cast<float>(i) / 4.0f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            // Rays begin at 0.29, beyond the disc's radius of 0.19, so a clear ring stays between
            // them even with the rays' round ends.
            p.Fill(Line(0.5f + 0.29f * c, 0.5f + 0.29f * s, 0.5f + 0.40f * c, 0.5f + 0.40f * s, 0.075f));
        }
        break;
    case MenuIcon::PreviousPage: Chevron(p, true); break;
    case MenuIcon::NextPage: Chevron(p, false); break;
    case MenuIcon::Lock: Lock(p, false); break;
    case MenuIcon::Unlock: Lock(p, true); break;
    case MenuIcon::Check:
        p.Fill(Line(0.20f, 0.52f, 0.42f, 0.74f, 0.13f));
        p.Fill(Line(0.42f, 0.74f, 0.82f, 0.28f, 0.13f));
        break;
    case MenuIcon::NoAds:
        // "AD" crossed out.
        p.Fill(Line(0.25f, 0.66f, 0.34f, 0.34f, 0.07f));
        p.Fill(Line(0.34f, 0.34f, 0.43f, 0.66f, 0.07f));
        p.Fill(Line(0.285f, 0.56f, 0.395f, 0.56f, 0.06f));
        p.Fill(Line(0.55f, 0.34f, 0.55f, 0.66f, 0.07f));
        p.Fill(Arc(0.58f, 0.50f, 0.16f, 0.07f, -90, 90));
        p.Fill(Ring(0.5f, 0.5f, 0.42f, 0.08f));
        p.Erase(Line(0.22f, 0.22f, 0.78f, 0.78f, 0.17f));
        p.Fill(Line(0.22f, 0.22f, 0.78f, 0.78f, 0.08f));
        break;
    case MenuIcon::Clock:
        p.Fill(Ring(0.5f, 0.5f, 0.37f, 0.08f));
        p.Fill(Line(0.5f, 0.5f, 0.5f, 0.27f, 0.08f));
        p.Fill(Line(0.5f, 0.5f, 0.67f, 0.59f, 0.08f));
        break;
    case MenuIcon::Star: p.Fill(IconPainter::Polygon(StarPoints(0.5f, 0.53f, 0.42f, 0.18f))); break;
    case MenuIcon::Diamond:
        p.Fill(Poly({{0.16f, 0.38f}, {0.32f, 0.18f}, {0.68f, 0.18f}, {0.84f, 0.38f}, {0.50f, 0.84f}}));
        p.Erase(Line(0.18f, 0.385f, 0.82f, 0.385f, 0.035f));
        break;
    case MenuIcon::Heart:
        p.Fill(Circle(0.335f, 0.40f, 0.175f));
        p.Fill(Circle(0.665f, 0.40f, 0.175f));
        p.Fill(Poly({{0.175f, 0.47f}, {0.50f, 0.84f}, {0.825f, 0.47f}, {0.50f, 0.40f}}));
        break;
    case MenuIcon::Play: p.Fill(Poly({{0.32f, 0.20f}, {0.32f, 0.80f}, {0.82f, 0.50f}})); break;
    case MenuIcon::Pause:
        p.Fill(Box(0.26f, 0.20f, 0.42f, 0.80f, 0.04f));
        p.Fill(Box(0.58f, 0.20f, 0.74f, 0.80f, 0.04f));
        break;
    case MenuIcon::Replay:
        // The arc covers 270 degrees and leaves the upper right quarter open. The arrowhead sits
        // on the end at -20 degrees, near (0.76, 0.44).
        p.Fill(Arc(0.5f, 0.54f, 0.28f, 0.10f, -20, 250));
        p.Fill(Poly({{0.66f, 0.20f}, {0.92f, 0.34f}, {0.68f, 0.50f}}));
        break;
    case MenuIcon::Home:
        p.Fill(Poly({{0.10f, 0.50f}, {0.50f, 0.14f}, {0.90f, 0.50f}, {0.80f, 0.50f}, {0.50f, 0.24f}, {0.20f, 0.50f}}));
        p.Fill(Box(0.24f, 0.46f, 0.76f, 0.86f, 0.03f));
        // The door is cut down to 0.90 although the wall ends at 0.86, so it opens through the
        // bottom edge and its rounded lower corners fall outside the wall.
        p.Erase(Box(0.42f, 0.60f, 0.58f, 0.90f, 0.03f));
        break;
    case MenuIcon::Back:
        p.Fill(Line(0.22f, 0.50f, 0.80f, 0.50f, 0.11f));
        p.Fill(Line(0.22f, 0.50f, 0.46f, 0.26f, 0.11f));
        p.Fill(Line(0.22f, 0.50f, 0.46f, 0.74f, 0.11f));
        break;
    case MenuIcon::Levels:
        p.Fill(Box(0.16f, 0.16f, 0.46f, 0.46f, 0.06f));
        p.Fill(Box(0.54f, 0.16f, 0.84f, 0.46f, 0.06f));
        p.Fill(Box(0.16f, 0.54f, 0.46f, 0.84f, 0.06f));
        p.Fill(Box(0.54f, 0.54f, 0.84f, 0.84f, 0.06f));
        break;
    case MenuIcon::Store:
        p.Fill(Box(0.16f, 0.36f, 0.84f, 0.88f, 0.07f));
        p.Fill(Arc(0.50f, 0.36f, 0.17f, 0.07f, 180, 360));
        p.Erase(Circle(0.36f, 0.52f, 0.04f));
        p.Erase(Circle(0.64f, 0.52f, 0.04f));
        break;
    case MenuIcon::Settings: Gear(p); break;
    case MenuIcon::Info:
        p.Fill(Ring(0.5f, 0.5f, 0.38f, 0.08f));
        p.Fill(Circle(0.5f, 0.31f, 0.06f));
        p.Fill(Line(0.5f, 0.46f, 0.5f, 0.72f, 0.10f));
        break;
    case MenuIcon::Hourglass:
        p.Fill(Line(0.24f, 0.16f, 0.76f, 0.16f, 0.08f));
        p.Fill(Line(0.24f, 0.84f, 0.76f, 0.84f, 0.08f));
        p.Fill(Poly({{0.30f, 0.20f}, {0.70f, 0.20f}, {0.54f, 0.50f}, {0.70f, 0.80f}, {0.30f, 0.80f}, {0.46f, 0.50f}}));
        // Just the upper bulb is emptied. The lower one stays full, which makes a half turn of the
        // icon visible.
        p.Erase(Poly({{0.38f, 0.26f}, {0.62f, 0.26f}, {0.50f, 0.44f}}));
        break;
    case MenuIcon::Share:
        p.Fill(Line(0.30f, 0.50f, 0.72f, 0.26f, 0.07f));
        p.Fill(Line(0.30f, 0.50f, 0.72f, 0.74f, 0.07f));
        p.Fill(Circle(0.28f, 0.50f, 0.13f));
        p.Fill(Circle(0.72f, 0.24f, 0.13f));
        p.Fill(Circle(0.72f, 0.76f, 0.13f));
        break;
    case MenuIcon::Copy:
        p.Fill(Box(0.16f, 0.14f, 0.62f, 0.66f, 0.07f));
        // The cut is the front sheet enlarged by 0.04 on each side, so about 5 clear pixels
        // separate the front sheet from the one behind it.
        p.Erase(Box(0.36f, 0.34f, 0.88f, 0.90f, 0.09f));
        p.Fill(Box(0.40f, 0.38f, 0.84f, 0.86f, 0.07f));
        break;
    case MenuIcon::Picture:
        p.Fill(Box(0.12f, 0.18f, 0.88f, 0.82f, 0.08f));
        // The frame is hollowed out before the hills and the sun are painted; the other way round
        // they would be erased with it.
        p.Erase(Box(0.20f, 0.26f, 0.80f, 0.74f, 0.04f));
        p.Fill(Poly({{0.22f, 0.72f}, {0.42f, 0.44f}, {0.58f, 0.62f}, {0.66f, 0.54f}, {0.78f, 0.72f}}));
        p.Fill(Circle(0.66f, 0.38f, 0.07f));
        break;
    case MenuIcon::Mail:
        p.Fill(Box(0.12f, 0.24f, 0.88f, 0.76f, 0.07f));
        p.Erase(Line(0.20f, 0.33f, 0.50f, 0.56f, 0.07f));
        p.Erase(Line(0.80f, 0.33f, 0.50f, 0.56f, 0.07f));
        break;
    case MenuIcon::Video:
        p.Fill(Box(0.10f, 0.22f, 0.90f, 0.78f, 0.16f));
        p.Erase(Poly({{0.42f, 0.36f}, {0.42f, 0.64f}, {0.66f, 0.50f}}));
        break;
    }
    return p.ToSprite("icon");
}

// One mutex for all the caches, created on first use. It is not recursive, so code that runs while
// it is held, painting included, must not call back into MenuIcons.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

engine::SpritePtr MenuIcons::Icon(MenuIcon icon) {
    // Painted pictures never change, so one copy serves every scene of the process.
    static std::map<MenuIcon, engine::SpritePtr> cache;
    const std::lock_guard lock(CacheMutex());
    // Looking up a new icon inserts an empty slot, which is filled under the same lock: a second
    // thread asking for that icon waits and then finds it painted.
    engine::SpritePtr& slot = cache[icon];
    if (slot == nullptr) {
        slot = PaintIcon(icon);
    }
    return slot;
}

engine::SpritePtr MenuIcons::RoundedBox(engine::Vector2 size, float radius) {
    // A box's corner columns and rows paint the same whatever its size, and every column between them
    // paints alike, as does every row: so a picture of the corners with two pixels between them, sliced,
    // draws every box of that radius. Only a box too small for that is painted at its own size along its
    // short side.
    static std::map<std::tuple<int, int, int>, engine::SpritePtr> cache;
    const int corner = std::max(0, static_cast<int>(std::lround(radius * kBoxPixelsPerUnit)));
    // Two corners and the two pixels between them. A radius of 28 units gives corners of 56 pixels
    // and a picture of 114.
    const int enough = 2 * corner + 2;
    // The upper limit gives large boxes the same key: 500 x 640 and 480 x 176 at radius 28 both
    // become {114, 114, 56}. The lower limit keeps a box of no size at one pixel. A bar of 180 x
    // 18 at radius 9 becomes 38 x 36, so its height is painted at its own size and has no border.
    const auto side = [&](float units) {
        return std::clamp(static_cast<int>(std::lround(units * kBoxPixelsPerUnit)), 1, enough);
    };
    const int width = side(size.x);
    const int height = side(size.y);
    const std::lock_guard lock(CacheMutex());
    engine::SpritePtr& slot = cache[{width, height, corner}];
    if (slot == nullptr) {
        // Border and density are set before the picture goes into the slot, because from then on
        // it is shared.
        auto box = IconPainter::PaintRoundedBox(width, height, static_cast<float>(corner), "rounded box");
        // A side painted at the box's own size has no border: it stretches whole, as it always did.
        const int across = width == enough ? corner : 0;
        const int down = height == enough ? corner : 0;
        box->border = {across, down, across, down};
        box->pixelsPerUnit = kBoxPixelsPerUnit;
        slot = std::move(box);
    }
    return slot;
}

engine::SpritePtr MenuIcons::RoundedRim(float radius, float width) {
    static std::map<std::pair<int, int>, engine::SpritePtr> cache;
    // A corner of at least one pixel keeps the next line's limits in order, since std::clamp needs
    // its lower bound to be no greater than its upper one. The rim in turn never exceeds the
    // corner, so the inner radius cannot fall below zero.
    const int corner = std::max(1, static_cast<int>(std::lround(radius * kBoxPixelsPerUnit)));
    const int rim = std::clamp(static_cast<int>(std::lround(width * kBoxPixelsPerUnit)), 1, corner);
    const std::lock_guard lock(CacheMutex());
    engine::SpritePtr& slot = cache[{corner, rim}];
    if (slot == nullptr) {
        // As the rounded box: the corners with two pixels between them, sliced to any size.
        const int side = 2 * corner + 2;
        IconPainter painter(side, side);
        const auto sideUnits = static_cast<float>(side);
        painter.Fill(IconPainter::RoundedBox({0, 0}, {sideUnits, sideUnits}, static_cast<float>(corner)));
        const auto inset = static_cast<float>(rim);
        // The inner box is inset by the rim and its radius is reduced by as much, which keeps the
        // rim evenly wide round the corners. Radius 28 and width 3 give a side of 114, a rim of 6,
        // a hole from 6 to 108 and an inner radius of 50.
        painter.Erase(IconPainter::RoundedBox({inset, inset}, {sideUnits - inset, sideUnits - inset},
                                              static_cast<float>(corner - rim)));
        // The painter's sprite is copied so that its border and density can be set before it is
        // shared.
        auto picture = std::make_shared<engine::Sprite>(*painter.ToSprite("rounded rim"));
        picture->border = {corner, corner, corner, corner};
        picture->pixelsPerUnit = kBoxPixelsPerUnit;
        slot = std::move(picture);
    }
    return slot;
}

} // namespace zelvoria
