/*
 * Hands out ids counting up from 1, usable from several threads.
 */
#include <atomic>

#include "engine/Render.h"

namespace engine {

std::uint64_t Sprite::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine
