#pragma once

#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;
class RefBase;

// While Instantiate copies a subtree, every Ref that is copied reports here; once the whole
// subtree exists, Refs that point into the original are turned to the matching copy. This is what
// lets a game component's ordinary copy constructor clone its references correctly, wherever the
// Refs sit (plain fields, vectors, nested records).
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    [[nodiscard]] static CloneContext* Current();

    void MapObject(const Object* original, Object* copy) { _copies[original] = copy; }
    [[nodiscard]] Object* CopyOf(const Object* original) const;
    void Track(RefBase* ref) { _refs.insert(ref); }
    void Forget(RefBase* ref) { _refs.erase(ref); }

    // Points every tracked Ref at the copy of its target, when its target was copied.
    void RemapReferences();

private:
    CloneContext* _outer;
    std::unordered_map<const Object*, Object*> _copies;
    std::unordered_set<RefBase*> _refs;
};

} // namespace engine
