#pragma once
// What the engine hands a backend each frame: a flat list of things to draw, in window pixels
// (origin at the top-left corner, y downwards), already in draw order (back to front).
// The SDL renderer draws them; the null renderer only counts them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rectangle of a picture's pixels: from the picture's top-left corner, rows downwards.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// How many pixels along each edge of a picture belong to that edge rather than to its middle.
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    [[nodiscard]] bool Empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A decoded picture. Pixels are RGBA, 8 bits a channel, rows top to bottom. `id` is unique per
// decoded picture for the life of the process so a backend can cache its texture. A picture that
// changes from frame to frame (a playing video) keeps its id and counts `revision` up, so the
// backend refreshes one texture rather than making a new one each frame.
// A sliced Image keeps the `border` at the picture's own scale, `pixelsPerUnit` of its pixels to a
// canvas unit, and stretches only what lies between, so one small picture serves boxes of any size.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t id = 0;
    std::uint64_t revision = 0;
    SpriteBorder border;
    float pixelsPerUnit = 1;

    static std::uint64_t NextId();
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct DrawQuad {
    float centerX = 0, centerY = 0; // window pixels
    float width = 0, height = 0;    // window pixels, before rotation
    float rotationDegrees = 0;      // clockwise on screen
    Color color{1, 1, 1, 1};        // tint; multiplies the sprite, or the fill when there is none
    SpritePtr sprite;               // none: a solid rectangle of `color`
    // The part of the sprite stretched over the quad; none: all of it. Quads that share an edge and
    // each have one (the slices of a picture) meet on whole pixels, without a gap or an overlap.
    std::optional<PixelRect> source;
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct DrawText {
    std::string text;                          // UTF-8; '\n' breaks lines
    float x = 0, y = 0, width = 0, height = 0; // the label's box in window pixels
    float fontSize = 24;                       // pixel height of the font
    Color color{0, 0, 0, 1};
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true; // break long lines at the box's width
    bool bold = false;
    float rotationDegrees = 0;
    float scale = 1; // extra scale about the box centre (scale tweens on a text)
};

using DrawCommand = std::variant<DrawQuad, DrawText>;

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
};

// An RGB image of 8 bits a channel, rows top to bottom.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Size of the drawable area in pixels, measured now (a resized window answers the new size).
    [[nodiscard]] virtual int ScreenWidth() const = 0;
    [[nodiscard]] virtual int ScreenHeight() const = 0;
    virtual void Render(const DrawList& list) = 0;
    // The last frame drawn by Render, or none before the first one.
    [[nodiscard]] virtual std::optional<CapturedImage> CaptureFrame() = 0;
    // Width and height in pixels that `text` takes at `fontSize` on one line.
    [[nodiscard]] virtual std::pair<float, float> MeasureText(const std::string& text, float fontSize,
                                                              bool bold) const = 0;
    virtual void SetKeepScreenAwake(bool awake) = 0;
};

} // namespace engine
