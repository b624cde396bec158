#include "EmojiAnimations.h"

#include "Painting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

constexpr double S = kAnimationFrameSize;
constexpr double kPi = 3.14159265358979323846;

const std::u32string kGem = U"\U0001F48E";
const std::u32string kRedHeart = U"\u2764\uFE0F";
const std::u32string kBrokenHeart = U"\U0001F494";
const std::u32string kZzz = U"\U0001F4A4";
const std::u32string kHeartOnFire = U"\u2764\uFE0F\u200D\U0001F525";
const std::u32string kSunglasses = U"\U0001F60E";
const std::u32string kCollision = U"\U0001F4A5";
const std::u32string kSeeNoEvil = U"\U0001F648";
const std::u32string kPoop = U"\U0001F4A9";
const std::u32string kRocket = U"\U0001F680";
const std::u32string kPlus = U"\u2795";
const std::u32string kGlowingStar = U"\U0001F31F";

using Drawing = std::function<Image(EmojiFont&, double)>;

// A soft coloured halo behind an emoji: its silhouette, blurred.
void DrawHalo(Image& frame, const Image& glyph, const Affine& place, Pixel color, float opacity, int blur) {
    Image layer(kAnimationFrameSize, kAnimationFrameSize);
    layer.Draw(glyph, place);
    frame.Draw(layer.Silhouette(color).Blurred(blur), Affine{}, opacity);
}

// A band of light that sweeps across what is already drawn, only where it is opaque.
void SweepShine(Image& frame, double position, double width, float strength) {
    Image shine = frame.Silhouette(Pixel{1, 1, 1, 1});
    shine.Apply([&](int x, int y, Pixel p) {
        const double along = (x + y) / (2.0 * S); // 0 at the top-left corner, 1 at the bottom-right
        const auto w = float(std::exp(-std::pow((along - position) / width, 2.0)));
        return Pixel{p.r * w, p.g * w, p.b * w, p.a * w};
    });
    frame.AddLight(shine, Affine{}, strength);
}

// The gem turns its best face to the light: a shine crosses it, then a glint flashes on its crown.
Image GemStone(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double scale = 1.0 + 0.03 * Wave(t, 1);
    const double bob = 0.02 * S * Wave(t, 1, 0.25);
    frame.Draw(font.Glyph(kGem), EmojiFont::Place(S / 2, S / 2 + bob, 0.80 * S * scale));
    const double sweep = (t - 0.10) / 0.45; // crosses between t = 0.10 and 0.55
    if (sweep > -0.3 && sweep < 1.3) {
        SweepShine(frame, sweep, 0.10, 0.55f);
    }
    PaintSparkle(frame, 0.70 * S, 0.30 * S + bob, 0.24 * S, float(Bump(t, 0.64, 0.07)));
    PaintSparkle(frame, 0.32 * S, 0.58 * S + bob, 0.13 * S, float(Bump(t, 0.80, 0.05)));
    return frame;
}

// Lub-dub: a strong beat, a lighter one, then rest; a warm glow swells with each beat.
Image HeartRed(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double beat = Bump(t, 0.12, 0.05) + 0.6 * Bump(t, 0.32, 0.05);
    // Between beats the heart still breathes, so no frame stands still.
    const double rest = 0.02 * Wave(t, 1, 0.5);
    const Affine place = EmojiFont::Place(S / 2, S / 2, 0.76 * S * (1.0 + 0.14 * beat + rest));
    DrawHalo(frame, font.Glyph(kRedHeart), place, Pixel{1.0f, 0.35f, 0.40f, 1.0f}, float(0.15 + 0.5 * beat), 5);
    frame.Draw(font.Glyph(kRedHeart), place);
    return frame;
}

// The broken heart's crack, in glyph pixels: left of it is the left half.
double CrackX(double y) {
    static constexpr Point crack[] = {{70, -10}, {70, 10}, {58, 48}, {76, 70}, {62, 100}, {68, 128}, {68, 140}};
    for (std::size_t i = 1; i < std::size(crack); ++i) {
        if (y <= crack[i].y) {
            const double u = (y - crack[i - 1].y) / (crack[i].y - crack[i - 1].y);
            return crack[i - 1].x + u * (crack[i].x - crack[i - 1].x);
        }
    }
    return crack[std::size(crack) - 1].x;
}

