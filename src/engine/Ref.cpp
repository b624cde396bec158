/*
 * Keeps a target pointer and its shared life token together through copies, moves and retargeting.
 * While a CloneContext is current, Refs that are copied or moved into report their address to it,
 * and the destructor withdraws the address.
 */
#include "engine/Ref.h"

#include "engine/CloneContext.h"

namespace engine {

RefBase::RefBase(const RefBase& other) : _object(other._object), _life(other._life) {
    if (CloneContext* context = CloneContext::Current()) {
        context->Track(this);
    }
}

RefBase::RefBase(RefBase&& other) noexcept : _object(other._object), _life(std::move(other._life)) {
    // Moving the token empties the source's, but a raw pointer keeps its value and must be cleared
    // by hand.
    other._object = nullptr;
    if (CloneContext* context = CloneContext::Current()) {
        context->Track(this);
    }
}

RefBase& RefBase::operator=(const RefBase& other) {
    _object = other._object;
    _life = other._life;
    if (CloneContext* context = CloneContext::Current()) {
        context->Track(this);
    }
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept {
    _object = other._object;
    _life = std::move(other._life);
    other._object = nullptr;
    if (CloneContext* context = CloneContext::Current()) {
        context->Track(this);
    }
    return *this;
}

RefBase::~RefBase() {
    if (CloneContext* context = CloneContext::Current()) {
        // Without this the context could keep the address of a Ref that no longer exists.
        context->Forget(this);
    }
}

// Takes pointer and token from the same object, so they always match. It does not report to the
// context.
void RefBase::Retarget(Object* object) {
    _object = object;
    _life = object == nullptr ? nullptr : object->LifeOf();
}

} // namespace engine
