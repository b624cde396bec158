#pragma once
// The keyboard's place among the things a tap can press, for a player without a mouse: the arrow
// keys move it, Return presses what it is on, and it is drawn as an outline over everything.

#include <optional>
#include <vector>

#include "engine/FocusNavigation.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Render.h"

namespace engine {

class EventSystem;
class GameObject;
class Scene;

// What a press of the focus did.
enum class FocusPress {
    Shown,          // the focus was not shown (or had lost its object): it shows now, nothing pressed
    Pressed,        // the focused object had a tap
    NothingToPress, // the focus holds a scope that offers nothing to press
};

// Pressable: an object with a live pointer-down or click handler (a button only while it is
// interactable), not faded out, inside the window, and on top where it is drawn, so that a tap
// on its middle would reach it. The focus is hidden until the first arrow key and again after
// any pointer press, so a mouse player never sees it. While shown it follows its object as the
// layout changes; when the object goes (a new board, another screen), it waits a moment for
// something pressable to come back in the same place, then takes the nearest.
class KeyboardFocus {
public:
    static constexpr double kLostSeconds = 0.5;
    // The outline's two rings: a dark one outside a light one.
    static constexpr Color kOutlineDark{0.05f, 0.06f, 0.09f, 1};
    static constexpr Color kOutlineLight{1.0f, 0.84f, 0.18f, 1};

    KeyboardFocus(const Scene& scene, EventSystem& events) : _scene(scene), _events(events) {}

    // Keeps the focus among the pressable objects under `root` (itself included); none: anywhere.
    // A scope with nothing to press holds the focus on itself. Coming back to a scope brings the
    // focus back to what it was on there; coming to one afresh, it enters at the pressable object
    // nearest the middle of `entry` (the part the player will want first), or else as an arrow
    // Down would bring it in. Called every frame with the same scope, it only updates `entry`.
    void SetScope(GameObject* root, GameObject* entry = nullptr);
    // An arrow key: the first shows the focus, in the scope's entry if it offers something,
    // otherwise entering from the side the arrow comes from; later ones move it to the nearest pressable object that
    // way, and it stays when there is none.
    void Move(FocusDirection direction);
    // Return: a tap on the middle of the focused object, down and up through the pointer routing,
    // exactly as the mouse would give it. While the focus is not shown it only shows.
    FocusPress Press();
    // Hidden, remembering where it was; the next arrow key shows it there if it still can be.
    void Hide();

    [[nodiscard]] bool IsShown() const { return _state != State::Hidden; }
    // Shown but between objects: it looks for one to come back every frame, and takes the nearest
    // after kLostSeconds.
    [[nodiscard]] bool IsLookingForObject() const { return _state == State::Lost; }
    // The object the focus is on and drawn around; none while hidden or between objects.
    [[nodiscard]] GameObject* focused() const;
    // Where it is drawn, window pixels; none when nothing is drawn.
    [[nodiscard]] std::optional<Rect> focusedRect() const;

    // Once a frame before drawing, with the layout done: follows the object, or finds another.
    void Refresh(double now);
    // The two-tone outline, a light ring inside a dark one, seen on any background; drawn last.
    void AddOutline(DrawList& list) const;

private:
    enum class State { Hidden, OnObject, Lost };
    struct Candidate {
        GameObject* object = nullptr;
        Rect rect;       // window pixels
        float scale = 1; // window pixels per canvas unit
        bool pressable = true;
    };
    struct Remembered {
        Ref<GameObject> scope;
        bool wholeScene = false;
        Ref<GameObject> focused;
    };

    [[nodiscard]] std::vector<Candidate> Collect() const;
    [[nodiscard]] GameObject* ScopeRoot() const;
    void Attach(const Candidate& candidate);
    void AttachNearest(const std::vector<Candidate>& candidates);
    // The candidates inside the scope's entry; none without one.
    [[nodiscard]] std::vector<Candidate> InsideEntry(const std::vector<Candidate>& candidates) const;
    // Onto the pressable object nearest the middle of the scope's entry; false when it offers none.
    bool AttachInsideEntry(const std::vector<Candidate>& candidates);
    // Into a scope come to afresh; false while nothing is there to take the focus yet.
    bool AttachEntry(const std::vector<Candidate>& candidates, bool waitedLongEnough);
    void Lose(bool entering);
    [[nodiscard]] static std::optional<std::size_t> IndexOf(const std::vector<Candidate>& candidates,
                                                            const GameObject* object);

    const Scene& _scene;
    EventSystem& _events;
    State _state = State::Hidden;
    Ref<GameObject> _focused;
    std::optional<Rect> _lastRect;
    float _lastScale = 1;
    double _lostAt = 0;
    bool _lostTimed = false; // the wait for the object's return has started
    bool _entering = false;  // lost because the scope is new, not because the object went
    Ref<GameObject> _entry;
    std::vector<Rect> _enteringRects; // what entering could choose from at the last refresh
    Ref<GameObject> _scope;
    bool _scoped = false;
    std::vector<Remembered> _remembered;
};

} // namespace engine
