/*
 * Turns the scene into a flat list of draw commands in screen pixels. Build walks the canvas
 * nodes, skips objects without a drawable kind and sends each enabled image, text or line to its
 * own Add method, which appends quads or text commands in walk order. The Add methods share one
 * scheme: fade the colour by the node's alpha, drop what would not show, then map local points
 * through the node's world transform and ToScreen. Sizes are scaled separately from positions, and
 * rotation travels as an angle in the command.
 */
#include "engine/DrawListBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/CanvasWalker.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Text.h"

namespace engine {

namespace {

Color WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

Color Mix(Color a, Color b, float t) {
    // Plain linear interpolation without clamping: t = 0 gives a and t = 1 gives b, so callers
    // keep t between them.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Screen rotation is clockwise while canvas rotation is anticlockwise (y flips between them).
float ScreenRotation(const Affine2D& world) { return -world.RotationDegrees(); }

// One of the three bands a sliced picture makes along an axis: where it lies in the rectangle, in canvas
// units from the rectangle's low edge, and which of the picture's pixels it shows, from the picture's low
// edge.
struct Band {
    float from = 0, to = 0;
    int pixelFrom = 0, pixelTo = 0;
};

// The low border, the middle and the high border along an axis `length` units long, of a picture
// `pixels` wide whose borders are `low` and `high` pixels at `pixelsPerUnit`. Borders wider together
// than the rectangle shrink alike until they fill it.
std::array<Band, 3> Bands(float length, int pixels, int low, int high, float pixelsPerUnit) {
    float lowUnits = static_cast<float>(low) / pixelsPerUnit;
    float highUnits = static_cast<float>(high) / pixelsPerUnit;
    // A 64-pixel picture with borders of 16 at 1 pixel per unit, on a length of 100, gives bands
    // 0-16, 16-84 and 84-100. On a length of 20 the borders need 32, so both shrink by 20/32 to 10
    // and the middle band becomes empty. The pixel ranges stay the same, so the borders are
    // squeezed, not cropped.
    if (const float both = lowUnits + highUnits; both > length) {
        lowUnits *= length / both;
        highUnits *= length / both;
    }
    return {{{0, lowUnits, 0, low},
             {lowUnits, length - highUnits, low, pixels - high},
             {length - highUnits, length, pixels - high, pixels}}};
}

} // namespace

void DrawListBuilder::AddImage(const CanvasNode& node, const Image& image, DrawList& list) {
    // Alphas multiply: an image at 0.5 under a node at 0.5 is drawn at 0.25.
    const Color color = WithAlpha(image.color, node.alpha);
    if (color.a <= 0) {
        return;
    }
    Rect r = node.LocalRect();
    // Slicing wins over preserveAspect, since a sliced picture is meant to fill its whole
    // rectangle.
    const bool sliced = image.type == Image::Type::Sliced && image.sprite && !image.sprite->border.Empty();
    if (!sliced && image.preserveAspect && image.sprite && image.sprite->width > 0 && image.sprite->height > 0 &&
        r.width > 0 && r.height > 0) {
        const float spriteAspect = static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
        const Vector2 center = r.center();
        // Shrinks the side that is too long and keeps the centre. A 200x100 sprite (aspect 2) in a
        // 100x100 rectangle at the origin keeps width 100, gets height 50 and moves to y = 25.
        if (r.width / r.height > spriteAspect) {
            r.width = r.height * spriteAspect;
        } else {
            r.height = r.width / spriteAspect;
        }
        r.x = center.x - r.width / 2;
        r.y = center.y - r.height / 2;
    }
    const Vector2 scale = node.world.ScaleFactors();
    DrawQuad quad;
    // The centre is the one point that rotation about itself leaves alone, so position, size and
    // angle can be worked out independently.
    const Vector2 center = node.ToScreen(node.world.Apply(r.center()));
    quad.centerX = center.x;
    quad.centerY = center.y;
    quad.width = r.width * scale.x * node.canvasScale;
    quad.height = r.height * scale.y * node.canvasScale;
    if (quad.width == 0 || quad.height == 0) {
        return;
    }
    quad.rotationDegrees = ScreenRotation(node.world);
    quad.color = color;
    quad.sprite = image.sprite;
    if (sliced) {
        AddSlices(node, *image.sprite, quad, r, list);
        return;
    }
    list.commands.emplace_back(std::move(quad));
}

void DrawListBuilder::AddSlices(const CanvasNode& node, const Sprite& sprite, const DrawQuad& whole, Rect r,
                                DrawList& list) {
    const SpriteBorder& border = sprite.border;
    // These checks keep the pixel ranges of the bands inside the picture and in ascending order.
    if (border.left < 0 || border.right < 0 || border.bottom < 0 || border.top < 0 ||
        border.left + border.right > sprite.width || border.bottom + border.top > sprite.height || r.width <= 0 ||
        r.height <= 0) {
        list.commands.push_back(whole); // not a border this picture can have: drawn whole
        return;
    }
    // A missing or negative density falls back to 1, which keeps the division in Bands valid.
    const float pixelsPerUnit = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
    const std::array<Band, 3> columns = Bands(r.width, sprite.width, border.left, border.right, pixelsPerUnit);
    // Canvas y points up while the picture's rows go down: the bottom band shows the picture's last rows.
    const std::array<Band, 3> rows = Bands(r.height, sprite.height, border.bottom, border.top, pixelsPerUnit);
    const Vector2 scale = node.world.ScaleFactors();
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            const int pixelWidth = column.pixelTo - column.pixelFrom;
            const int pixelHeight = row.pixelTo - row.pixelFrom;
            // Skips bands with no area on screen or no pixels to show: a zero border, a middle
            // squeezed to nothing, or borders that together cover the whole picture.
            if (column.to <= column.from || row.to <= row.from || pixelWidth <= 0 || pixelHeight <= 0) {
                continue;
            }
            DrawQuad slice = whole;
            // Each slice turns about its own centre by the shared angle, so that centre has to go
            // through the world transform for the nine pieces to stay joined when the image is
            // rotated.
            const Vector2 center =
                node.ToScreen(node.world.Apply({r.x + (column.from + column.to) / 2, r.y + (row.from + row.to) / 2}));
            slice.centerX = center.x;
            slice.centerY = center.y;
            slice.width = (column.to - column.from) * scale.x * node.canvasScale;
            slice.height = (row.to - row.from) * scale.y * node.canvasScale;
            // Flips the row range to count from the top. In a picture 64 high with a top border of
            // 8, the top band is 56-64 from the low edge and becomes source row 0, height 8; a
            // bottom border of 16 starts at row 48.
            slice.source = PixelRect{column.pixelFrom, sprite.height - row.pixelTo, pixelWidth, pixelHeight};
            list.commands.push_back(std::move(slice));
        }
    }
}

