// The command-repeat buffer: recording a command and replaying it with "n".
#include <gtest/gtest.h>

#include "foundation/command_reader.h"
#include "foundation/repeat_buffer.h"

// A command goes through repeat_check, which records it, and its answers are added with
// repeat_push; a later 'n' through the same call restores the command and lets repeat_pull read
// the answers back in order.
class repeat_buffer : public ::testing::Test {
  protected:
    void SetUp() override { repeat_reset(); }
};

TEST_F(repeat_buffer, a_command_is_recorded_and_n_replays_it) {
    command_key = 'a';
    repeat_check();
    repeat_push(5);
    int key = 0;
    // Outside a replay nothing can be pulled, even though a 5 has just been pushed.
    EXPECT_FALSE(repeat_pull(&key));

    command_key = 'n';
    repeat_check();
    EXPECT_EQ(command_key, 'a');
    ASSERT_TRUE(repeat_pull(&key));
    EXPECT_EQ(key, 5);
    EXPECT_FALSE(repeat_pull(&key));
}

TEST_F(repeat_buffer, escape_space_and_return_leave_it_and_it_holds_twenty) {
    command_key = 'q';
    repeat_check();
    for (int k : {27, int(' '), int('\r'), int('\n')}) {
        command_key = s16(k);
        repeat_check();
    }
    for (int i = 0; i < 30; i++)
        repeat_push(100 + i);
    command_key = 'n';
    repeat_check();
    EXPECT_EQ(command_key, 'q');
    int key = 0, n = 0;
    while (repeat_pull(&key))
        n++;
    // The command takes one of the twenty places, so 19 of the 30 answers are kept, 100 to 118.
    // The failing last pull leaves key at 118.
    EXPECT_EQ(n, REPEAT_MAX - 1);
    EXPECT_EQ(key, 100 + REPEAT_MAX - 2);
}

TEST_F(repeat_buffer, n_with_nothing_recorded_stays_n) {
    command_key = 'n';
    repeat_check();
    EXPECT_EQ(command_key, 'n');
}
