#pragma once
// The endless run's ladder: the difficulty each board asks for climbs from the first levels'
// boards towards the hardest the shipped levels have, quickly at first and then ever more slowly,
// while the seconds a board gives shrink towards a floor.

#include "scene/gameplay/BoardMaker.h"

#include <cstdint>

namespace zelvoria {

// The seed of the run's board at index: a run's seed gives its whole ladder.
[[nodiscard]] std::uint64_t EndlessBoardSeed(std::uint64_t runSeed, int index);
[[nodiscard]] BoardAsk EndlessBoardAsk(int index);
[[nodiscard]] float EndlessBoardSeconds(int index);

} // namespace zelvoria