void DrawListBuilder::AddText(const CanvasNode& node, const Text& text, DrawList& list) {
    const Color color = WithAlpha(text.color, node.alpha);
    if (color.a <= 0 || text.ShownText().empty()) {
        return;
    }
    const Vector2 scale = node.world.ScaleFactors();
    if (scale.x == 0 || scale.y == 0) {
        return;
    }
    const float rotation = ScreenRotation(node.world);
    // Builds one command for a box in local units. Width, height and font size get only the canvas
    // scale, while the node's own scale goes along in command.scale, so multiplying it in here too
    // would apply it twice.
    auto emit = [&](std::string content, Rect box, TextAlignH alignH, TextAlignV alignV, bool wrap) {
        DrawText command;
        command.text = std::move(content);
        const Vector2 center = node.ToScreen(node.world.Apply(box.center()));
        command.width = box.width * node.canvasScale;
        command.height = box.height * node.canvasScale;
        // Left edge of the unrotated box around the screen centre: a box 200 wide at canvas scale
        // 2 is 400 pixels, so with its centre at 500 it starts at 300.
        command.x = center.x - command.width / 2;
        command.y = center.y - command.height / 2;
        command.fontSize = text.fontSize * node.canvasScale;
        command.color = color;
        command.alignH = alignH;
        command.alignV = alignV;
        command.wrap = wrap;
        command.bold = text.bold;
        command.rotationDegrees = rotation;
        command.scale = scale.x;
        list.commands.emplace_back(std::move(command));
    };
    const std::vector<Vector2>& offsets = text.characterOffsets();
    // Without offsets the whole string goes out as one command with the text's own alignment and
    // wrapping. With offsets each visible character becomes a command of its own.
    if (offsets.empty()) {
        emit(text.ShownText(), node.LocalRect(), HorizontalOf(text.alignment), VerticalOf(text.alignment), text.wrap);
        return;
    }
    const std::vector<CharacterBox> boxes = text.GetCharacterBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CharacterBox& character = boxes[i];
        if (!character.visible) {
            continue;
        }
        Rect box = character.box;
        // Characters beyond the end of the offset list are drawn unmoved. The offset is added in
        // local space, so it turns and scales with the object.
        if (i < offsets.size()) {
            box.x += offsets[i].x;
            box.y += offsets[i].y;
        }
        // The character boxes already hold the layout, so each piece is just centred in its box,
        // and wrapping is off so that it cannot be laid out again. The cut is made in bytes, which
        // keeps multi-byte characters whole as long as the boxes match the shown text.
        emit(text.ShownText().substr(character.byteOffset, character.byteLength), box, TextAlignH::Center,
             TextAlignV::Middle, false);
    }
}

void DrawListBuilder::AddLine(const CanvasNode& node, const LineRenderer& line, DrawList& list) {
    const std::vector<Vector3>& points = line.positions();
    const std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    // Four points make three segments, or four when looped; the modulo below then joins point 3
    // back to point 0.
    const std::size_t segments = line.loop ? count : count - 1;
    // World-space points skip the node transform, so the width must skip the node's scale as well.
    const float widthScale = node.canvasScale * (line.useWorldSpace ? 1.0f : std::abs(node.world.ScaleFactors().x));
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 from3 = points[i];
        const Vector3 to3 = points[(i + 1) % count];
        const Vector2 fromWorld = line.useWorldSpace ? from3.xy() : node.world.Apply(from3.xy());
        const Vector2 toWorld = line.useWorldSpace ? to3.xy() : node.world.Apply(to3.xy());
        const Vector2 from = node.ToScreen(fromWorld);
        const Vector2 to = node.ToScreen(toWorld);
        // Colour and width are sampled at the segment's middle and stay constant along it: four
        // segments use 0.125, 0.375, 0.625 and 0.875, and a single one uses 0.5. Progress counts
        // segments, not distance.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const Color color = WithAlpha(Mix(line.startColor, line.endColor, t), node.alpha);
        const float width = (line.startWidth + (line.endWidth - line.startWidth) * t) * widthScale;
        const Vector2 delta = to - from;
        const float length = delta.magnitude();
        if (color.a <= 0 || length == 0 || width <= 0) {
            continue;
        }
        DrawQuad quad;
        quad.centerX = (from.x + to.x) / 2;
        quad.centerY = (from.y + to.y) / 2;
        // A segment is a quad as wide as the segment is long, turned to its direction. The angle
        // comes from points already on screen, so it needs no sign change as ScreenRotation does.
        quad.width = length;
        quad.height = width;
        quad.rotationDegrees = static_cast<float>(
            std::atan2(static_cast<double>(delta.y), static_cast<double>(delta.x)) * 180.0 / std::numbers::pi);
        quad.color = color;
        list.commands.emplace_back(std::move(quad));
    }
}

DrawList DrawListBuilder::Build(const Scene& scene, Color clearColor) {
    DrawList list;
    list.clearColor = clearColor;
    CanvasWalker::Walk(scene, [&](const CanvasNode& node) {
        const std::uint32_t kinds = node.object->kinds();
        // A cheap test before any component is looked at. A new drawable type needs a bit in this
        // mask as well as a branch below.
        if ((kinds & (kKindGraphic | kKindLine)) == 0) {
            return;
        }
        for (int i = 0; i < node.object->componentCount(); ++i) {
            const Component* component = node.object->GetComponentAt(i);
            if (!component->enabled()) {
                continue;
            }
            // The first matching type wins, and derived classes match their base. Components on
            // one object add their commands in component order.
            if (const auto* image = dynamic_cast<const Image*>(component)) {
                AddImage(node, *image, list);
            } else if (const auto* label = dynamic_cast<const Text*>(component)) {
                AddText(node, *label, list);
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
                AddLine(node, *line, list);
            }
        }
    });
    return list;
}

} // namespace engine
