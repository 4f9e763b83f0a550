// The test programs' main: one place for settings every subsystem's tests share.
#include <gtest/gtest.h>

#include "foundation/exits.h"
#include "foundation/random.h"
#include "support/game_session.h"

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

// A test that started the module and left it (as a process's end would) has it given back, so the next
// test starts as a fresh process does and not over the start-up's tables.
class fresh_start_up : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (start_up_left()) start_up_release();
    }
};

} // namespace

int main(int argc, char** argv) {
    program_name = "vyre-test";
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new fresh_random_state);
    ::testing::UnitTest::GetInstance()->listeners().Append(new fresh_start_up);
    return RUN_ALL_TESTS();
}
