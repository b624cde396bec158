#include "scene/boards/PictureRenderer.h"

#include "scene/boards/Painting.h"
#include "scene/content/ColourScience.h"

#include <algorithm>
#include <cmath>

namespace zelvoria::boards {

namespace {

using zelvoria::PictureDetail;
using zelvoria::PictureDetailKind;
using zelvoria::PictureRecipe;

void DrawRecipeEmoji(Image& picture, GlyphSource& font, const PictureRecipe& recipe, double centreX, double centreY,
                     double width) {
    const Affine around = Affine::Rotate(recipe.rotate) *
                          Affine::Scale(recipe.mirror ? -1.0 : 1.0, recipe.flip ? -1.0 : 1.0) *
                          Affine::Scale(recipe.scale);
    picture.Draw(font.Glyph(recipe.emoji), PlaceGlyph(centreX, centreY, width, around));
}

void PaintDetail(Image& picture, GlyphSource& font, const PictureDetail& detail) {
    const double size = picture.Width();
    const double cx = double(detail.x) * size;
    const double cy = double(detail.y) * picture.Height();
    const double radius = double(detail.size) * size / 2.0;
    switch (detail.kind) {
    case PictureDetailKind::Sticker:
        picture.Draw(font.Glyph(detail.sticker), PlaceGlyph(cx, cy, detail.size * size));
        break;
    case PictureDetailKind::Shade:
        picture.Apply([&](int x, int y, Pixel p) {
            // A soft-edged patch reads as shade or light on the picture, not as a hole in it.
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const auto w = float(SmoothStep(radius, radius * 0.55, distance)) * std::abs(detail.amount);
            if (detail.amount < 0.0f) {
                return Pixel{p.r * (1 - w), p.g * (1 - w), p.b * (1 - w), p.a};
            }
            return Pixel{p.r + (p.a - p.r) * w, p.g + (p.a - p.g) * w, p.b + (p.a - p.b) * w, p.a};
        });
        break;
    case PictureDetailKind::Erase:
        picture.Apply([&](int x, int y, Pixel p) {
            const float keep = 1.0f - CircleCoverage(x + 0.5, y + 0.5, cx, cy, radius);
            return Pixel{p.r * keep, p.g * keep, p.b * keep, p.a * keep};
        });
        break;
    }
}

// The whole picture recoloured: its hues turned round the CIELAB circle and its lightness moved,
// so a colour board can change the colour alone, or the lightness alone.
void ChangeColours(Image& picture, const PictureRecipe& recipe) {
    if (recipe.hue == 0.0f && recipe.lightness == 0.0f) {
        return;
    }
    const double angle = double(recipe.hue) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    picture.Apply([&](int, int, Pixel p) {
        if (p.a <= 0.0f) {
            return p;
        }
        const zelvoria::Lab lab = zelvoria::SrgbToLab({p.r / p.a, p.g / p.a, p.b / p.a});
        const zelvoria::Lab changed{std::clamp(lab.L + recipe.lightness, 0.0, 100.0), c * lab.a - s * lab.b,
                                    s * lab.a + c * lab.b};
        const zelvoria::Srgb out = zelvoria::LabToSrgb(changed);
        const auto channel = [&](double v) { return float(std::clamp(v, 0.0, 1.0)) * p.a; };
        return Pixel{channel(out[0]), channel(out[1]), channel(out[2]), p.a};
    });
}

} // namespace

Image RenderBoardPicture(GlyphSource& font, const PictureRecipe& recipe) {
    // A big tile gets its picture painted at the size it is drawn, from the font's own glyph in one
    // step, rather than a small one the renderer blows up and blurs.
    const int side = recipe.size > 0 ? recipe.size : kBoardPictureSize;
    const double size = side;
    Image picture(side, side);
    DrawRecipeEmoji(picture, font, recipe, size / 2.0, size / 2.0, size * kEmojiFill);
    for (const PictureDetail& detail : recipe.details) {
        PaintDetail(picture, font, detail);
    }
    ChangeColours(picture, recipe);
    return picture;
}

Image RenderLevelButton(GlyphSource& font, const PictureRecipe& recipe) {
    constexpr double size = kLevelButtonSize;
    Image picture(kLevelButtonSize, kLevelButtonSize);
    // A pale rim and a lighter face: the menu's tint colours both, the rim keeps the edge readable.
    picture.Fill([&](double x, double y) { return RoundedRectCoverage(x, y, 2, 2, size - 2, size - 2, 34); },
                 Pixel{0.80f, 0.80f, 0.80f, 1.0f});
    picture.Fill([&](double x, double y) { return RoundedRectCoverage(x, y, 8, 8, size - 8, size - 8, 28); },
                 Pixel{1.0f, 1.0f, 1.0f, 1.0f});
    picture.Apply([&](int, int y, Pixel p) {
        const float shade = 1.0f - 0.10f * float(y) / float(size);
        return Pixel{p.r * shade, p.g * shade, p.b * shade, p.a};
    });
    // The emoji sits in the upper part; the level's name is written below it by the menu.
    const double width = size * 0.52;
    Image shadow(kLevelButtonSize, kLevelButtonSize);
    DrawRecipeEmoji(shadow, font, recipe, size / 2.0 + 2.0, size * 0.40 + 4.0, width);
    picture.Draw(shadow.Silhouette(Pixel{0, 0, 0, 1}).Blurred(3), Affine{}, 0.25f);
    DrawRecipeEmoji(picture, font, recipe, size / 2.0, size * 0.40, width);
    for (const PictureDetail& detail : recipe.details) {
        PaintDetail(picture, font, detail);
    }
    return picture;
}

} // namespace zelvoria::boards
