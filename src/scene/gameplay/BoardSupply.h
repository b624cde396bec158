#pragma once
// Makes the boards of a run on a worker thread of its own, ahead of play: the screen orders the
// next boards while the player is on the current one and takes each when it is needed, so no
// board is waited for. Boards come back in the order they were ordered.

#include "scene/gameplay/BoardMaker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace zelvoria {

class BoardSupply {
public:
    explicit BoardSupply(std::shared_ptr<const BoardMaker> maker);
    // Stops after the board being made; boards not yet made are dropped.
    ~BoardSupply();
    BoardSupply(const BoardSupply&) = delete;
    BoardSupply& operator=(const BoardSupply&) = delete;

    void Order(std::uint64_t seed, const BoardAsk& ask);
    // The next board in order when it is made, else none; never waits.
    [[nodiscard]] std::optional<MadeBoard> TakeReady();
    // The next board in order, waiting for it (autoplay, and a start before the first is made).
    // Rethrows the maker's error. Throws std::logic_error when nothing is ordered.
    [[nodiscard]] MadeBoard TakeWaiting();
    // Boards ordered and not yet taken, made or not.
    [[nodiscard]] std::size_t Outstanding() const;

private:
    struct Request {
        std::uint64_t seed = 0;
        BoardAsk ask;
    };
    struct Result {
        std::optional<MadeBoard> board;
        std::exception_ptr error;
    };

    void Work();

    std::shared_ptr<const BoardMaker> _maker;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _orders;
    std::deque<Result> _made;
    bool _making = false;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace zelvoria
