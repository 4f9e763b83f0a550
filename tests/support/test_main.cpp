// The test programs' main: one place for settings every subsystem's tests share.
#include <gtest/gtest.h>

#include "foundation/exits.h"

int main(int argc, char** argv) {
    program_name = "vyre-test";
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
