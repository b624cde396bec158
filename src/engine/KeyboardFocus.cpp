/*
 * Keeps a keyboard focus on objects a tap would reach. Collect walks the canvas for candidates in
 * the scope and asks the event system which of them are on top; Move, Press and Refresh work from
 * such a fresh list and settle through Attach, which records the object with its rectangle and
 * scale, or through Lose when there is nothing to be on. A lost focus is either waiting near its
 * old place or entering a new scope, and the two are searched differently. Move and Press apply
 * the layout themselves, while Refresh relies on its caller for that. AddOutline draws the
 * rectangle last recorded, so it belongs after Refresh.
 */
#include "engine/KeyboardFocus.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/CanvasWalker.h"
#include "engine/ComponentKinds.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LayoutPass.h"
#include "engine/Render.h"
#include "engine/Screen.h"

namespace engine {

namespace {

constexpr std::uint32_t kPressKinds = kKindPointerDown | kKindPointerClick;

// A handler that would act on a tap: a button only while interactable.
bool HasLiveHandler(const GameObject& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if ((component->kinds() & kPressKinds) == 0 || !component->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* button = dynamic_cast<const Button*>(component)) {
            if (button->IsInteractable()) {
                return true;
            }
            // A button that cannot be pressed does not rule the object out: another handler on it
            // may still take the tap.
            continue;
        }
        return true;
    }
    return false;
}

// The node's rectangle as it lands in the window, rotation and scale included, squared up.
Rect ScreenRect(const CanvasNode& node) {
    const Rect local = node.LocalRect();
    // All four corners are needed, since under rotation any of them can be the outermost. At scale
    // 1 a 10 by 10 square turned by 45 degrees comes out about 14.1 wide and high.
    const Vector2 corners[] = {
        local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
    Vector2 low{0, 0};
    Vector2 high{0, 0};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const Vector2 p = node.ToScreen(node.world.Apply(corners[i]));
        // The first corner seeds both bounds; measuring against the zeros would stretch the
        // rectangle to the window's origin.
        low = i == 0 ? p : Vector2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = i == 0 ? p : Vector2{std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// How many objects under `root` (itself included) are shown and would act on a tap, whether or
// not they can be reached yet: a tile still too small to see counts.
int PressableUnder(const GameObject& root) {
    // A hidden object cuts off its whole branch, as nothing below it can be shown either.
    if (!root.IsActiveInHierarchy()) {
        return 0;
    }
    int count = (root.kinds() & kPressKinds) != 0 && HasLiveHandler(root) ? 1 : 0;
    for (int i = 0; i < root.childCount(); ++i) {
        count += PressableUnder(*root.GetChild(i));
    }
    return count;
}

// Where an object lies in the window now; none when it is not shown.
std::optional<Rect> ScreenRectOf(const Scene& scene, const GameObject& object) {
    std::optional<Rect> found;
    CanvasWalker::Walk(scene, [&](const CanvasNode& node) {
        if (node.object == &object) {
            found = ScreenRect(node);
        }
    });
    return found;
}

// Quads are placed by their centre, strips by their top left corner. Empty strips are dropped,
// which AddRing relies on for flat rectangles.
void AddStrip(DrawList& list, float x, float y, float width, float height, Color color) {
    if (width <= 0 || height <= 0) {
        return;
    }
    DrawQuad quad;
    quad.centerX = x + width / 2;
    quad.centerY = y + height / 2;
    quad.width = width;
    quad.height = height;
    quad.color = color;
    list.commands.emplace_back(std::move(quad));
}

// Four strips inside `outer`: top and bottom take the full width and the sides only the height
// between them, so no corner is painted twice. The thickness is capped at half the shorter side:
// 100 by 6 with thickness 4 gives t = 3, two strips that fill the rectangle, and sides of height
// 0.
void AddRing(DrawList& list, const Rect& outer, float thickness, Color color) {
    const float t = std::min({thickness, outer.width / 2, outer.height / 2});
    AddStrip(list, outer.x, outer.y, outer.width, t, color);
    AddStrip(list, outer.x, outer.y + outer.height - t, outer.width, t, color);
    AddStrip(list, outer.x, outer.y + t, t, outer.height - 2 * t, color);
    AddStrip(list, outer.x + outer.width - t, outer.y + t, t, outer.height - 2 * t, color);
}

// Keeps the order of the candidates, so an index found among the rectangles also picks the right
// candidate.
std::vector<Rect> RectsOf(const auto& candidates) {
    std::vector<Rect> rects;
    rects.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        rects.push_back(candidate.rect);
    }
    return rects;
}

} // namespace

// Null means either that no scope is set or that the scope's object is gone; a caller that must
// tell them apart looks at _scoped too.
GameObject* KeyboardFocus::ScopeRoot() const { return _scoped ? _scope.get() : nullptr; }

// _focused outlives the OnObject state so that the focus can come back to it, hence the check of
// the state here.
GameObject* KeyboardFocus::focused() const { return _state == State::OnObject ? _focused.get() : nullptr; }

std::optional<Rect> KeyboardFocus::focusedRect() const {
    if (focused() == nullptr) {
        return std::nullopt;
    }
    return _lastRect;
}

// Works in three steps: the walk keeps objects in scope with a live handler and their middle
// inside the window, the event system then drops those a tap would not reach, and if none is left
// the scope itself may stand in. Rectangles are measured as they are now, so the layout has to be
// up to date.
std::vector<KeyboardFocus::Candidate> KeyboardFocus::Collect() const {
    std::vector<Candidate> found;
    GameObject* scope = ScopeRoot();
    if (_scoped && scope == nullptr) {
        return found; // the scope is gone
    }
    std::optional<Candidate> scopeItself;
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    CanvasWalker::Walk(_scene, [&](const CanvasNode& node) {
        GameObject* object = node.object;
        if (scope != nullptr && !object->IsChildOf(scope)) {
            return;
        }
        // Noted before the filters below, so a scope without any handler can still hold the focus.
        // It is marked as not pressable, which Press checks.
        if (object == scope) {
            scopeItself = Candidate{object, ScreenRect(node), node.canvasScale, false};
        }
        if ((object->kinds() & kPressKinds) == 0 || !node.raycastable || node.alpha <= 0 || !HasLiveHandler(*object)) {
            return;
        }
        const Rect rect = ScreenRect(node);
        const Vector2 middle = rect.center();
        // The right and bottom edges count as outside: in a window 800 wide, a middle at x = 800
        // is dropped and one at 799.5 is kept.
        if (rect.width <= 0 || rect.height <= 0 || middle.x < 0 || middle.y < 0 || middle.x >= width ||
            middle.y >= height) {
            return;
        }
        found.push_back({object, rect, node.canvasScale, true});
    });
    std::vector<std::pair<const GameObject*, Vector2>> presses;
    presses.reserve(found.size());
    for (const Candidate& candidate : found) {
        presses.emplace_back(candidate.object, candidate.rect.center());
    }
    // The answers are matched by position, so `presses` must keep the order of `found`.
    const std::vector<bool> reached = _events.ReachAt(presses);
    std::vector<Candidate> reachable;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (reached[i]) {
            reachable.push_back(found[i]);
        }
    }
    found = std::move(reachable);
    if (found.empty() && scopeItself && scopeItself->rect.width > 0 && scopeItself->rect.height > 0) {
        found.push_back(*scopeItself);
    }
    return found;
}

// The index is good only for the list passed in; the next Collect may order or fill its list
// differently.
std::optional<std::size_t> KeyboardFocus::IndexOf(const std::vector<Candidate>& candidates, const GameObject* object) {
    if (object == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].object == object) {
            return i;
        }
    }
    return std::nullopt;
}

