/*
 * Works out sizes, positions and matrices from the anchors, pivot and offsets by walking from the
 * root down to this object. Nothing is cached: ComputeChain repeats the walk on each call, so a
 * changed field shows in the next read, and code that needs several results should take them from
 * one Chain. The setters work backwards, solving for the one stored field that gives the wanted
 * world or local value. Hierarchy calls are passed on to the GameObject, which holds the parent
 * and child links.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
const GameObject* RootOf(const GameObject* object) {
    while (object != nullptr && object->parent() != nullptr) {
        object = object->parent();
    }
    return object;
}
} // namespace

// True only for an object without a parent that carries a Canvas. For such an object the anchors,
// size, position, rotation and scale are ignored in the layout; only its pivot counts.
bool RectTransform::IsRootCanvas() const {
    const GameObject* object = gameObject();
    return object != nullptr && object->parent() == nullptr && (object->kinds() & kKindCanvas) != 0;
}

Vector2 RectTransform::RectSizeIn(Vector2 parentSize) const {
    if (IsRootCanvas()) {
        return parentSize;
    }
    // With anchors from 0 to 1, a parent 800 wide and a sizeDelta of -20, the width is 1 * 800 -
    // 20 = 780. With both anchors equal, the parent's size drops out and sizeDelta is the size.
    return Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

// Where this pivot lies, measured from the parent's pivot. With both anchors at 0, a parent 800
// wide with pivot 0.5 and an anchoredPosition of 10, x is 0 - 400 + 10 = -390.
Vector2 RectTransform::PivotOffsetIn(Vector2 parentSize, Vector2 parentPivot) const {
    if (IsRootCanvas()) {
        return Vector2::Scale(pivot, parentSize);
    }
    // The pivot also picks the reference point between the anchors: anchors 0.2 and 0.6 with pivot
    // 0.5 give 0.4.
    const Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return Vector2::Scale(parentSize, anchorPoint) - Vector2::Scale(parentPivot, parentSize) + anchoredPosition;
}

Affine2D RectTransform::LocalMatrixIn(Vector2 parentSize, Vector2 parentPivot) const {
    const Vector2 offset = PivotOffsetIn(parentSize, parentPivot);
    if (IsRootCanvas()) {
        return Affine2D::TRS(offset, 0, {1, 1});
    }
    return Affine2D::TRS(offset, localRotation, localScale.xy());
}

// Collects the objects from this one up to the root, then goes through them in reverse, because
// each size and matrix depends on those of its parent.
RectTransform::Chain RectTransform::ComputeChain() const {
    // Root first; depth is small, so a local list is cheaper than caching and invalidating.
    std::array<const RectTransform*, 64> chain{};
    int depth = 0;
    for (const GameObject* object = gameObject(); object != nullptr && depth < 64; object = object->parent()) {
        chain[static_cast<std::size_t>(depth++)] = object->transform();
    }
    Chain result;
    Vector2 size = Canvas::SizeFor(Canvas::SettingsOf(RootOf(gameObject())));
    // The canvas acts as the root's parent, with its pivot in the lower-left corner, so world
    // coordinates start there.
    Vector2 parentPivot{0, 0};
    Affine2D world;
    for (int i = depth - 1; i >= 0; --i) {
        const RectTransform* node = chain[static_cast<std::size_t>(i)];
        // Saved before this node is applied, so after the last pass, which handles this object
        // itself, these fields describe its parent.
        result.parentWorld = world;
        result.parentSize = size;
        result.parentPivot = parentPivot;
        // The matrix needs the parent's size, so it must be computed before `size` is replaced by
        // this node's own.
        world = world * node->LocalMatrixIn(size, parentPivot);
        size = node->RectSizeIn(size);
        parentPivot = node->pivot;
    }
    result.world = world;
    result.size = size;
    return result;
}

Rect RectTransform::rect() const {
    const Vector2 size = RectSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::RectSize() const { return ComputeChain().size; }

Vector2 RectTransform::ParentSize() const { return ComputeChain().parentSize; }

void RectTransform::SetSize(Vector2 size) {
    const Vector2 parentSize = ParentSize();
    // RectSizeIn solved for sizeDelta: a width of 700 with anchors 0 to 1 in a parent 800 wide
    // stores -100. On a root canvas the stored value has no effect on the size.
    sizeDelta = size - Vector2::Scale(anchorMax - anchorMin, parentSize);
}

Affine2D RectTransform::LocalMatrix() const {
    const Chain chain = ComputeChain();
    return LocalMatrixIn(chain.parentSize, chain.parentPivot);
}

Affine2D RectTransform::WorldMatrix() const { return ComputeChain().world; }

Affine2D RectTransform::ParentWorldMatrix() const { return ComputeChain().parentWorld; }

Vector3 RectTransform::position() const { return Vector3(ComputeChain().world.Origin()); }

// Takes the point into the parent's space and shifts anchoredPosition by the distance still
// missing. z is ignored, and a root canvas stays where it is.
void RectTransform::SetPosition(Vector3 worldPosition) {
    if (IsRootCanvas()) {
        return;
    }
    const Chain chain = ComputeChain();
    const Vector2 local = chain.parentWorld.Inverse().Apply(worldPosition.xy());
    // anchoredPosition is a plain term of the pivot offset, so adding the difference lands exactly
    // on the target: an offset of -390 and a target of -300 raise it from 10 to 100.
    anchoredPosition += local - PivotOffsetIn(chain.parentSize, chain.parentPivot);
}

Vector3 RectTransform::localPosition() const {
    const Chain chain = ComputeChain();
    return Vector3(PivotOffsetIn(chain.parentSize, chain.parentPivot));
}

void RectTransform::SetLocalPosition(Vector3 position) {
    if (IsRootCanvas()) {
        return;
    }
    const Chain chain = ComputeChain();
    anchoredPosition += position.xy() - PivotOffsetIn(chain.parentSize, chain.parentPivot);
}

float RectTransform::rotation() const {
    float degrees = 0;
    for (const GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        // A root canvas is skipped because LocalMatrixIn ignores its rotation too; the sum must
        // agree with what is drawn. The result is not wrapped to 360.
        if (!object->transform()->IsRootCanvas()) {
            degrees += object->transform()->localRotation;
        }
    }
    return degrees;
}

void RectTransform::SetRotation(float worldDegrees) {
    if (IsRootCanvas()) {
        return;
    }
    // The bracket is the sum of the ancestors' rotations. With 30 from them and 90 wanted,
    // localRotation becomes 60.
    localRotation = worldDegrees - (rotation() - localRotation);
}

// Multiplies the scales axis by axis up the chain, leaving out a root canvas as the matrices do.
Vector3 RectTransform::lossyScale() const {
    Vector3 scale{1, 1, 1};
    for (const GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        if (!object->transform()->IsRootCanvas()) {
            scale = Vector3::Scale(scale, object->transform()->localScale);
        }
    }
    return scale;
}

Vector2 RectTransform::TransformPoint(Vector2 localPoint) const { return WorldMatrix().Apply(localPoint); }

Vector2 RectTransform::InverseTransformPoint(Vector2 worldPoint) const {
    return WorldMatrix().Inverse().Apply(worldPoint);
}

// Takes size and matrix from one chain, where rect() and WorldMatrix() would each walk it. The
// corner order is that of the unrotated rectangle, so a rotated object's first corner need not be
// the lowest on screen.
std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Chain chain = ComputeChain();
    const Rect r{-pivot.x * chain.size.x, -pivot.y * chain.size.y, chain.size.x, chain.size.y};
    return {chain.world.Apply({r.x, r.y}), chain.world.Apply({r.x, r.y + r.height}),
            chain.world.Apply({r.x + r.width, r.y + r.height}), chain.world.Apply({r.x + r.width, r.y})};
}

// Differs from position(), which is the pivot point, unless the pivot is at the middle.
Vector2 RectTransform::WorldCenter() const {
    const Chain chain = ComputeChain();
    const Rect r{-pivot.x * chain.size.x, -pivot.y * chain.size.y, chain.size.x, chain.size.y};
    return chain.world.Apply(r.center());
}

// Null for a root object and for a component that has no game object yet.
RectTransform* RectTransform::parent() const {
    GameObject* p = gameObject() == nullptr ? nullptr : gameObject()->parent();
    return p == nullptr ? nullptr : p->transform();
}

int RectTransform::childCount() const { return gameObject()->childCount(); }

RectTransform* RectTransform::GetChild(int index) const {
    GameObject* child = gameObject()->GetChild(index);
    return child == nullptr ? nullptr : child->transform();
}

RectTransform* RectTransform::Find(std::string_view path) const {
    GameObject* found = gameObject()->Find(path);
    return found == nullptr ? nullptr : found->transform();
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent == nullptr ? nullptr : parent->gameObject(), worldPositionStays);
}

void RectTransform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }
void RectTransform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void RectTransform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
int RectTransform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }

Canvas* RectTransform::rootCanvas() const {
    const GameObject* root = RootOf(gameObject());
    return root == nullptr ? nullptr : root->GetComponent<Canvas>();
}

} // namespace engine
