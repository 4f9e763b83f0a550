// Stepping a stat value on the 3..18/xxx scale.
#include <gtest/gtest.h>

#include "interface/sidebar.h"

namespace {

struct step_case {
    int value, steps, expected;
};

TEST(StatSteps, StepByOneUpToEighteenAndByTenAbove) {
    // Each step looks at the value it starts from. 17 raised by 3 goes 18, 28, 38, and 38 lowered
    // by 3 goes 28, 18, 17. A partial ten, as in 25, drops to 18, and nothing goes below 3.
    const step_case cases[] = {
        {10, 0, 10},  {17, 1, 18},  {18, 1, 28}, {17, 3, 38}, {118, 2, 138}, {28, -1, 18},
        {25, -1, 18}, {18, -1, 17}, {4, -3, 3},  {3, -1, 3},  {38, -3, 17},  {19, -1, 18},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.steps);
        EXPECT_EQ(modify_stat_value(c.value, c.steps), c.expected);
    }
}

} // namespace
