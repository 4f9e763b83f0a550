// Script timers and the world step's pass over them.
#include <gtest/gtest.h>

#include "support/shown_messages.h"

#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/script_host.h"
#include "foundation/timers.h"

namespace {


// Filled by a test before the pass. Both slots must point to listed timers, because del_timer
// reports any other pointer, null included.
timer_type* victims[2];

// Lets a test's timer function delete timers the way a module's script does.
int delete_victims(lua_State*) {
    for (timer_type* t : victims)
        del_timer(t);
    // The count of values returned to Lua: none.
    return 0;
}
int make_timer(lua_State*) {
    // New timers start disabled, so this one has to be enabled to fire at all.
    new_timer("tock", 1)->enabled = TRUE;
    return 0;
}

class timers : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        lua_State* L = script_host_state();
        lua_register(L, "test_delete_victims", delete_victims);
        lua_register(L, "test_make_timer", make_timer);
        // Each function appends its name to the Lua string calls, which therefore records both
        // which timers fired and in what order. Assigning it here empties the log for every test.
        exec_lua("calls = '' function tick() calls = calls .. 'tick ' end function tock() calls = calls .. "
                 "'tock ' end");
    }
    void TearDown() override {
        // The timer list is global. Each deletion moves first_timer on, so the loop ends with an
        // empty list for the next test.
        while (first_timer)
            del_timer(first_timer);
        shown_stop();
    }
    static std::string calls() { return string_exec_lua("return calls"); }
};

} // namespace

TEST_F(timers, a_new_timer_starts_disabled_with_its_own_copy_of_the_name) {
    char name[] = "tick";
    timer_type* t = new_timer(name, 3);
    // Changing the caller's buffer afterwards shows that the timer does not point into it.
    name[0] = 'x';
    EXPECT_EQ(first_timer, t);
    EXPECT_FALSE(t->enabled);
    EXPECT_EQ(t->delay, 3);
    EXPECT_EQ(t->countdown, 3);
    EXPECT_STREQ(t->callback, "tick");
    timer_type* newer = new_timer("tock", 1);
    EXPECT_EQ(first_timer, newer);
    EXPECT_EQ(newer->next, t);
}

TEST_F(timers, an_enabled_timer_fires_every_delay_passes) {
    timer_type* t = new_timer("tick", 3);
    t->enabled = TRUE;
    std::vector<int> fired;
    for (int pass = 1; pass <= 10; pass++) {
        std::string before = calls();
        process_timers();
        if (calls() != before) fired.push_back(pass);
    }
    // With a delay of 3 the countdown goes 2, 1, 0, fires on the third pass and starts again at 3.
    // Pass 10 is the first after the third firing, which leaves 2.
    EXPECT_EQ(fired, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(t->countdown, 2);
}

TEST_F(timers, a_disabled_timer_does_not_count_down) {
    timer_type* t = new_timer("tick", 2);
    for (int pass = 0; pass < 5; pass++)
        process_timers();
    EXPECT_EQ(t->countdown, 2);
    EXPECT_EQ(calls(), "");
    t->enabled = TRUE;
    process_timers();
    process_timers();
    EXPECT_EQ(calls(), "tick ");
}

// A countdown a script set to 0 or below only falls further: the timer does not fire again.
TEST_F(timers, a_countdown_set_below_one_never_fires) {
    timer_type* t = new_timer("tick", 2);
    t->enabled = TRUE;
    // The five passes take the countdown further below 0, and no firing resets it.
    t->countdown = 0;
    for (int pass = 0; pass < 5; pass++)
        process_timers();
    EXPECT_EQ(calls(), "");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int. At this lowest value
    // another decrement would overflow, so the pass must leave it alone.
    t->countdown = -2147483647 - 1;
    process_timers();
    EXPECT_EQ(t->countdown, -2147483647 - 1);
}

TEST_F(timers, timers_fire_in_list_order_newest_first) {
    new_timer("tick", 1)->enabled = TRUE;
    new_timer("tock", 1)->enabled = TRUE;
    process_timers();
    EXPECT_EQ(calls(), "tock tick ");
}

// The function of the first timer deletes itself and the next timer while the pass stands on them.
TEST_F(timers, a_function_deleting_itself_and_the_next_timer_is_safe) {
    // New timers go to the front, so the list runs cleaner, tock, tick. The cleaner fires first
    // and deletes itself and tock, and the pass must still reach tick.
    timer_type* last = new_timer("tick", 1);
    timer_type* next = new_timer("tock", 1);
    exec_lua("function cleaner() calls = calls .. 'cleaner ' test_delete_victims() end");
    timer_type* self = new_timer("cleaner", 1);
    for (timer_type* t : {last, next, self})
        t->enabled = TRUE;
    victims[0] = self;
    victims[1] = next;
    process_timers();
    EXPECT_EQ(calls(), "cleaner tick ");
    EXPECT_EQ(first_timer, last);
    EXPECT_EQ(last->next, nullptr);
    // No message means that both deletions found their timer and the Lua call did not fail.
    EXPECT_TRUE(shown().empty());
}

TEST_F(timers, a_timer_made_during_the_pass_counts_from_the_next_pass) {
    exec_lua("function maker() calls = calls .. 'maker ' test_make_timer() end");
    timer_type* maker = new_timer("maker", 1);
    maker->enabled = TRUE;
    process_timers();
    EXPECT_EQ(calls(), "maker ");
    // Stops the maker from adding another timer in the second pass. The new tock has a delay of 1,
    // so it would already have fired in the first pass had it been counted there.
    maker->enabled = FALSE;
    process_timers();
    EXPECT_EQ(calls(), "maker tock ");
}

TEST_F(timers, deleting_an_unknown_timer_is_reported_and_changes_nothing) {
    timer_type* kept = new_timer("tick", 1);
    // A zeroed timer on the stack that was never linked: del_timer has to look for it in the list
    // before releasing anything.
    timer_type stranger{};
    del_timer(&stranger);
    del_timer(nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Unknown timer!", "Unknown timer!"}));
    EXPECT_EQ(first_timer, kept);
    del_timer(kept);
    EXPECT_EQ(first_timer, nullptr);
}

TEST_F(timers, a_timer_whose_function_is_missing_reports_the_failed_call) {
    new_timer("no_such_timer_function", 1)->enabled = TRUE;
    process_timers();
    bool reported = false;
    // Looks for a fragment in any of the messages, so the rest of the wording is left open.
    for (const std::string& s : shown())
        reported |= s.find("'no_such_timer_function' from call_lua") != std::string::npos;
    EXPECT_TRUE(reported);
}
