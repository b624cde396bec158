#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "rules/RandomIndex.h"

namespace {

using zelvoria::rules::IndexOfDraw;

struct DrawCase {
    float u;
    std::int32_t n;
    std::int32_t index;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << "u " << c.u << " of " << c.n; }

class Draw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draw, TakesTheWholePartOfUTimesNModuloN) {
    const DrawCase& c = GetParam();
    EXPECT_EQ(IndexOfDraw(c.u, c.n), c.index);
}

// u = 1 comes round to the first place; a single tile is always the odd one; nothing to draw
// from gives 0.
INSTANTIATE_TEST_SUITE_P(Rules, Draw,
                         ::testing::Values(DrawCase{0.0f, 4, 0}, DrawCase{0.24f, 4, 0}, DrawCase{0.25f, 4, 1},
                                           DrawCase{0.5f, 4, 2}, DrawCase{0.999f, 3, 2}, DrawCase{1.0f, 3, 0},
                                           DrawCase{1.0f, 49, 0}, DrawCase{0.7f, 1, 0}, DrawCase{1.0f, 1, 0},
                                           DrawCase{0.5f, 0, 0}));

} // namespace
