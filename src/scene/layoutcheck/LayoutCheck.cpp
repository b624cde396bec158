/*
 * Inspects a scene as it would be drawn and reports what a player could not read, see or tap.
 * Checker first walks the canvas and records each visible picture and label in drawing order, and
 * its checks then compare positions in that list: what comes earlier lies under, what comes later
 * lies over. Colours are worked out by sampling the sprites' own pixels and blending them over the
 * clear colour, without rendering a frame. Elements under a full-window backdrop get only the
 * show-through check. Buttons and messages are checked last, over the whole list.
 */
#include "scene/layoutcheck/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

#include "engine/Button.h"
#include "engine/CanvasWalker.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "platform/video/VideoPlayer.h"

namespace zelvoria::layoutcheck {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// A pixel's worth of slack for rounding on the way to window pixels.
constexpr float kSlack = 0.75f;
// Closer than this to the window's edge a button reads as cut off by it.
constexpr float kEdgeMargin = 2.0f;
// What is at least this opaque hides what it is drawn over.
constexpr float kHidingAlpha = 0.3f;
// At most this many places of a text are looked at: enough to find what lies under any part of it.
constexpr std::size_t kMostTextSamples = 48;
// A three-word name may wrap anywhere; a paragraph of four words or more is held to the rule about
// stranded words.
constexpr std::size_t kFewestWordsOfASentence = 4;
// A backdrop at least this opaque lets nothing of the screen under it be read.
constexpr float kOpaqueBackdrop = 0.97f;
// A full-window picture at least this opaque, laid over part of a screen, dims it.
constexpr float kVeilAlpha = 0.3f;
// A caption closer than this to the edge of its button looks squeezed.
constexpr float kCaptionPadding = 3;

// How many words the paragraph (between line breaks) holding byte `at` of `text` has.
std::size_t WordsOfParagraph(const std::string& text, std::size_t at) {
    // The search starts at `at` itself, so if that byte is a line break the range comes out empty
    // and the count is 0.
    const std::size_t open = text.rfind('\n', at);
    const std::size_t begin = open == std::string::npos ? 0 : open + 1;
    const std::size_t close = text.find('\n', at);
    const std::size_t end = close == std::string::npos ? text.size() : close;
    std::size_t words = 0;
    bool inWord = false;
    for (std::size_t i = begin; i < end; ++i) {
        // Only a space parts words, and a run of spaces parts them once: "ab  cd" counts as two.
        const bool letter = text[i] != ' ';
        words += letter && !inWord ? 1 : 0;
        inWord = letter;
    }
    return words;
}

// One picture or label as it is drawn, in drawing order. Rectangles are in window pixels, y down.
struct Drawn {
    // Borrowed from the scene, which has to outlive the record. Collect sets one of image and text
    // and leaves the other null, and the checks tell the two kinds apart by that.
    const GameObject* object = nullptr;
    const engine::Image* image = nullptr;
    const engine::Text* text = nullptr;
    engine::CanvasNode node;
    Rect local;  // the drawn rectangle in the object's own space (a picture keeping its shape: its part)
    Rect bounds; // the window pixels it covers
    float alpha = 1;
};

// Window pixels of a rectangle of the node's own space.
Rect ScreenBounds(const engine::CanvasNode& node, const Rect& local) {
    // All four corners are mapped, since a turned node can have its extremes at any of them, and
    // the flip to y down swaps low and high. The result is the upright box around the shape, so
    // for a turned picture it is larger than the picture itself.
    const std::array<Vector2, 4> corners{Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                                         Vector2{local.x, local.y + local.height},
                                         Vector2{local.x + local.width, local.y + local.height}};
    Vector2 low{1e30f, 1e30f};
    Vector2 high{-1e30f, -1e30f};
    for (const Vector2 corner : corners) {
        const Vector2 p = node.ToScreen(node.world.Apply(corner));
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Shrinks the longer side around the centre when the picture keeps its shape. A square sprite in a
// 200 x 100 rectangle has aspect 1 against 2, so the width becomes 100 and the left edge moves in
// by 50. A sliced picture with borders fills its rectangle, whatever preserveAspect says.
Rect DrawnRect(const engine::CanvasNode& node, const engine::Image& image) {
    Rect r = node.LocalRect();
    const engine::SpritePtr& sprite = image.sprite;
    const bool sliced = image.type == engine::Image::Type::Sliced && sprite && !sprite->border.Empty();
    if (!sliced && image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.width > 0 &&
        r.height > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        const Vector2 center = r.center();
        if (r.width / r.height > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = center.x - r.width / 2;
        r.y = center.y - r.height / 2;
    }
    return r;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each side may fall short by kSlack, so a backdrop rounded to just inside the window still counts
// as covering it.
bool CoversWindow(const Rect& r) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    return r.x <= kSlack && r.y <= kSlack && r.x + r.width >= w - kSlack && r.y + r.height >= h - kSlack;
}

// An object counts as within itself. The checks rely on this to leave out an element along with
// its children.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Where along one axis of a sliced picture a point of the rectangle falls, as a pixel from the
// picture's low edge: the borders keep their scale, the middle stretches.
float SlicedPixel(float offset, float length, int pixels, int low, int high, float pixelsPerUnit) {
    // With 30 pixels, borders of 10 and one pixel per unit, a length of 100 has a middle of 80
    // units showing 10 pixels. Offset 50 is halfway through it and gives pixel 15; offset 95 is
    // halfway into the high border and gives 25.
    float lowUnits = static_cast<float>(low) / pixelsPerUnit;
    float highUnits = static_cast<float>(high) / pixelsPerUnit;
    // Borders that do not fit are shrunk in proportion: two of 10 units in a length of 10 become 5
    // each. The middle is then empty, and the guards below keep it from being divided by.
    if (const float both = lowUnits + highUnits; both > length) {
        lowUnits *= length / both;
        highUnits *= length / both;
    }
    if (offset < lowUnits) {
        return lowUnits > 0 ? offset / lowUnits * static_cast<float>(low) : 0;
    }
    if (offset > length - highUnits) {
        const float into = highUnits > 0 ? (offset - (length - highUnits)) / highUnits : 1;
        return static_cast<float>(pixels - high) + into * static_cast<float>(high);
    }
    const float middle = length - lowUnits - highUnits;
    const float into = middle > 0 ? (offset - lowUnits) / middle : 0;
    return static_cast<float>(low) + into * static_cast<float>(pixels - low - high);
}

// The colour the picture lays at a window pixel (alpha 0 where it draws nothing).
Color SampleImage(const Drawn& drawn, Vector2 screen) {
    // Goes backwards from the window pixel to the object's own space, so a turned or scaled
    // picture is hit only where it really lies, not anywhere in its upright bounds.
    const Vector2 local = drawn.node.world.Inverse().Apply(drawn.node.ToWorld(screen));
    const Rect& r = drawn.local;
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) {
        return {};
    }
    Color color = drawn.image->color;
    color.a *= drawn.alpha;
    const engine::Sprite* sprite = drawn.image->sprite.get();
    // With no sprite, or with fewer pixel bytes than its size calls for, the picture counts as a
    // plain rectangle of its tint, and no byte outside the buffer is read.
    if (sprite == nullptr || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4) {
        return color;
    }
    float px = (local.x - r.x) / r.width * static_cast<float>(sprite->width);
    float fromBottom = (local.y - r.y) / r.height * static_cast<float>(sprite->height);
    if (drawn.image->type == engine::Image::Type::Sliced && !sprite->border.Empty()) {
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
        px = SlicedPixel(local.x - r.x, r.width, sprite->width, sprite->border.left, sprite->border.right, ppu);
        fromBottom =
            SlicedPixel(local.y - r.y, r.height, sprite->height, sprite->border.bottom, sprite->border.top, ppu);
    }
    const int x = std::clamp(static_cast<int>(px), 0, sprite->width - 1);
    // Local y grows upwards while the sprite's rows run from the top, so the row is flipped. In a
    // sprite 10 high, fromBottom 0 gives row 9, and fromBottom 10, the very top edge, gives -1,
    // which is clamped to row 0.
    const int y = std::clamp(sprite->height - 1 - static_cast<int>(fromBottom), 0, sprite->height - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite->width) + static_cast<std::size_t>(x)) * 4;
    color.r *= static_cast<float>(sprite->rgba[at]) / 255.0f;
    color.g *= static_cast<float>(sprite->rgba[at + 1]) / 255.0f;
    color.b *= static_cast<float>(sprite->rgba[at + 2]) / 255.0f;
    color.a *= static_cast<float>(sprite->rgba[at + 3]) / 255.0f;
    return color;
}

// Plain alpha blending on a ground taken as opaque, so the result is opaque as well: white at
// alpha 0.5 over black gives 0.5 in each channel.
Color Over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// Undoes the sRGB curve, since luminance has to be summed from linear light. Values outside 0 to 1
// are clamped first.
double Channel(float value) {
    const double c = std::clamp(static_cast<double>(value), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

std::string Ratio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f:1", ratio);
    return text;
}

// A line break is shown as a backslash and an n, which keeps a fault's message on one line.
std::string Quoted(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return "\"" + shown + "\"";
}

// Holds the drawn list for one pass over a scene. The constructor fills it and the checks only
// read it, so an index stays good throughout and can be passed from one check to another.
class Checker {
public:
    Checker(const engine::Scene& scene, Color clearColor, const LayoutTargets& targets)
        : _scene(scene), _clear(clearColor), _targets(targets) {
        clearColor.a = 1;
        _clear = clearColor;
        engine::CanvasWalker::Walk(scene, [this](const engine::CanvasNode& node) { Collect(node); });
    }

    // Hands the collected faults over by moving them out, so a Checker is meant for a single run.
    std::vector<LayoutFault> Run() {
        for (std::size_t i = 0; i < _drawn.size(); ++i) {
            // An element behind a backdrop cannot be seen or used as usual, so its position, fit
            // and contrast are not judged; only its words may still matter, if they shine through.
            if (const std::optional<std::size_t> backdrop = BackdropOver(i)) {
                CheckShowsThrough(i, *backdrop);
                continue;
            }
            CheckInsideWindow(i);
            CheckAboveVeil(i);
            if (_drawn[i].text != nullptr) {
                CheckTextFits(i);
                CheckTextSeen(i);
            }
            // Clips are told from ordinary pictures by the video player on the same object.
            if (_drawn[i].image != nullptr && _drawn[i].object->GetComponent<platform::VideoPlayer>() != nullptr) {
                CheckClip(i);
            }
        }
        CheckButtons();
        CheckMessages();
        return std::move(_faults);
    }

private:
    // Keeps only what leaves a mark: disabled components, zero alpha, empty text and empty
    // rectangles are passed over, so later checks need not ask again. An object with both a
    // picture and a label gives two entries, in component order.
    void Collect(const engine::CanvasNode& node) {
        if ((node.object->kinds() & engine::kKindGraphic) == 0) {
            return;
        }
        for (int c = 0; c < node.object->componentCount(); ++c) {
            const engine::Component* component = node.object->GetComponentAt(c);
            if (!component->enabled()) {
                continue;
            }
            Drawn drawn;
            drawn.object = node.object;
            drawn.node = node;
            drawn.alpha = node.alpha;
            if (const auto* image = dynamic_cast<const engine::Image*>(component)) {
                if (image->color.a * node.alpha <= 0) {
                    continue;
                }
                drawn.image = image;
                drawn.local = DrawnRect(node, *image);
            } else if (const auto* label = dynamic_cast<const engine::Text*>(component)) {
                if (label->color.a * node.alpha <= 0 || label->ShownText().empty()) {
                    continue;
                }
                drawn.text = label;
                drawn.local = node.LocalRect();
            } else {
                continue;
            }
            drawn.bounds = ScreenBounds(node, drawn.local);
            if (drawn.bounds.width <= 0 || drawn.bounds.height <= 0) {
                continue;
            }
            _drawn.push_back(drawn);
        }
    }

    // The same words about the same path are kept once. Siblings of equal name share a path, so a
    // fault repeated along a row of them is reported a single time.
    void Fault(const GameObject& object, std::string what) {
        const std::string path = ObjectPath(object);
        for (const LayoutFault& fault : _faults) {
            if (fault.element == path && fault.what == what) {
                return;
            }
        }
        _faults.push_back({path, std::move(what)});
    }

    // A panel over the whole window (a shade, a slideshow) hides what lies under it on purpose.
    std::optional<std::size_t> BackdropOver(std::size_t index) const {
        // Looks only at later entries, as something drawn earlier cannot hide this one. The
        // backdrop's own children are excepted: they are drawn after it and belong to the panel.
        // Opacity is judged by tint and inherited alpha, not by the sprite's pixels.
        for (std::size_t later = index + 1; later < _drawn.size(); ++later) {
            const Drawn& d = _drawn[later];
            if (d.image != nullptr && d.image->color.a * d.alpha >= 0.5f && CoversWindow(d.bounds) &&
                !IsWithin(_drawn[index].object, d.object)) {
                return later;
            }
        }
        return std::nullopt;
    }
    bool HiddenByBackdrop(std::size_t index) const { return BackdropOver(index).has_value(); }

    // Words of the screen under a see-through backdrop that stand where the panel has words of its
    // own: the two read as one muddle.
    void CheckShowsThrough(std::size_t index, std::size_t backdrop) {
        const Drawn& d = _drawn[index];
        const Drawn& panel = _drawn[backdrop];
        // Pictures behind a backdrop are of no interest here, and behind a nearly solid one
        // neither are words.
        if (d.text == nullptr || panel.image->color.a * panel.alpha >= kOpaqueBackdrop) {
            return;
        }
        const Ink ink = InkOf(d);
        // Where the words are not hidden again by something solid of the panel (its card).
        auto seen = [&](Vector2 p, std::size_t until) {
            // Stops at `until`, the panel's own label: what is drawn after that label would cover
            // both texts alike. A picture in between hides the spot only if it is at least 0.9
            // opaque at that very pixel, so the transparent corners of a card hide nothing.
            for (std::size_t i = backdrop + 1; i < until; ++i) {
                if (_drawn[i].image != nullptr && SampleImage(_drawn[i], p).a >= 0.9f) {
                    return false;
                }
            }
            return true;
        };
        for (std::size_t later = backdrop + 1; later < _drawn.size(); ++later) {
            const Drawn& o = _drawn[later];
            if (o.text == nullptr || !IsWithin(o.object, panel.object)) {
                continue;
            }
            // Only the other label's overall rectangle is used, so a spot between two of its words
            // counts as standing under it.
            const Rect other = InkOf(o).bounds;
            if (std::any_of(ink.centres.begin(), ink.centres.end(),
                            [&](Vector2 p) { return other.Contains(p) && seen(p, later); })) {
                Fault(*d.object, "text " + Quoted(d.text->ShownText()) + " shows through " + ObjectPath(*panel.object) +
                                     " under " + ObjectPath(*o.object));
                return;
            }
        }
    }

    // A veil that dims its screen (time is up, a panel's shade) dims all of it: nothing of that
    // screen outside the veil is drawn bright above it.
    void CheckAboveVeil(std::size_t index) {
        // Takes the veil's parent as the screen it dims, and that parent must have a parent of its
        // own, so a picture directly under a root object is no veil. The element is at fault if it
        // belongs to that screen, is drawn after the veil and is not one of the veil's children.
        const Drawn& d = _drawn[index];
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            const Drawn& veil = _drawn[earlier];
            const GameObject* screen = veil.object->parent();
            if (veil.image == nullptr || veil.image->color.a * veil.alpha < kVeilAlpha || !CoversWindow(veil.bounds) ||
                screen == nullptr || screen->parent() == nullptr || IsWithin(d.object, veil.object) ||
                !IsWithin(d.object, screen) || !Overlap(d.bounds, veil.bounds)) {
                continue;
            }
            // The screen's own background is drawn first and is no veil.
            if (earlier == 0 || !IsWithin(_drawn[earlier - 1].object, screen)) {
                continue;
            }
            Fault(*d.object, "is drawn above " + ObjectPath(*veil.object) + ", which dims the rest of its screen");
            return;
        }
    }

    // A clip keeps its sharpness: the layout never draws it larger than its frames (a window larger
    // than the game's own canvas enlarges everything alike, and is no fault of the layout), and
    // nothing is laid over the picture it plays.
    void CheckClip(std::size_t index) {
        const Drawn& d = _drawn[index];
        const engine::Sprite* frame = d.image->sprite.get();
        // Above a canvas scale of 1 the whole window is enlarged, and the size test is left out.
        // Otherwise a frame 320 wide drawn 400 wide gives 1.25, over the limit of 1.01, and is
        // reported; the hundredth allows for rounding.
        if (frame != nullptr && frame->width > 0 && d.node.canvasScale <= 1.001f) {
            const float scale = d.bounds.width / static_cast<float>(frame->width);
            if (scale > 1.01f) {
                char what[128];
                std::snprintf(what, sizeof what, "clip of %d x %d drawn %.2f times larger, so blurred", frame->width,
                              frame->height, static_cast<double>(scale));
                Fault(*d.object, what);
            }
        }
        for (std::size_t later = index + 1; later < _drawn.size(); ++later) {
            const Drawn& o = _drawn[later];
            // Full-window pictures are left to the backdrop and veil checks, and faint ones do not
            // spoil the clip.
            if (o.image == nullptr || CoversWindow(o.bounds) || !Overlap(o.bounds, d.bounds) ||
                o.image->color.a * o.alpha < kHidingAlpha) {
                continue;
            }
            Fault(*d.object, "the picture it plays is partly covered by " + ObjectPath(*o.object));
            return;
        }
    }

    // What is drawn at a window pixel by the pictures before `limit` that `take` lets in.
    template <class Take>
    Color Composite(Vector2 screen, std::size_t limit, Take&& take) const {
        // Starts from the clear colour and lays each picture on in drawing order, so the order of
        // the list decides the result. Labels are left out: the colour is that of the ground, not
        // of other words on it. The cheap bounds test spares most pictures the mapping back to
        // their own space.
        Color color = _clear;
        for (std::size_t i = 0; i < limit && i < _drawn.size(); ++i) {
            const Drawn& d = _drawn[i];
            if (d.image == nullptr || !d.bounds.Contains(screen) || !take(d)) {
                continue;
            }
            color = Over(SampleImage(d, screen), color);
        }
        return color;
    }

    // The visible characters of a label, as window pixels: their centres and what they cover.
    struct Ink {
        std::vector<Vector2> centres;
        Rect bounds;
    };
    // The bounds take in every visible character, while the centres are thinned out. A label with
    // none visible gives no centres and an empty rectangle, which callers have to allow for.
    Ink InkOf(const Drawn& drawn) const {
        Ink ink;
        Vector2 low{1e30f, 1e30f};
        Vector2 high{-1e30f, -1e30f};
        const std::vector<engine::CharacterBox> boxes = drawn.text->GetCharacterBoxes();
        std::vector<Vector2> all;
        for (const engine::CharacterBox& box : boxes) {
            if (!box.visible) {
                continue;
            }
            const Rect b = ScreenBounds(drawn.node, box.box);
            all.push_back(b.center());
            low = {std::min(low.x, b.x), std::min(low.y, b.y)};
            high = {std::max(high.x, b.x + b.width), std::max(high.y, b.y + b.height)};
        }
        // Rounded up, so the samples stay within the limit: 48 characters give step 1 and 48
        // samples, 49 give step 2 and 25, and 100 give step 3 and 34.
        const std::size_t step = std::max<std::size_t>(1, (all.size() + kMostTextSamples - 1) / kMostTextSamples);
        for (std::size_t i = 0; i < all.size(); i += step) {
            ink.centres.push_back(all[i]);
        }
        ink.bounds = all.empty() ? Rect{} : Rect{low.x, low.y, high.x - low.x, high.y - low.y};
        return ink;
    }

    // A label is measured by its characters, not its box, since an oversized box that runs out of
    // the window does no harm while the words stay inside.
    void CheckInsideWindow(std::size_t index) {
        const Drawn& d = _drawn[index];
        Rect r = d.bounds;
        if (d.text != nullptr) {
            r = InkOf(d).bounds;
            if (r.width <= 0) {
                return;
            }
        }
        const auto w = static_cast<float>(engine::Screen::width());
        const auto h = static_cast<float>(engine::Screen::height());
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > w + kSlack || r.y + r.height > h + kSlack) {
            char where[96];
            std::snprintf(where, sizeof where, "reaches out of the window (%.0f,%.0f to %.0f,%.0f)", r.x, r.y,
                          r.x + r.width, r.y + r.height);
            Fault(*d.object, where);
        }
    }

    // Looks at three things in turn: whether the text fits its box, whether a line breaks inside a
    // word, and whether a wrapped sentence leaves a word alone. The last two return at their first
    // fault, so one label gives at most one of them.
    void CheckTextFits(std::size_t index) {
        const Drawn& d = _drawn[index];
        const engine::Text& label = *d.text;
        const Rect box = d.node.LocalRect();
        const Vector2 size = label.GetPreferredSize();
        const float scale = d.node.canvasScale > 0 ? d.node.canvasScale : 1;
        // The sizes compared here are in the label's own units, so the slack of 0.75 window pixels
        // is divided by the canvas scale: at scale 2 it is 0.375.
        const float slack = kSlack / scale;
        if (size.x > box.width + slack || size.y > box.height + slack) {
            char what[160];
            std::snprintf(what, sizeof what, " takes %.0f x %.0f, more than its box of %.0f x %.0f", size.x, size.y,
                          box.width, box.height);
            Fault(*d.object, "text " + Quoted(label.ShownText()) + what);
        }
        // Where the lines break: inside a word (the word is cut), or so that a word stands alone.
        const std::vector<engine::CharacterBox> boxes = label.GetCharacterBoxes();
        const std::string& text = label.ShownText();
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            if (boxes[i].line == boxes[i - 1].line) {
                continue;
            }
            // The byte just after the previous character. A break is in order if a line break or a
            // space stands there, or if either neighbour of the break is itself a space.
            const std::size_t before = boxes[i - 1].byteOffset + boxes[i - 1].byteLength;
            const bool atNewline = before < text.size() && text[before] == '\n';
            const bool atSpace = (before < text.size() && text[before] == ' ') || text[boxes[i].byteOffset] == ' ';
            if (!atNewline && !atSpace && text[boxes[i - 1].byteOffset] != ' ') {
                Fault(*d.object, "text " + Quoted(text) + " breaks inside a word");
                return;
            }
        }
        // A paragraph broken by the width into lines, one of which holds a single word.
        std::vector<std::string> lines;
        std::vector<std::size_t> lineStart;
        std::vector<bool> wrappedLine;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto line = static_cast<std::size_t>(boxes[i].line);
            if (lines.size() <= line) {
                lines.resize(line + 1);
                // New lines start at the offset of the character that made the list grow, which is
                // the first one on its line. WordsOfParagraph later uses it to find the paragraph.
                lineStart.resize(line + 1, boxes[i].byteOffset);
            }
            lines[line] += text.substr(boxes[i].byteOffset, boxes[i].byteLength);
        }
        wrappedLine.assign(lines.size(), false);
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            if (boxes[i].line != boxes[i - 1].line) {
                const std::size_t before = boxes[i - 1].byteOffset + boxes[i - 1].byteLength;
                const bool atNewline = before < text.size() && text[before] == '\n';
                // Only a break made by the width marks its two lines. A line that the author of
                // the text ended on purpose may hold one word.
                if (!atNewline) {
                    wrappedLine[static_cast<std::size_t>(boxes[i - 1].line)] = true;
                    wrappedLine[static_cast<std::size_t>(boxes[i].line)] = true;
                }
            }
        }
        for (std::size_t l = 0; l < lines.size(); ++l) {
            std::string word = lines[l];
            // A line of nothing but spaces comes out empty: the search finds nothing and returns
            // npos, so everything is erased, and in the next step npos + 1 wraps round to 0.
            word.erase(0, word.find_first_not_of(' '));
            word.erase(word.find_last_not_of(' ') + 1);
            // Short names ("Which Way Round", "Picture: ~/a/path") may well break anywhere; a
            // sentence should not strand a word.
            if (wrappedLine[l] && !word.empty() && word.find(' ') == std::string::npos &&
                WordsOfParagraph(text, lineStart[l]) >= kFewestWordsOfASentence) {
                Fault(*d.object, "text " + Quoted(text) + " leaves \"" + word + "\" alone on a line");
                return;
            }
        }
    }

    // Readable against what is under it, and nothing drawn later lies over it.
    void CheckTextSeen(std::size_t index) {
        const Drawn& d = _drawn[index];
        const Ink ink = InkOf(d);
        if (ink.centres.empty()) {
            return;
        }
        // The highest ratio there is, black against white, so any sample can only lower it.
        double worst = 21;
        Color text = d.text->color;
        text.a *= d.alpha;
        for (const Vector2 p : ink.centres) {
            const Color under = Composite(p, index, [](const Drawn&) { return true; });
            // The text is blended on to its ground first, so a half-faded label is judged by the
            // paler colour that is really seen.
            worst = std::min(worst, ContrastRatio(Over(text, under), under));
        }
        // The size that counts is the one in the window: a 20 unit font at canvas scale 1.5 is 30
        // pixels. Large text gets by with the large-text limit.
        const float pixels = d.text->fontSize * d.node.canvasScale;
        const double needed = pixels >= kLargeTextPixels ? kLargeTextContrast : kTextContrast;
        if (worst < needed) {
            Fault(*d.object, "text " + Quoted(d.text->ShownText()) + " has a contrast of " + Ratio(worst) +
                                 " against what is under it (needs " + Ratio(needed) + ")");
        }
        for (std::size_t later = index + 1; later < _drawn.size(); ++later) {
            const Drawn& o = _drawn[later];
            if (!Overlap(o.bounds, ink.bounds) || IsWithin(o.object, d.object) || CoversWindow(o.bounds)) {
                continue;
            }
            std::size_t hidden = 0;
            const std::optional<Rect> otherInk =
                o.text != nullptr ? std::optional<Rect>(InkOf(o).bounds) : std::nullopt;
            for (const Vector2 p : ink.centres) {
                // Another label hides what lies in the rectangle of its characters; a picture
                // hides only where its own pixels are opaque enough, so a rounded corner or a hole
                // in it does no harm.
                if (otherInk ? otherInk->Contains(p) : SampleImage(o, p).a >= kHidingAlpha) {
                    ++hidden;
                }
            }
            if (hidden > 0) {
                Fault(*d.object, "text " + Quoted(d.text->ShownText()) +
                                     (hidden == ink.centres.size() ? " lies under " : " is cut by ") +
                                     ObjectPath(*o.object));
                return;
            }
        }
    }

    // The drawn parts of a button: the first and one past the last of its subtree's pictures.
    std::pair<std::size_t, std::size_t> SubtreeRange(const GameObject* root) const {
        // If nothing of the subtree is drawn the result is the list's size and 0, so callers test
        // for first >= last.
        std::size_t first = _drawn.size();
        std::size_t last = 0;
        for (std::size_t i = 0; i < _drawn.size(); ++i) {
            if (IsWithin(_drawn[i].object, root)) {
                first = std::min(first, i);
                last = i + 1;
            }
        }
        return {first, last};
    }

    // Works in two passes: the first finds each usable button's face and judges its looks, the
    // second asks the event system about all the presses at once. The three lists are filled
    // together and share an index, also with the answers, so an entry has to be added to all or
    // none.
    void CheckButtons() {
        std::vector<std::pair<const GameObject*, Vector2>> presses;
        std::vector<const GameObject*> buttons;
        std::vector<Rect> rects;
        for (const engine::Component* component : _scene.components()) {
            const auto* button = dynamic_cast<const engine::Button*>(component);
            if (button == nullptr || !button->enabled() || !button->gameObject()->IsActiveInHierarchy() ||
                !button->IsInteractable()) {
                continue;
            }
            const GameObject* object = button->gameObject();
            const auto [first, last] = SubtreeRange(object);
            if (first >= last) {
                continue; // draws nothing of its own
            }
            // Its face: the largest picture of its own, the one drawn last among equals (a shadow
            // of the same size lies under it).
            std::size_t face = first;
            for (std::size_t i = first; i < last; ++i) {
                const Drawn& d = _drawn[i];
                if (d.image != nullptr && IsWithin(d.object, object) &&
                    d.bounds.width * d.bounds.height >= _drawn[face].bounds.width * _drawn[face].bounds.height) {
                    face = i;
                }
            }
            const Rect r = _drawn[face].bounds;
            // A label can end up as the face if no picture of the button is as large; such a
            // button has no outline to judge. A full-window button and one behind a backdrop are
            // passed over too.
            if (_drawn[face].image == nullptr || CoversWindow(r) || HiddenByBackdrop(face)) {
                continue;
            }
            buttons.push_back(object);
            rects.push_back(r);
            presses.emplace_back(object, r.center());
            CheckButtonLooks(object, face, first, last);
        }
        const engine::EventSystem events(_scene);
        const std::vector<bool> reached = events.ReachAt(presses);
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            if (!reached[b]) {
                const GameObject* top = events.Raycast(presses[b].second);
                // A tap taken by something over the whole window is that panel's purpose and no
                // fault. An object that draws nothing has empty bounds and so is reported.
                if (top == nullptr || !CoversWindow(BoundsOf(top))) {
                    Fault(*buttons[b],
                          "does not get its taps: " + (top != nullptr ? ObjectPath(*top) : "nothing") + " takes them");
                }
            }
            const Rect& r = rects[b];
            const auto w = static_cast<float>(engine::Screen::width());
            const auto h = static_cast<float>(engine::Screen::height());
            // A bar as wide as the window has to touch both sides, so that axis is let off; the
            // other one is still checked.
            const bool spansWidth = r.width >= w - kSlack;
            const bool spansHeight = r.height >= h - kSlack;
            if ((!spansWidth && (r.x < kEdgeMargin || r.x + r.width > w - kEdgeMargin)) ||
                (!spansHeight && (r.y < kEdgeMargin || r.y + r.height > h - kEdgeMargin))) {
                Fault(*buttons[b], "touches the window's edge");
            }
        }
    }

    Rect BoundsOf(const GameObject* object) const {
        for (const Drawn& d : _drawn) {
            if (d.object == object) {
                return d.bounds;
            }
        }
        return {};
    }

    // Compares the button with the ground drawn before it, both at the centre of its face and
    // along its outline, and takes the better of the two. After that come its captions and
    // whatever is drawn over it.
    void CheckButtonLooks(const GameObject* button, std::size_t face, std::size_t first, std::size_t last) {
        const Rect r = _drawn[face].bounds;
        const Vector2 centre = r.center();
        const Color under = Composite(centre, first, [](const Drawn&) { return true; });
        // Parts smaller than half the face are left out, so an icon in the middle does not stand
        // in for the face's colour: on a face of 200 x 60 pixels, a part counts from 6000 square
        // pixels up.
        const Color looks = Composite(centre, last, [&](const Drawn& d) {
            return !IsWithin(d.object, button) || d.bounds.width * d.bounds.height >= 0.5f * r.width * r.height;
        });
        double ratio = ContrastRatio(looks, under);
        // A face much like the ground it stands on may still stand out by its outline: all round
        // it, just inside against just outside.
        auto faceAt = [&](Vector2 p, std::size_t limit) {
            return Composite(p, limit, [&](const Drawn& d) {
                return !IsWithin(d.object, button) || d.bounds.width * d.bounds.height >= 0.5f * r.width * r.height;
            });
        };
        // The weakest of the four sides counts, so one side that stands out is not enough. The
        // samples lie 1.5 pixels inside the edge and 3 outside, clear of the blended pixels on the
        // edge itself.
        double outline = 21;
        for (const auto& [inside, outside] :
             {std::pair{Vector2{r.x + 1.5f, centre.y}, Vector2{r.x - 3, centre.y}},
              std::pair{Vector2{r.x + r.width - 1.5f, centre.y}, Vector2{r.x + r.width + 3, centre.y}},
              std::pair{Vector2{centre.x, r.y + 1.5f}, Vector2{centre.x, r.y - 3}},
              std::pair{Vector2{centre.x, r.y + r.height - 1.5f}, Vector2{centre.x, r.y + r.height + 3}}}) {
            outline = std::min(outline, ContrastRatio(faceAt(inside, last),
                                                      Composite(outside, first, [](const Drawn&) { return true; })));
        }
        ratio = std::max(ratio, outline);
        if (ratio < kButtonContrast) {
            Fault(*button, "button has a contrast of " + Ratio(ratio) + " against its background (needs " +
                               Ratio(kButtonContrast) + ")");
        }
        for (std::size_t i = first; i < last; ++i) {
            const Drawn& t = _drawn[i];
            if (t.text == nullptr) {
                continue;
            }
            const Rect ink = InkOf(t).bounds;
            // Only a caption on the face; a name under the button is not squeezed by it.
            if (ink.width > 0 && r.Contains(ink.center()) &&
                (ink.x < r.x + kCaptionPadding || ink.x + ink.width > r.x + r.width - kCaptionPadding ||
                 ink.y < r.y + kCaptionPadding || ink.y + ink.height > r.y + r.height - kCaptionPadding)) {
                Fault(*t.object, "text " + Quoted(t.text->ShownText()) + " touches the edge of its button");
            }
        }
        // Drawn over by something that is not part of it (a toast lets taps through, yet hides it).
        for (std::size_t later = last; later < _drawn.size(); ++later) {
            const Drawn& o = _drawn[later];
            if (IsWithin(o.object, button) || CoversWindow(o.bounds) || !o.bounds.Contains(centre)) {
                continue;
            }
            const bool hides =
                o.text != nullptr ? InkOf(o).bounds.Contains(centre) : SampleImage(o, centre).a >= kHidingAlpha;
            if (hides) {
                Fault(*button, "lies under " + ObjectPath(*o.object));
                return;
            }
        }
    }

    // Does nothing unless the targets name a closing button that is active and draws something.
    // Its largest drawn part stands for it, and a message is reported once, however many of its
    // parts overlap that.
    void CheckMessages() {
        const GameObject* closing = _targets.closingButton;
        if (closing == nullptr || !closing->IsActiveInHierarchy()) {
            return;
        }
        const auto [first, last] = SubtreeRange(closing);
        if (first >= last) {
            return;
        }
        Rect button = _drawn[first].bounds;
        for (std::size_t i = first; i < last; ++i) {
            if (_drawn[i].bounds.width * _drawn[i].bounds.height > button.width * button.height) {
                button = _drawn[i].bounds;
            }
        }
        for (const GameObject* message : _targets.messages) {
            if (message == nullptr || !message->IsActiveInHierarchy()) {
                continue;
            }
            for (const Drawn& d : _drawn) {
                if (IsWithin(d.object, message) && Overlap(d.bounds, button)) {
                    Fault(*message, "lies over the screen's closing button " + ObjectPath(*closing));
                    break;
                }
            }
        }
    }

    const engine::Scene& _scene;
    Color _clear;
    // Held by reference like the scene, so both have to outlive the Checker; CheckLayout builds
    // and runs it within one expression.
    const LayoutTargets& _targets;
    std::vector<Drawn> _drawn;
    std::vector<LayoutFault> _faults;
};

} // namespace

// The contrast formula of WCAG, the same whichever colour comes first. Adding 0.05 keeps black
// from dividing by zero and sets the range: equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LayoutFault> CheckLayout(const engine::Scene& scene, Color clearColor, const LayoutTargets& targets) {
    return Checker(scene, clearColor, targets).Run();
}

// Puts each parent's name in front, so the path reads from the root down, as in
// "Canvas/Panel/Button". Names need not be unique, so neither are paths.
std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        path = o->name() + "/" + path;
    }
    return path;
}

} // namespace zelvoria::layoutcheck
