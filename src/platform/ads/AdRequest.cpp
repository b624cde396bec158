/*
 * Numbers requests from one process-wide counter that starts at 1.
 */
#include "platform/ads/AdRequest.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_nextRequestSerial{1};
} // namespace

// Relaxed order is enough, as only the uniqueness of the number matters.
AdRequest::AdRequest() : _serial(g_nextRequestSerial.fetch_add(1, std::memory_order_relaxed)) {}

} // namespace platform
