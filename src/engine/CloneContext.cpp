#include "engine/CloneContext.h"

#include <vector>

#include "engine/Ref.h"

namespace engine {

namespace {
thread_local CloneContext* g_current = nullptr;
} // namespace

CloneContext::CloneContext() : _outer(g_current) { g_current = this; }

CloneContext::~CloneContext() { g_current = _outer; }

CloneContext* CloneContext::Current() { return g_current; }

Object* CloneContext::CopyOf(const Object* original) const {
    const auto found = _copies.find(original);
    return found == _copies.end() ? nullptr : found->second;
}

void CloneContext::RemapReferences() {
    // Retargeting does not copy a Ref, so the set does not change while it is walked; a copy list
    // keeps that true even if it one day did.
    const std::vector<RefBase*> refs(_refs.begin(), _refs.end());
    for (RefBase* ref : refs) {
        if (Object* copy = CopyOf(ref->GetObject())) {
            ref->Retarget(copy);
        }
    }
}

} // namespace engine