// A whole heart beats, cracks, falls apart in two halves, and mends again.
Image HeartBroken(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double width = 0.74 * S;
    const Image& broken = font.Glyph(kBrokenHeart);
    // How far apart the halves are: 0 whole, 1 fully apart.
    const double apart = SmoothStep(0.30, 0.50, t) * (1.0 - SmoothStep(0.66, 0.88, t));
    // How much of the cracked picture shows over the whole heart.
    const double cracked = SmoothStep(0.18, 0.28, t) * (1.0 - SmoothStep(0.88, 0.98, t));
    const double shake = (t > 0.18 && t < 0.32) ? 0.015 * S * Wave(t, 18) : 0.0;
    if (cracked < 1.0) {
        const double beat = 1.0 + 0.06 * Bump(t, 0.08, 0.035);
        frame.Draw(font.Glyph(kRedHeart), EmojiFont::Place(S / 2 + shake, S / 2, width * beat), float(1.0 - cracked));
    }
    if (cracked > 0.0) {
        const Image left = broken.Masked([](double x, double y) { return x < CrackX(y); });
        const Image right = broken.Masked([](double x, double y) { return x >= CrackX(y); });
        const double offset = 0.11 * S * apart;
        const double drop = 0.06 * S * apart;
        frame.Draw(left, EmojiFont::Place(S / 2 - offset + shake, S / 2 + drop, width, Affine::Rotate(-14 * apart)),
                   float(cracked));
        frame.Draw(right, EmojiFont::Place(S / 2 + offset + shake, S / 2 + drop, width, Affine::Rotate(14 * apart)),
                   float(cracked));
    }
    return frame;
}

// Three sleepy z's float up and away, one after another, forever.
Image Sleep(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    for (int k = 0; k < 3; ++k) {
        const double u = Fraction(t + k / 3.0); // this z's own life, 0 to 1
        const double x = S * (0.34 + 0.34 * u + 0.05 * std::sin(2 * kPi * u * 1.5));
        const double y = S * (0.76 - 0.56 * u);
        const double width = S * (0.26 + 0.30 * u);
        const auto opacity = float(std::pow(std::sin(kPi * u), 0.7));
        frame.Draw(font.Glyph(kZzz), EmojiFont::Place(x, y, width, Affine::Rotate(-12 + 20 * u)), opacity);
    }
    return frame;
}

// Flames lick upwards: the picture sways from its base and flickers, with a glow that breathes.
Image HeartFire(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double width = 0.78 * S;
    const double halfHeight = width * EmojiFont::kGlyphHeight / EmojiFont::kGlyphWidth / 2.0;
    const double stretch = 1.0 + 0.05 * Wave(t, 2) + 0.025 * Wave(t, 3, 0.3);
    const double sway = 0.08 * Wave(t, 1);
    const Affine fromBase = Affine::Translate(0, halfHeight) * Affine::Shear(sway) * Affine::Scale(1.0, stretch) *
                            Affine::Translate(0, -halfHeight);
    const Affine place = EmojiFont::Place(S / 2, S / 2 + 0.02 * S, width, fromBase);
    const auto glow = float(0.35 + 0.2 * Wave(t, 2, 0.1));
    DrawHalo(frame, font.Glyph(kHeartOnFire), place, Pixel{1.0f, 0.55f, 0.1f, 1.0f}, glow, 5);
    frame.Draw(font.Glyph(kHeartOnFire), place);
    return frame;
}

// Too cool: the face nods to a beat, and a glint runs across the shades.
Image SunglassesFace(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double nod = Wave(t, 2);
    const double bob = 0.03 * S * std::abs(Wave(t, 2, 0.25));
    const Affine place = EmojiFont::Place(S / 2, S / 2 + bob, 0.80 * S, Affine::Rotate(7 * nod));
    frame.Draw(font.Glyph(kSunglasses), place);
    const double across = SmoothStep(0.40, 0.62, t);
    const float glint = float(Bump(t, 0.51, 0.07));
    // The lenses sit a little above the middle of the glyph.
    const Point lens = place({EmojiFont::kGlyphWidth * (0.30 + 0.42 * across), EmojiFont::kGlyphHeight * 0.42});
    PaintSparkle(frame, lens.x, lens.y, 0.16 * S, glint);
    return frame;
}

