// The atlas pages' packing: rectangles never overlap nor leave the page, a full page says so,
// and a cleared one takes rectangles from its top again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/gles/ShelfPacker.h"

namespace engine {
namespace {

struct Placed {
    int x, y, w, h;
};

bool overlap(const Placed& a, const Placed& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPackerTest, RectanglesOfMixedSizesNeverOverlapAndStayInThePage)
{
    ShelfPacker packer(256);
    std::vector<Placed> placed;
    // Sizes like a game's pictures: rows of small ones among a few tall and wide ones.
    const int sizes[][2] = {{3, 3},   {66, 66}, {34, 34}, {120, 20}, {20, 120}, {56, 56},
                            {10, 80}, {80, 10}, {64, 64}, {30, 30},  {100, 40}, {7, 7}};
    for (int round = 0; round < 8; ++round) {
        for (const auto& size : sizes) {
            const auto corner = packer.place(size[0], size[1]);
            if (!corner) {
                continue;
            }
            const Placed p{corner->first, corner->second, size[0], size[1]};
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.w, 256);
            EXPECT_LE(p.y + p.h, 256);
            for (const Placed& other : placed) {
                ASSERT_FALSE(overlap(p, other)) << p.x << "," << p.y << " " << p.w << "x" << p.h;
            }
            placed.push_back(p);
        }
    }
    long area = 0;
    for (const Placed& p : placed) {
        area += static_cast<long>(p.w) * p.h;
    }
    EXPECT_GT(area, 256 * 256 / 2) << "the page is used for at least half";
}

TEST(ShelfPackerTest, FullPageRefusesAndClearedPageStartsAgain)
{
    ShelfPacker packer(64);
    EXPECT_FALSE(packer.place(65, 1));
    EXPECT_FALSE(packer.place(0, 10));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(packer.place(32, 32)) << i;
    }
    EXPECT_FALSE(packer.place(1, 1));
    packer.clear();
    const auto corner = packer.place(64, 64);
    ASSERT_TRUE(corner);
    EXPECT_EQ(*corner, (std::pair<int, int>{0, 0}));
}

}  // namespace
}  // namespace engine
