// The game's random numbers: the same for a seed everywhere, bounded draws within their
// bounds and even.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "hasard.h"

using namespace tamsel;

namespace
{

// SplitMix64's first numbers for two seeds, as any machine and library gives them.
TEST(HasardTest, TheFirstNumbersOfASeedArePinned)
{
    Hasard zero(0);
    EXPECT_EQ(zero.Suivant(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(zero.Suivant(), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(zero.Suivant(), 0x06c45d188009454fu);
    Hasard graine(7024307525767224616u); // the ball's recorded seed
    std::vector<int> des;
    for (int i = 0; i < 8; ++i)
        des.push_back(graine.Entier(1, 6));
    EXPECT_EQ(des, (std::vector<int>{3, 5, 3, 3, 1, 2, 2, 1}));
    Hasard reel(42);
    EXPECT_DOUBLE_EQ(reel.Reel(), 0.7415648787718233);
}

TEST(HasardTest, WholeNumbersStayWithinTheirBoundsBothIncluded)
{
    struct Cas
    {
        int min, max;
    };
    for (const Cas &c : std::vector<Cas>{{0, 0},
                                         {5, 5},
                                         {-3, 3},
                                         {0, 1},
                                         {INT_MIN, INT_MAX},
                                         {INT_MAX - 1, INT_MAX},
                                         {INT_MIN, INT_MIN + 2},
                                         {10, -10},
                                         {INT_MAX, INT_MIN}})
    {
        Hasard hasard(99);
        const int bas = std::min(c.min, c.max), haut = std::max(c.min, c.max);
        bool vu_bas = false, vu_haut = false;
        for (int i = 0; i < 2000; ++i)
        {
            const int v = hasard.Entier(c.min, c.max);
            ASSERT_GE(v, bas) << c.min << ".." << c.max;
            ASSERT_LE(v, haut) << c.min << ".." << c.max;
            vu_bas |= v == bas;
            vu_haut |= v == haut;
        }
        if (static_cast<long long>(haut) - bas < 50)
        {
            EXPECT_TRUE(vu_bas && vu_haut) << c.min << ".." << c.max;
        }
    }
}

// Over 70,000 draws of 1 to 7 each value comes 10,000 times give or take 3 %; reals fall in
// [0, 1), as many in each tenth.
TEST(HasardTest, DrawsAreEven)
{
    Hasard hasard(2024);
    std::map<int, int> vus;
    for (int i = 0; i < 70000; ++i)
        ++vus[hasard.Entier(1, 7)];
    ASSERT_EQ(vus.size(), 7u);
    for (const auto &[v, n] : vus)
        EXPECT_NEAR(n, 10000, 300) << v;
    std::vector<int> dixiemes(10, 0);
    for (int i = 0; i < 100000; ++i)
    {
        const double r = hasard.Reel();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++dixiemes[static_cast<std::size_t>(r * 10)];
    }
    for (const int n : dixiemes)
        EXPECT_NEAR(n, 10000, 400);
}

} // namespace
