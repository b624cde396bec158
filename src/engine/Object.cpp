/*
 * Gives each new object, copies included, a fresh life token and the next id; destruction marks
 * the token dead for Refs that still hold it.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

Object::Object() : _life(std::make_shared<LifeToken>()), _instanceId(NextInstanceId()) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { _life->alive = false; }

} // namespace engine
