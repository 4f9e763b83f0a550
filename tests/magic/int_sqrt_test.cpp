// The whole-number square root the hit points of a monster body use.
#include <gtest/gtest.h>

#include <cmath>

#include "magic/int_sqrt.h"

namespace {

// Checks int_sqrt against a floating-point root corrected by whole-number steps, then at the edges
// of perfect squares and for inputs up to one.
long long floor_sqrt(long long n) {
    long long r = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (r * r > n)
        r--;
    while ((r + 1) * (r + 1) <= n)
        r++;
    return r;
}

TEST(IntSqrt, MatchesTheFloorOfTheRootForEverySmallNumber) {
    for (long long n = 0; n <= 70000; n++)
        ASSERT_EQ(int_sqrt(n), floor_sqrt(n)) << n;
}

TEST(IntSqrt, HoldsAtPerfectSquaresAndTheirNeighboursUpToLargeValues) {
    // 3037000499 is the largest number whose square fits a signed 64-bit integer, and adding one
    // to that square still fits.
    for (long long r : {1000LL, 46340LL, 65535LL, 3037000499LL}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(int_sqrt(r * r), r);
        EXPECT_EQ(int_sqrt(r * r - 1), r - 1);
        EXPECT_EQ(int_sqrt(r * r + 1), r);
    }
}

TEST(IntSqrt, GivesNumbersUpToOneThemselves) {
    EXPECT_EQ(int_sqrt(1), 1);
    EXPECT_EQ(int_sqrt(0), 0);
    EXPECT_EQ(int_sqrt(-7), -7);
}

} // namespace
