// The single-precision draw: its values, and the largest draws held below 1.
#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

TEST(RandomTest, UnitFloatStaysInsideZeroToOne)
{
    struct Case {
        long draw;
        float atLeast;
        float below;
    };
    constexpr long kTop = 2147483647L;  // the largest 31-bit draw
    const Case cases[] = {
        {0, 0.0f, 1e-9f},
        {1L << 30, 0.5f, 0.5000001f},
        // Floats near 2^31 are 128 apart: these round up to 2^31 itself, which is 1.0.
        {kTop - 63, 0.99999f, 1.0f},
        {kTop, 0.99999f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const float r = engine::Random::unitFloat(c.draw);
        EXPECT_GE(r, c.atLeast);
        EXPECT_LT(r, c.below);
        EXPECT_LT(static_cast<int>(r * 8.0f), 8) << "a room index drawn from it stays a room";
    }
}

TEST(RandomTest, ASeedRepeatsItsDraws)
{
    engine::Random::seed(42);
    const float first[] = {engine::Random::nextFloat(), engine::Random::nextFloat()};
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::nextFloat(), first[0]);
    EXPECT_EQ(engine::Random::nextFloat(), first[1]);
}

}  // namespace
