#pragma once
// How the asset generator paints one picture of the content: an emoji of the colour emoji font and
// what is done to it. The designer writes these in content/levels.json next to the picture's path.

#include <string>
#include <vector>

namespace zelvoria {

enum class PictureDetailKind {
    Sticker, // a small emoji put on top
    Shade,   // a round patch made darker or lighter
    Erase,   // a round patch cut away
};

struct PictureDetail {
    PictureDetailKind kind = PictureDetailKind::Sticker;
    std::u32string sticker; // the sticker's emoji (Sticker only)
    float x = 0.5f;         // centre, in picture widths from the left edge
    float y = 0.5f;         // centre, in picture heights from the top edge
    float size = 0.25f;     // sticker width, or patch diameter, in picture widths
    float amount = 0.0f;    // Shade only: -1 turns the patch black, +1 white

    bool operator==(const PictureDetail&) const = default;
};

struct PictureRecipe {
    std::u32string emoji;               // one emoji, possibly a sequence ("2764 FE0F 200D 1F525")
    int size = 0;                       // the picture's side in pixels; 0 is the painter's default
    float scale = 1.0f;                 // around the picture's centre
    float rotate = 0.0f;                // degrees, clockwise
    bool mirror = false;                // left and right swapped
    bool flip = false;                  // top and bottom swapped
    float hue = 0.0f;                   // degrees the colours turn round the CIELAB hue circle, lightness kept
    float lightness = 0.0f;             // CIELAB L* added to every colour (-100 to 100)
    std::vector<PictureDetail> details; // painted after the transformation, in order

    bool operator==(const PictureRecipe&) const = default;
};

} // namespace zelvoria
