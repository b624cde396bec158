#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared by an object and every Ref to it; it outlives the object, so a Ref can tell that its
// object is gone instead of pointing into freed memory.
struct LifeToken {
    bool alive = true;
};

// What game objects and components have in common: a life that Refs can watch and an id unique
// for the run. Scene objects are not copyable; the engine's Instantiate copies them on purpose.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    [[nodiscard]] bool IsAlive() const { return _life->alive; }
    [[nodiscard]] std::uint64_t GetInstanceID() const { return _instanceId; }
    [[nodiscard]] const std::shared_ptr<LifeToken>& LifeOf() const { return _life; }

protected:
    Object();
    // A copy is a new object: a new life and a new id.
    Object(const Object&);

private:
    friend class Scene;
    void MarkDead() { _life->alive = false; }

    std::shared_ptr<LifeToken> _life;
    std::uint64_t _instanceId;
};

} // namespace engine
