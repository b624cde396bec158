/*
 * Keeps each sprite with a count of its users; an entry is erased when its count reaches zero, so
 * one that is present has a count of at least 1.
 */
#include "platform/assets/SpriteReferenceTable.h"

namespace platform {

int SpriteReferenceTable::Acquire(const std::string& reference, engine::SpritePtr sprite) {
    // Creates an entry with count 0 for a new reference, so its first Acquire returns 1.
    Held& held = _held[reference];
    if (!held.sprite) {
        held.sprite = std::move(sprite);
    }
    return ++held.count;
}

bool SpriteReferenceTable::Release(const std::string& reference) {
    auto found = _held.find(reference);
    if (found == _held.end()) {
        return false;
    }
    if (--found->second.count <= 0) {
        _held.erase(found);
    }
    return true;
}

engine::SpritePtr SpriteReferenceTable::Find(const std::string& reference) const {
    auto found = _held.find(reference);
    return found == _held.end() ? nullptr : found->second.sprite;
}

int SpriteReferenceTable::Count(const std::string& reference) const {
    auto found = _held.find(reference);
    return found == _held.end() ? 0 : found->second.count;
}

} // namespace platform
