// The key ring: queueing, pushing back, peeking, polling, overflow, and reads that must not hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "support/headless_session.h"

namespace {

using calls = std::vector<std::string>;

// Each test has its own headless session and works on the key ring of terminal 0. Keys reach the
// ring either directly, through the queueing calls, or from the back end's typed text when a read
// asks for events. The back end also records the requests it gets, so a test can check what a read
// asked for.
class KeyRingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Makes a waiting read fail once the typed text is used up; the default is to end the
        // whole program.
        session.backend.set_script_end(headless_script_end::fail);
        t = session.term(0);
    }
    // Takes every key waiting in the ring, without waiting.
    std::string drain() {
        std::string out;
        char ch;
        // The two flags are wait and take. A read gives 0 with a key and 1 without one, so the
        // loop ends when the ring is empty.
        while (Term_read_key(&ch, FALSE, TRUE) == 0)
            out += ch;
        return out;
    }
    headless_session session;
    term_type* t = nullptr;
};

TEST_F(KeyRingTest, keys_come_out_in_order_and_pushed_back_keys_first) {
    EXPECT_EQ(Term_queue_key('a'), 0);
    EXPECT_EQ(Term_queue_key('b'), 0);
    EXPECT_EQ(Term_unget_key('z'), 0);
    EXPECT_EQ(drain(), "zab");
}

// A read that finds nothing sets the key to 0, so a queued 0 could not be told from no key. Both
// ways in refuse it with -1.
TEST_F(KeyRingTest, zero_is_not_a_key) {
    EXPECT_EQ(Term_queue_key(0), -1);
    EXPECT_EQ(Term_unget_key(0), -1);
    EXPECT_EQ(drain(), "");
}

TEST_F(KeyRingTest, a_read_without_take_leaves_the_key) {
    Term_queue_key('k');
    char ch = 0;
    EXPECT_EQ(Term_read_key(&ch, FALSE, FALSE), 0);
    EXPECT_EQ(ch, 'k');
    EXPECT_EQ(Term_read_key(&ch, FALSE, FALSE), 0);
    EXPECT_EQ(ch, 'k');
    EXPECT_EQ(drain(), "k");
}

TEST_F(KeyRingTest, a_poll_on_an_empty_ring_asks_once_without_waiting) {
    // Drops the requests made while the session was set up, so the lists below hold the requests
    // of these reads only.
    session.take_calls();
    char ch = 'x';
    EXPECT_EQ(Term_read_key(&ch, FALSE, FALSE), 1);
    EXPECT_EQ(ch, 0);
    // The number after EVENT is 0 for a poll and 1 for a read that waits. The BORED request in
    // front of it goes away once no_idle is set.
    EXPECT_EQ(session.take_calls(), (calls{"xtra BORED 0", "xtra EVENT 0"}));
    t->no_idle = TRUE;
    Term_read_key(&ch, FALSE, TRUE);
    EXPECT_EQ(session.take_calls(), (calls{"xtra EVENT 0"}));
    Term_queue_key('q');
    Term_read_key(&ch, FALSE, TRUE);
    EXPECT_TRUE(session.take_calls().empty()) << "a waiting key needs no event request";
}

TEST_F(KeyRingTest, queueing_the_last_free_byte_overflows_and_empties_the_ring) {
    // One slot has to stay free: if the ring filled completely, its two ends would meet and it
    // would look empty. So 1023 keys fit in 1024 slots, and the next one reports 1.
    ASSERT_EQ(t->key_size, 1024);
    for (int i = 0; i < 1023; i++)
        ASSERT_EQ(Term_queue_key('a'), 0);
    EXPECT_EQ(Term_queue_key('b'), 1);
    EXPECT_EQ(drain(), "") << "the ring reads as empty: its keys are lost";
}

TEST_F(KeyRingTest, pushing_back_into_a_full_ring_overflows) {
    // The key calls work on the selected terminal, so the small 16-slot ring must be selected
    // first and terminal 0 again at the end.
    Term_select(session.term(1));
    term_type* sub = session.term(1);
    ASSERT_EQ(sub->key_size, 16);
    for (int i = 0; i < 15; i++)
        ASSERT_EQ(Term_queue_key('a'), 0);
    EXPECT_EQ(Term_unget_key('b'), 1);
    EXPECT_EQ(drain(), "");
    Term_select(t);
}

TEST_F(KeyRingTest, the_ring_wraps_around) {
    Term_select(session.term(1));
    std::string all;
    // Each round queues 11 keys, pushes one back and reads all 12. That moves the ring on by 11 of
    // its 16 slots, so over five rounds the keys cross the end at different places.
    for (int round = 0; round < 5; round++) {
        std::string keys = "0123456789" + std::to_string(round);
        for (char k : keys)
            ASSERT_EQ(Term_queue_key(k), 0);
        Term_unget_key('!');
        all += drain();
    }
    EXPECT_EQ(all, "!01234567890!01234567891!01234567892!01234567893!01234567894");
    Term_select(t);
}

TEST_F(KeyRingTest, drop_keys_flushes_the_front_end_and_empties_the_ring) {
    Term_queue_key('a');
    Term_queue_key('b');
    session.take_calls();
    EXPECT_EQ(Term_drop_keys(), 0);
    // The front end is told to drop its own waiting input too, not just the ring. The requests are
    // compared before drain, which makes more of them.
    EXPECT_EQ(session.take_calls(), (calls{"xtra FLUSH 0"}));
    EXPECT_EQ(drain(), "");
}

TEST_F(KeyRingTest, a_waiting_read_takes_keys_the_front_end_delivers) {
    // The text waits in the back end, not in the ring, and comes over only when a read asks for
    // events.
    session.backend.type_text("hi");
    char ch;
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 0);
    EXPECT_EQ(ch, 'h');
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 0);
    EXPECT_EQ(ch, 'i');
}

// Holds shut: a waiting read looped for ever on a terminal whose front end could never deliver a key.
TEST_F(KeyRingTest, a_waiting_read_without_an_event_hook_fails) {
    t->xtra_hook = nullptr;
    char ch = 'x';
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 1);
    // A failed read sets the key to 0, so the caller never sees the old 'x'.
    EXPECT_EQ(ch, 0);
}

TEST_F(KeyRingTest, a_waiting_read_fails_when_the_front_end_has_no_more_events) {
    session.backend.type_text("a");
    char ch;
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 0);
    // Forgets the requests of the first, successful read.
    session.take_calls();
    EXPECT_EQ(Term_read_key(&ch, TRUE, TRUE), 1);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(session.take_calls(), (calls{"xtra BORED 0", "xtra EVENT 1"}));
}

// Stands outside the fixture because SetUp there chooses the failing script end. The session is
// built inside the statement, which runs in a child process, so ending the program with 255 does
// not stop the test run.
TEST(KeyRingDeathTest, a_used_up_key_script_ends_the_run_with_a_message) {
    EXPECT_EXIT(
        {
            headless_session session;
            session.backend.type_text("a");
            char ch;
            Term_read_key(&ch, TRUE, TRUE);
            Term_read_key(&ch, TRUE, TRUE);
        },
        ::testing::ExitedWithCode(255), "key script is used up");
}

} // namespace
