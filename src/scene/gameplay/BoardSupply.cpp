/*
 * Runs one worker thread that takes orders from the front of one queue and appends finished boards
 * or caught errors to another, which keeps results in order. One mutex guards both queues and the
 * flags, and one condition variable wakes both the worker and a waiting taker, hence notify_all.
 */
#include "scene/gameplay/BoardSupply.h"

#include <stdexcept>
#include <utility>

namespace zelvoria {

// The thread starts at once and uses the other members, so _worker must stay declared last.
BoardSupply::BoardSupply(std::shared_ptr<const BoardMaker> maker)
    : _maker(std::move(maker)), _worker([this] { Work(); }) {}

BoardSupply::~BoardSupply() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void BoardSupply::Order(std::uint64_t seed, const BoardAsk& ask) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _orders.push_back({seed, ask});
    }
    _wake.notify_all();
}

std::optional<MadeBoard> BoardSupply::TakeReady() {
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_made.empty()) {
        return std::nullopt;
    }
    Result result = std::move(_made.front());
    _made.pop_front();
    // The failed result is already popped, so the next call moves on to the following board.
    if (result.error) {
        std::rethrow_exception(result.error);
    }
    return std::move(result.board);
}

MadeBoard BoardSupply::TakeWaiting() {
    std::unique_lock<std::mutex> lock(_mutex);
    // An order being made is in neither queue, so _making must be checked too.
    if (_made.empty() && _orders.empty() && !_making) {
        throw std::logic_error("no board ordered");
    }
    _wake.wait(lock, [this] { return !_made.empty(); });
    Result result = std::move(_made.front());
    _made.pop_front();
    if (result.error) {
        std::rethrow_exception(result.error);
    }
    return std::move(*result.board);
}

std::size_t BoardSupply::Outstanding() const {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _orders.size() + _made.size() + (_making ? 1 : 0);
}

void BoardSupply::Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_orders.empty(); });
        if (_stopping) {
            return;
        }
        // Copied, since the entry is popped before Make uses it.
        const Request order = _orders.front();
        _orders.pop_front();
        _making = true;
        lock.unlock();
        Result result;
        // An exception leaving the thread would end the program, so it is stored for the taker.
        try {
            result.board = _maker->Make(order.seed, order.ask);
        } catch (...) {
            result.error = std::current_exception();
        }
        lock.lock();
        _making = false;
        _made.push_back(std::move(result));
        _wake.notify_all();
    }
}

} // namespace zelvoria