// Bang: the burst blows up, shudders, shrinks back; sparks fly out with each blast.
Image Collision(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double grow = SmoothStep(0.0, 0.30, t);
    const double shrink = SmoothStep(0.62, 1.0, t);
    const double overshoot = 0.18 * Bump(t, 0.26, 0.06);
    const double scale = 0.35 + 0.65 * grow - 0.65 * shrink + overshoot + 0.03 * Wave(t, 6) * (grow - shrink);
    const auto opacity = float(0.35 + 0.65 * std::clamp(grow - shrink, 0.0, 1.0));
    const double turn = -12 + 24 * grow - 24 * shrink;
    frame.Draw(font.Glyph(kCollision), EmojiFont::Place(S / 2, S / 2, 0.82 * S * scale, Affine::Rotate(turn)), opacity);
    const double flight = SmoothStep(0.08, 0.55, t);
    const double sparkFade = std::sin(kPi * std::clamp((t - 0.08) / 0.5, 0.0, 1.0));
    for (int k = 0; k < 8; ++k) {
        const double angle = 2 * kPi * (k + 0.5) / 8.0;
        const double reach = S * (0.18 + 0.30 * flight);
        PaintDisc(frame, S / 2 + reach * std::cos(angle), S / 2 + reach * std::sin(angle), 0.025 * S,
                  Pixel{1.0f, 0.78f, 0.2f, float(sparkFade)});
    }
    return frame;
}

// The monkey rocks from side to side behind its hands, hopping a little at each turn.
Image SeeNoEvilMonkey(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double rock = Wave(t, 1);
    const double hop = 0.04 * S * std::abs(Wave(t, 1, 0.25));
    const double squash = 1.0 - 0.04 * std::abs(Wave(t, 1));
    const Affine around = Affine::Rotate(11 * rock) * Affine::Scale(1.0 / squash, squash);
    frame.Draw(font.Glyph(kSeeNoEvil),
               EmojiFont::Place(S / 2 + 0.05 * S * rock, S / 2 + 0.02 * S - hop, 0.76 * S, around));
    return frame;
}

// Two bounces per loop, squashed on landing and stretched in the air, over its own shadow.
Image Poop(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double u = Fraction(2.0 * t);
    const double height = 4.0 * u * (1.0 - u);
    const double landing = Bump(u, 0.0, 0.07);
    const double sx = 1.0 + 0.16 * landing - 0.05 * height;
    const double sy = 1.0 - 0.16 * landing + 0.06 * height;
    const double ground = 0.90 * S;
    const double width = 0.66 * S;
    const double halfHeight = width * EmojiFont::kGlyphHeight / EmojiFont::kGlyphWidth / 2.0;
    PaintEllipse(frame, S / 2, ground - 0.01 * S, 0.26 * S * (1.0 - 0.4 * height), 0.045 * S,
                 Pixel{0, 0, 0, float(0.22 * (1.0 - 0.5 * height))});
    const Affine fromBase =
        Affine::Translate(0, halfHeight) * Affine::Scale(sx, sy) * Affine::Translate(0, -halfHeight);
    const double centreY = ground - halfHeight - 0.20 * S * height;
    frame.Draw(font.Glyph(kPoop), EmojiFont::Place(S / 2, centreY, width, fromBase));
    return frame;
}