// Object, rectangle and scale are set together so that the outline fits the object it is drawn
// around.
void KeyboardFocus::Attach(const Candidate& candidate) {
    _state = State::OnObject;
    _focused = candidate.object;
    _lastRect = candidate.rect;
    _lastScale = candidate.scale;
    _entering = false;
}

// _lastRect is left alone because the search for a replacement starts from it. The time is not
// known here, so clearing _lostTimed makes the next Refresh start the clock.
void KeyboardFocus::Lose(bool entering) {
    _state = State::Lost;
    _lostTimed = false;
    _entering = entering;
    _enteringRects.clear();
}

// Without a recorded rectangle the search starts from the middle of the window. When nothing is
// found the state stays as it was, so a lost focus goes on looking.
void KeyboardFocus::AttachNearest(const std::vector<Candidate>& candidates) {
    const Vector2 from =
        _lastRect ? _lastRect->center()
                  : Vector2{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
    const std::vector<Rect> rects = RectsOf(candidates);
    if (const auto nearest = FindNearestFocus(from, rects)) {
        Attach(candidates[*nearest]);
    }
}

// An empty answer can mean no entry, an inactive one, or one with nothing to press yet.
// AttachEntry treats these differently, so it looks at the entry again.
std::vector<KeyboardFocus::Candidate> KeyboardFocus::InsideEntry(const std::vector<Candidate>& candidates) const {
    std::vector<Candidate> inside;
    const GameObject* entry = _entry.get();
    if (entry == nullptr || !entry->IsActiveInHierarchy()) {
        return inside;
    }
    for (const Candidate& candidate : candidates) {
        if (candidate.object->IsChildOf(entry)) {
            inside.push_back(candidate);
        }
    }
    return inside;
}

bool KeyboardFocus::AttachInsideEntry(const std::vector<Candidate>& candidates) {
    const std::vector<Candidate> inside = InsideEntry(candidates);
    // A non-empty `inside` also proves that the entry exists, so it can be dereferenced.
    const std::optional<Rect> area = inside.empty() ? std::nullopt : ScreenRectOf(_scene, *_entry.get());
    if (!area) {
        return false;
    }
    const std::vector<Rect> rects = RectsOf(inside);
    Attach(inside[*FindNearestFocus(area->center(), rects)]);
    return true;
}

// The entry comes first. The rest of the scope is considered only when the entry is missing or
// inactive, or when the wait is over.
bool KeyboardFocus::AttachEntry(const std::vector<Candidate>& candidates, bool waitedLongEnough) {
    if (AttachInsideEntry(candidates)) {
        return true;
    }
    const GameObject* entry = _entry.get();
    if (!waitedLongEnough && entry != nullptr && entry->IsActiveInHierarchy()) {
        return false; // what the player wants first may still be on its way in
    }
    const std::vector<Rect> rects = RectsOf(candidates);
    const auto first = FindFocusEntry({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                      FocusDirection::Down, rects);
    if (first) {
        Attach(candidates[*first]);
    }
    return first.has_value();
}

// Leaving a scope files its focus under that scope and coming back takes it out again, so
// _remembered holds at most one record for each scope. With the focus on a button in one panel,
// going to a second panel and back restores that button.
void KeyboardFocus::SetScope(GameObject* root, GameObject* entry) {
    _entry = entry;
    const bool scoped = root != nullptr;
    // Both parts must match: a scope whose object is gone also reads as null, and only _scoped
    // tells it from having no scope.
    if (scoped == _scoped && root == _scope.get()) {
        return;
    }
    // Records whose object or scope is gone can never be used again, so they are cleared out at
    // each change of scope.
    std::erase_if(_remembered, [](const Remembered& r) {
        return r.focused.get() == nullptr || (!r.wholeScene && r.scope.get() == nullptr);
    });
    const auto sameScope = [](const Remembered& r, GameObject* scope) {
        return scope == nullptr ? r.wholeScene : (!r.wholeScene && r.scope.get() == scope);
    };
    GameObject* left = ScopeRoot();
    // A scope whose object is gone cannot be returned to, so its focus is not filed.
    if (!_scoped || left != nullptr) {
        std::erase_if(_remembered, [&](const Remembered& r) { return sameScope(r, left); });
        if (_focused.get() != nullptr) {
            _remembered.push_back({left, left == nullptr, _focused});
        }
    }
    _scope = root;
    _scoped = scoped;
    const auto back =
        std::find_if(_remembered.begin(), _remembered.end(), [&](const Remembered& r) { return sameScope(r, root); });
    if (back != _remembered.end()) {
        // Whether it can be there again, the next refresh finds out.
        _focused = back->focused;
        _remembered.erase(back);
        // A lost focus has an object to follow again. A hidden one stays hidden, and the next Move
        // shows it there.
        if (_state == State::Lost) {
            _state = State::OnObject;
        }
        return;
    }
    _focused = nullptr;
    // A hidden focus does not start entering: with _focused empty, the next Move finds no current
    // object and enters the scope then.
    if (_state != State::Hidden) {
        Lose(true);
    }
}

void KeyboardFocus::Move(FocusDirection direction) {
    // Collect measures what is laid out now, so changes since the last pass have to be applied
    // first.
    LayoutPass::Apply(_scene);
    const std::vector<Candidate> candidates = Collect();
    const std::vector<Rect> rects = RectsOf(candidates);
    const std::optional<std::size_t> current = IndexOf(candidates, _focused.get());
    const Vector2 window{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::optional<std::size_t> next;
    if (_state == State::OnObject && current) {
        next = FindFocusNeighbour(candidates[*current].rect, direction, rects);
        if (!next) {
            next = current; // nothing that way: it stays
        }
    } else if (_state == State::Hidden && current) {
        next = current; // shown again where it was
    } else if (_state == State::Lost && !_entering && _lastRect) {
        // The lost object's rectangle is the starting point, so an arrow need not wait out
        // kLostSeconds. An entering focus skips this, since its rectangle belongs to the scope it
        // left.
        next = FindFocusNeighbour(*_lastRect, direction, rects);
        if (!next) {
            next = FindNearestFocus(_lastRect->center(), rects);
        }
    } else if (AttachInsideEntry(candidates)) {
        return;
    } else {
        // Also reached when the focused object has gone and no Refresh has noticed it yet.
        next = FindFocusEntry(window, direction, rects);
    }
    if (next) {
        Attach(candidates[*next]);
    } else if (_state != State::Lost) {
        // A focus already lost is not lost again, as that would restart its wait.
        Lose(true); // shown, with nothing to be on yet
    }
}

FocusPress KeyboardFocus::Press() {
    LayoutPass::Apply(_scene);
    const std::vector<Candidate> candidates = Collect();
    const std::optional<std::size_t> current = IndexOf(candidates, _focused.get());
    // Only an object that is shown and still reachable gets the tap; otherwise the press is spent
    // on showing the focus. AttachEntry is told the wait is over, so the press shows something at
    // once if anything can be pressed.
    if (_state != State::OnObject || !current) {
        if (_state == State::Hidden && current) {
            Attach(candidates[*current]);
        } else if (_state == State::Lost && !_entering) {
            AttachNearest(candidates);
        } else if (!AttachEntry(candidates, true)) {
            Lose(true);
        }
        return FocusPress::Shown;
    }
    const Candidate& candidate = candidates[*current];
    // Attached again to record the rectangle just measured, which may have moved since the last
    // refresh.
    Attach(candidate);
    if (!candidate.pressable) {
        return FocusPress::NothingToPress;
    }
    // Taken once, so down and up land on the same point even if the down handler moves the object.
    const Vector2 middle = candidate.rect.center();
    _events.PointerDown(middle);
    _events.PointerUp(middle);
    return FocusPress::Pressed;
}

void KeyboardFocus::Hide() { _state = State::Hidden; }

void KeyboardFocus::Refresh(double now) {
    if (_state == State::Hidden) {
        return;
    }
    const std::vector<Candidate> candidates = Collect();
    if (_state == State::OnObject) {
        if (const auto current = IndexOf(candidates, _focused.get())) {
            Attach(candidates[*current]);
            return;
        }
        // Falls through, so the wait starts in this same call and a replacement already in place
        // is taken without losing a frame.
        Lose(false);
    }
    if (!_lostTimed) {
        _lostTimed = true;
        _lostAt = now;
    }
    // Lost at a first refresh at 10.0 seconds, the focus has waited long enough from 10.5 on.
    const bool waitedLongEnough = now - _lostAt >= kLostSeconds;
    if (_entering) {
        // Only once what it would choose from stands still: tiles growing onto a new board come
        // in one by one, and the first to show must not be the one that takes the focus.
        const std::vector<Candidate> inside = InsideEntry(candidates);
        std::vector<Rect> rects = RectsOf(inside.empty() ? candidates : inside);
        // With nine live tiles under the entry and only seven reachable, this stays false. The
        // entry is dereferenced only when `inside` is not empty, which means it exists.
        const bool allIn = inside.empty() || static_cast<int>(inside.size()) == PressableUnder(*_entry.get());
        // Lose empties _enteringRects, so it takes at least two refreshes that see the same
        // rectangles to settle.
        const bool settled = allIn && !rects.empty() && rects == _enteringRects;
        _enteringRects = std::move(rects);
        if (settled || waitedLongEnough) {
            // This may still decline while an active entry offers nothing; the focus then stays
            // lost and the next refresh tries again.
            AttachEntry(candidates, waitedLongEnough);
        }
        return;
    }
    if (_lastRect) {
        // A new board's tile where the old one was, the same button on a page laid out again.
        const Vector2 where = _lastRect->center();
        // Needs no wait. Where several candidates cover the spot, the first in the list wins.
        for (const Candidate& candidate : candidates) {
            if (candidate.rect.Contains(where)) {
                Attach(candidate);
                return;
            }
        }
    }
    if (waitedLongEnough) {
        AttachNearest(candidates);
    }
}

void KeyboardFocus::AddOutline(DrawList& list) const {
    const std::optional<Rect> rect = focusedRect();
    if (!rect) {
        return;
    }
    // At scale 1 the gap is 2 and each ring 4 thick, so the outline grows by 10: dark from 10 to 6
    // pixels out, light from 6 to 2. Smaller scales keep these sizes, and scale 2 doubles them.
    const float unit = std::max(1.0f, _lastScale);
    const float gap = 2 * unit;
    const float thickness = std::max(2.0f, 4 * unit);
    const float grow = gap + 2 * thickness;
    // Kept inside the window, so a full-window panel's outline is seen along its edges.
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float left = std::max(0.0f, rect->x - grow);
    const float top = std::max(0.0f, rect->y - grow);
    const float right = std::min(width, rect->x + rect->width + grow);
    const float bottom = std::min(height, rect->y + rect->height + grow);
    const Rect outer{left, top, right - left, bottom - top};
    // A rectangle off the window ends up with a negative size: one starting at x = 850 in a window
    // 800 wide has left 840 and right 800.
    if (outer.width <= 0 || outer.height <= 0) {
        return;
    }
    AddRing(list, outer, thickness, kOutlineDark);
    const Rect inner{outer.x + thickness, outer.y + thickness, outer.width - 2 * thickness,
                     outer.height - 2 * thickness};
    // After clamping, the dark ring may have used up all the room.
    if (inner.width > 0 && inner.height > 0) {
        AddRing(list, inner, thickness, kOutlineLight);
    }
}

} // namespace engine
