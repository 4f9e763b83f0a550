// The test programs' main: one place for settings every subsystem's tests share.
#include <gtest/gtest.h>

#include "foundation/exits.h"
#include "foundation/random.h"

namespace {

// Every test starts from the random state of a fresh process, so a seeded test draws the same numbers
// whether it runs alone (as ctest runs it) or after others in one process.
class fresh_random_state : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        rand_state_table = {};
        Rand_quick = TRUE;
        Rand_value = 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    program_name = "vyre-test";
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new fresh_random_state);
    return RUN_ALL_TESTS();
}