// Lift-off: the rocket, nose up, strains upwards on a flickering flame, shaking with thrust, while
// puffs of smoke billow out below it and drift away.
Image Rocket(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double climb = 0.035 * S * Wave(t, 1, 0.25);
    const double shake = 0.012 * S * Wave(t, 5);
    const double tailY = 0.71 * S + climb;
    for (int k = 0; k < 5; ++k) {
        const double u = Fraction(t + k / 5.0); // this puff's own life, 0 to 1
        const double side = (k % 2 == 0 ? -1.0 : 1.0) * (0.05 + 0.22 * u) * S;
        PaintDisc(frame, S / 2 + side, tailY + 0.04 * S + 0.26 * u * S, (0.05 + 0.09 * u) * S,
                  Pixel{0.78f, 0.78f, 0.83f, float(0.8 * std::sin(kPi * u))});
    }
    const double flame = 1.0 + 0.25 * Wave(t, 3) + 0.1 * Wave(t, 7, 0.2);
    PaintEllipse(frame, S / 2 + shake, tailY + 0.02 * S, 0.055 * S, 0.09 * S * flame, Pixel{1.0f, 0.55f, 0.10f, 0.9f});
    PaintEllipse(frame, S / 2 + shake, tailY + 0.005 * S, 0.03 * S, 0.05 * S * flame, Pixel{1.0f, 0.92f, 0.45f, 0.95f});
    // The glyph points to the upper right; an eighth of a turn back makes it point straight up.
    frame.Draw(font.Glyph(kRocket), EmojiFont::Place(S / 2 + shake, 0.46 * S + climb, 0.54 * S, Affine::Rotate(-45)));
    return frame;
}

// The plus pops twice a loop, wobbling, with a shine across it after each pop.
Image PlusSign(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double pop = Bump(t, 0.10, 0.05) + Bump(t, 0.60, 0.05);
    const double wobble = 10.0 * Wave(t, 2, 0.05) * (0.4 + 0.6 * pop);
    frame.Draw(font.Glyph(kPlus),
               EmojiFont::Place(S / 2, S / 2, 0.72 * S * (1.0 + 0.14 * pop), Affine::Rotate(wobble)));
    const double sweep = Fraction(2.0 * t) * 1.6 - 0.3;
    SweepShine(frame, sweep, 0.08, 0.45f);
    return frame;
}

// The star breathes: it swells and glows, sways, and little twinkles come and go around it.
Image GlowingStar(EmojiFont& font, double t) {
    Image frame(kAnimationFrameSize, kAnimationFrameSize);
    const double breath = 0.5 + 0.5 * Wave(t, 1, -0.25); // 0 at the start, 1 half-way
    const Affine place =
        EmojiFont::Place(S / 2, S / 2, 0.70 * S * (1.0 + 0.10 * breath), Affine::Rotate(6 * Wave(t, 1)));
    DrawHalo(frame, font.Glyph(kGlowingStar), place, Pixel{1.0f, 0.86f, 0.30f, 1.0f}, float(0.25 + 0.55 * breath), 6);
    frame.Draw(font.Glyph(kGlowingStar), place);
    PaintSparkle(frame, 0.18 * S, 0.22 * S, 0.12 * S, float(Bump(t, 0.15, 0.06)));
    PaintSparkle(frame, 0.84 * S, 0.34 * S, 0.10 * S, float(Bump(t, 0.48, 0.06)));
    PaintSparkle(frame, 0.26 * S, 0.84 * S, 0.11 * S, float(Bump(t, 0.78, 0.06)));
    return frame;
}

const std::map<std::string_view, Drawing>& Drawings() {
    static const std::map<std::string_view, Drawing> drawings = {
        {"Gem-stone", GemStone},
        {"Heart-red", HeartRed},
        {"Heart-broken", HeartBroken},
        {"Sleep", Sleep},
        {"Heart-fire", HeartFire},
        {"Sunglasses-face", SunglassesFace},
        {"Collision", Collision},
        {"See-no-evil-monkey", SeeNoEvilMonkey},
        {"Poop", Poop},
        {"Rocket", Rocket},
        {"Plus-sign", PlusSign},
        {"Glowing-star", GlowingStar},
    };
    return drawings;
}

} // namespace

std::vector<Image> RenderNamedAnimation(EmojiFont& font, std::string_view name, int frameCount) {
    const auto it = Drawings().find(name);
    if (it == Drawings().end()) {
        throw std::invalid_argument("no drawing for the animation '" + std::string(name) + "'");
    }
    std::vector<Image> frames;
    frames.reserve(static_cast<std::size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        frames.push_back(it->second(font, double(i) / double(frameCount)));
    }
    return frames;
}

} // namespace tools
