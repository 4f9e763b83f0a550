// The hook registry with compiled callbacks: the event table, registration, the walk and its arguments.
#include <gtest/gtest.h>

#include "support/shown_messages.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "game/quests.h"

namespace {

// Compiled callbacks append a word to the shared calls log and return whether they handled the
// event, so one comparison of the log shows which entries a raise reached and in what order. Other
// callbacks store the arguments they read, or write hook_results slots, for the test to examine
// once the raise is over. The first two tests only compare the fixed tables with expected copies
// and need no fixture. The rest work on global lists, results and a restart flag, so each runs
// between two resets. The later tests change the registry, or raise again, from inside a running
// callback.
std::vector<std::string> calls;

class hooks : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The registry is global and outlives the fixture object, so this runs before and after each
    // test. The restart flag needs its own line because one test ends with it still set, and a
    // leftover flag would make the next raise repeat its first entry. The result slots are cleared
    // because later tests expect untouched ones to read as 0 or null.
    static void reset() {
        clear_hook_lists();
        process_hooks_restart = 0;
        for (hook_result_type& r : hook_results)
            r.clear();
        calls.clear();
    }
};

// Returns false, so a walk goes on to the next entry after logging it.
bool say_no(const char*) {
    calls.push_back("no");
    return false;
}
// Returns true, which ends the walk. Entries behind it in the list must not appear in the log.
bool say_yes(const char*) {
    calls.push_back("yes");
    return true;
}
bool say_last(const char*) {
    calls.push_back("last");
    return true;
}

} // namespace

struct event_row {
    int number;
    const char* name;
    // A null pointer here marks an event that has no argument format at all. That differs from
    // "()" and from the empty format of HOOK_GEN_LEVEL_BEGIN.
    const char* args;
    const char* results;
};

// The events as the engine and the modules know them.
const event_row expected_events[] = {
    {HOOK_MONSTER_DEATH, "HOOK_MONSTER_DEATH", "(d)", ""},
    {HOOK_OPEN, "HOOK_OPEN", "(d)", ""},
    {HOOK_GEN_QUEST, "HOOK_GEN_QUEST", "(d)", ""},
    {HOOK_END_TURN, "HOOK_END_TURN", "(d)", ""},
    {HOOK_FEELING, "HOOK_FEELING", "(d)", ""},
    {HOOK_NEW_MONSTER, "HOOK_NEW_MONSTER", "(d)", ""},
    {HOOK_GEN_LEVEL, "HOOK_GEN_LEVEL", "(d)", ""},
    {HOOK_BUILD_ROOM1, "HOOK_BUILD_ROOM1", "(d,d)", ""},
    {HOOK_NEW_LEVEL, "HOOK_NEW_LEVEL", "(d)", ""},
    {HOOK_QUEST_FINISH, "HOOK_QUEST_FINISH", "(d)", ""},
    {HOOK_QUEST_FAIL, "HOOK_QUEST_FAIL", "(d)", ""},
    {HOOK_GIVE, "HOOK_GIVE", "(d,d)", ""},
    {HOOK_CHAR_DUMP, "HOOK_CHAR_DUMP", "()", ""},
    {HOOK_INIT_QUEST, "HOOK_INIT_QUEST", "(d)", ""},
    {HOOK_WILD_GEN, "HOOK_WILD_GEN", "(d)", ""},
    {HOOK_DROP, "HOOK_DROP", "(d)", ""},
    {HOOK_IDENTIFY, "HOOK_IDENTIFY", "(d,s)", ""},
    {HOOK_MOVE, "HOOK_MOVE", "(d,d)", ""},
    {HOOK_STAIR, "HOOK_STAIR", "(s)", ""},
    {HOOK_MONSTER_AI, "HOOK_MONSTER_AI", "(d)", "dd"},
    {HOOK_PLAYER_LEVEL, "HOOK_PLAYER_LEVEL", "(d)", ""},
    {HOOK_WIELD, "HOOK_WIELD", "(d)", ""},
    {HOOK_INIT, "HOOK_INIT", "()", ""},
    {HOOK_QUAFF, "HOOK_QUAFF", "(O)", "d"},
    {HOOK_AIM, "HOOK_AIM", nullptr, ""},
    {HOOK_USE, "HOOK_USE", nullptr, ""},
    {HOOK_ACTIVATE, "HOOK_ACTIVATE", "(d)", ""},
    {HOOK_ZAP, "HOOK_ZAP", "(d,d)", ""},
    {HOOK_READ, "HOOK_READ", "(O)", "dd"},
    {HOOK_CALC_BONUS, "HOOK_CALC_BONUS", "()", ""},
    {HOOK_CALC_POWERS, "HOOK_CALC_POWERS", "()", ""},
    {HOOK_KEYPRESS, "HOOK_KEYPRESS", "(d)", ""},
    {HOOK_CHAT, "HOOK_CHAT", "(d)", ""},
    {HOOK_MON_SPEAK, "HOOK_MON_SPEAK", "(d,s)", ""},
    {HOOK_MKEY, "HOOK_MKEY", "(d)", ""},
    {HOOK_BIRTH_OBJECTS, "HOOK_BIRTH_OBJECTS", "()", ""},
    {HOOK_ACTIVATE_DESC, "HOOK_ACTIVATE_DESC", "(O)", "s"},
    {HOOK_INIT_GAME, "HOOK_INIT_GAME", "(s)", ""},
    {HOOK_ACTIVATE_POWER, "HOOK_ACTIVATE_POWER", "(d)", ""},
    {HOOK_ITEM_NAME, "HOOK_ITEM_NAME", "(O,s,s)", "ss"},
    {HOOK_SAVE_GAME, "HOOK_SAVE_GAME", "()", ""},
    {HOOK_LOAD_GAME, "HOOK_LOAD_GAME", "(s,l)", ""},
    {HOOK_LEVEL_REGEN, "HOOK_LEVEL_REGEN", "()", ""},
    {HOOK_LEVEL_END_GEN, "HOOK_LEVEL_END_GEN", "()", ""},
    {HOOK_BUILDING_ACTION, "HOOK_BUILDING_ACTION", "(d)", "dd"},
    {HOOK_PROCESS_WORLD, "HOOK_PROCESS_WORLD", "()", ""},
    {HOOK_WIELD_SLOT, "HOOK_WIELD_SLOT", "(O,d)", "d"},
    {HOOK_STORE_STOCK, "HOOK_STORE_STOCK", "(d,s,d)", "O"},
    {HOOK_STORE_BUY, "HOOK_STORE_BUY", "(d,s,O)", "d"},
    {HOOK_GEN_LEVEL_BEGIN, "HOOK_GEN_LEVEL_BEGIN", "", ""},
    {HOOK_GET, "HOOK_GET", "(O,d)", ""},
    {HOOK_REDRAW, "HOOK_REDRAW", "()", ""},
    {HOOK_RECALC_SKILLS, "HOOK_RECALC_SKILLS", "()", ""},
    {HOOK_ENTER_DUNGEON, "HOOK_ENTER_DUNGEON", "(d)", ""},
    {HOOK_FIRE, "HOOK_FIRE", "(O)", ""},
    {HOOK_EAT, "HOOK_EAT", "(O)", "d"},
    {HOOK_DIE, "HOOK_DIE", "()", ""},
    {HOOK_CALC_HP, "HOOK_CALC_HP", "(d)", "d"},
    {HOOK_GF_COLOR, "HOOK_GF_COLOR", "(d,d)", "d"},
    {HOOK_GF_EXEC, "HOOK_GF_EXEC", "(s,d,d,d,d,d,d)", "dd"},
    {HOOK_CALC_MANA, "HOOK_CALC_MANA", "(d)", "d"},
    {HOOK_LOAD_END, "HOOK_LOAD_END", "(d)", "d"},
    {HOOK_RECALL, "HOOK_RECALL", "()", ""},
    {HOOK_FOLLOW_GOD, "HOOK_FOLLOW_GOD", "(d,s)", ""},
    {HOOK_SACRIFICE_GOD, "HOOK_SACRIFICE_GOD", "()", ""},
    {HOOK_BODY_PARTS, "HOOK_BODY_PARTS", "()", ""},
    {HOOK_APPLY_MAGIC, "HOOK_APPLY_MAGIC", "(O,d,d)", ""},
    {HOOK_PLAYER_EXP, "HOOK_PLAYER_EXP", "(d)", ""},
    {HOOK_BIRTH, "HOOK_BIRTH", "()", ""},
    {HOOK_CALC_LITE, "HOOK_CALC_LITE", "()", ""},
    {HOOK_LEARN_ABILITY, "HOOK_LEARN_ABILITY", "(d)", ""},
    {HOOK_MOVED, "HOOK_MOVED", "(d,d)", ""},
    {HOOK_GAME_START, "HOOK_GAME_START", "()", ""},
    {HOOK_TAKEOFF, "HOOK_TAKEOFF", "(d)", ""},
    {HOOK_CALC_WEIGHT, "HOOK_CALC_WEIGHT", "(d)", "d"},
    {HOOK_FORBID_TRAVEL, "HOOK_FORBID_TRAVEL", "()", ""},
    {HOOK_DEBUG_COMMAND, "HOOK_DEBUG_COMMAND", "(d)", ""},
};

// Building a std::string from a null pointer is undefined, so null gets a text of its own. That
// text matches no real format, so a null format and an empty one still compare as different.
std::string or_none(const char* s) {
    return s ? s : "(not raised)";
}

TEST(hook_events, the_77_events_with_numbers_and_formats) {
    // Must stay an ASSERT: the loop below indexes expected_events up to MAX_HOOKS and would read
    // past a shorter table.
    ASSERT_EQ(N_ELEMENTS(expected_events), static_cast<size_t>(MAX_HOOKS));
    for (int n = 0; n < MAX_HOOKS; n++) {
        const event_row& want = expected_events[n];
        const hook_event_info& got = hook_events[n];
        SCOPED_TRACE(want.name);
        // Checks the expected row itself: each constant must equal its row's position. HOOK_OPEN
        // in the second row therefore has to be 1, and a row out of order fails here under its own
        // name.
        EXPECT_EQ(want.number, n);
        EXPECT_EQ(got.number, n);
        EXPECT_STREQ(got.name, want.name);
        EXPECT_EQ(or_none(got.args), or_none(want.args));
        EXPECT_STREQ(got.results, want.results);
    }
}

TEST(hook_events, the_five_forms_of_the_effect_hook) {
    const hook_gf_exec_form want[] = {
        {"grid", "(s,d,d,d,d,d,d)", "dd"},
        {"player", "(s,d,d,d,d,d,d)", "dd"},
        {"object", "(s,d,d,d,d,d,d,O)", "dd"},
        {"angry", "(s,d,d,d,d,d,d,M)", "d"},
        {"monster", "(s,d,d,d,d,d,d,M)", "dddddddddss"},
    };
    // Rows are compared by index, so the order of the forms counts as well as their content.
    for (size_t i = 0; i < N_ELEMENTS(want); i++) {
        SCOPED_TRACE(want[i].kind);
        EXPECT_STREQ(hook_gf_exec_forms[i].kind, want[i].kind);
        EXPECT_STREQ(hook_gf_exec_forms[i].args, want[i].args);
        EXPECT_STREQ(hook_gf_exec_forms[i].results, want[i].results);
    }
}

TEST_F(hooks, newest_first_and_a_handling_callback_ends_the_walk) {
    add_hook(HOOK_OPEN, say_last, "oldest");
    add_hook(HOOK_OPEN, say_yes, "older");
    // The list is now newest, older, oldest. The raise logs "no" and goes on, logs "yes" and
    // stops, so say_last is never called.
    add_hook(HOOK_OPEN, say_no, "newest");
    EXPECT_TRUE(process_hooks(HOOK_OPEN, "(d)", 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "yes"}));

    // An event without callbacks is not handled.
    calls.clear();
    EXPECT_FALSE(process_hooks(HOOK_DROP, "(d)", 1));
    EXPECT_TRUE(calls.empty());
}

TEST_F(hooks, add_hook_keeps_the_first_of_two_entries_with_one_name) {
    hook_entry_type* first = add_hook(HOOK_MOVE, say_no, "guard");
    // The second add returns the existing entry and leaves its callback alone. That is why the
    // raise below logs "no" from say_no and returns false, although say_yes was passed last.
    hook_entry_type* again = add_hook(HOOK_MOVE, say_yes, "guard");
    EXPECT_EQ(first, again);
    EXPECT_EQ(hook_lists[HOOK_MOVE], first);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 1, 2));
    EXPECT_EQ(calls, std::vector<std::string>{"no"});

    // The same name on another event is another entry.
    EXPECT_NE(add_hook(HOOK_MOVED, say_yes, "guard"), first);
}

TEST_F(hooks, names_longer_than_the_field_are_cut_and_still_find_themselves) {
    // Sixty characters do not fit the name field. The stored name has HOOK_NAME_LEN - 1
    // characters, which leaves room for the terminator.
    std::string long_name(60, 'n');
    hook_entry_type* e = add_hook(HOOK_OPEN, say_no, long_name.c_str());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::strlen(e->name), static_cast<size_t>(HOOK_NAME_LEN - 1));
    // Lookup has to apply the same cut to the name it is given. Comparing the full 60 characters
    // with the stored name would add a second entry here and make the deletion below find nothing.
    EXPECT_EQ(add_hook(HOOK_OPEN, say_yes, long_name.c_str()), e);
    del_hook_name(HOOK_OPEN, long_name.c_str());
    EXPECT_EQ(hook_lists[HOOK_OPEN], nullptr);
}

TEST_F(hooks, del_hook_and_del_hook_name_unlink_one_entry) {
    add_hook(HOOK_OPEN, say_no, "a");
    add_hook(HOOK_OPEN, say_yes, "b");
    add_hook(HOOK_OPEN, say_no, "c");
    // The list is c, b, a, and both c and a hold say_no. Only the first match goes, so a must
    // still be there at the end.
    del_hook(HOOK_OPEN, say_no); // the first such callback: "c"
    del_hook_name(HOOK_OPEN, "b");
    // This name and the say_last callback on the next line match no entry, and both calls must
    // leave the list as it is.
    del_hook_name(HOOK_OPEN, "nobody");
    del_hook(HOOK_OPEN, say_last);
    ASSERT_NE(hook_lists[HOOK_OPEN], nullptr);
    EXPECT_STREQ(hook_lists[HOOK_OPEN]->name, "a");
    EXPECT_EQ(hook_lists[HOOK_OPEN]->next, nullptr);
}

// A NULL callback would otherwise match the first script entry.
TEST_F(hooks, del_hook_with_no_callback_removes_nothing) {
    add_hook_script(HOOK_OPEN, "on_open", "scripted");
    add_hook(HOOK_OPEN, nullptr, "empty");
    del_hook(HOOK_OPEN, nullptr);
    // The ASSERT forms protect the pointer reads that follow. Both entries must remain, newest
    // first: "empty", then "scripted".
    ASSERT_NE(hook_lists[HOOK_OPEN], nullptr);
    EXPECT_STREQ(hook_lists[HOOK_OPEN]->name, "empty");
    ASSERT_NE(hook_lists[HOOK_OPEN]->next, nullptr);
    EXPECT_STREQ(hook_lists[HOOK_OPEN]->next->name, "scripted");
}

TEST_F(hooks, add_hook_script_turns_an_entry_of_that_name_into_a_script_entry) {
    hook_entry_type* e = add_hook(HOOK_OPEN, say_yes, "shared");
    // The pointer is the same as before: the entry is changed in place and keeps its name, while
    // its type and script are set anew.
    EXPECT_EQ(add_hook_script(HOOK_OPEN, "open_door", "shared"), e);
    EXPECT_EQ(e->type, HOOK_TYPE_LUA);
    EXPECT_STREQ(e->script, "open_door");
    // Without a script function name nothing is registered, and the caller gets a null pointer.
    EXPECT_EQ(add_hook_script(HOOK_OPEN, nullptr, "other"), nullptr);
}

// Event numbers come from scripts: anything outside 0..76 is refused by every operation.
TEST_F(hooks, event_numbers_outside_the_table_are_refused) {
    // The values include the nearest numbers on either side of the table, -1 and MAX_HOOKS, since
    // an off-by-one bound would let those through first.
    for (int event : {-1, MAX_HOOKS, 1000, -77}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(add_hook(event, say_yes, "x"), nullptr);
        EXPECT_EQ(add_hook_script(event, "f", "x"), nullptr);
        del_hook(event, say_yes);
        del_hook_name(event, "x");
        EXPECT_FALSE(process_hooks(event, "(d)", 1));
        EXPECT_FALSE(process_hooks_results(event, "d", "(d)", 1));
        // For dump_hooks, -1 is a valid request that lists the entries of every event, so it is
        // left out of the refused numbers.
        if (event != -1) dump_hooks(event);
    }
    EXPECT_TRUE(calls.empty());
    // The event is valid here; it is the missing name that is refused.
    EXPECT_EQ(add_hook(HOOK_OPEN, say_yes, nullptr), nullptr);
}

namespace {
// The readers below leave what they read here. The fixture does not reset these, so a test that
// expects 0 from a read first stores another value or relies on the reader writing the slot.
s32 seen_int[4];
std::string seen_text[4];
// Reads an integer and a text, then one more of each than "(d,s)" holds. The extra reads must give
// 0 and null; null is stored as "(null)" because a std::string cannot be assigned from it.
bool read_d_s(const char* fmt) {
    seen_int[0] = hook_arg_int(fmt);
    const char* s = hook_arg_str(fmt);
    seen_text[0] = s ? s : "(null)";
    seen_int[1] = hook_arg_int(fmt);
    const char* none = hook_arg_str(fmt);
    seen_text[1] = none ? none : "(null)";
    return false;
}
// Asks for the text while the integer is still next, so the read has to step over the d.
bool read_text_first(const char* fmt) {
    const char* s = hook_arg_str(fmt);
    seen_text[0] = s ? s : "(null)";
    seen_int[0] = hook_arg_int(fmt);
    return false;
}
// Reads four integers whatever the format says, so the slots beyond the supplied arguments show
// what an exhausted list gives.
bool read_ints(const char* fmt) {
    for (s32& v : seen_int)
        v = hook_arg_int(fmt);
    return false;
}
} // namespace

TEST_F(hooks, hook_arg_int_and_hook_arg_str_read_the_arguments_in_order) {
    add_hook(HOOK_IDENTIFY, read_d_s, "reader");
    process_hooks(HOOK_IDENTIFY, "(d,s)", 42, "full");
    EXPECT_EQ(seen_int[0], 42);
    EXPECT_EQ(seen_text[0], "full");
    EXPECT_EQ(seen_int[1], 0);
    EXPECT_EQ(seen_text[1], "(null)");
}

// Every argument letter owns its argument, so a letter passed over never shifts the later ones.
TEST_F(hooks, a_letter_passed_over_skips_its_own_argument) {
    add_hook(HOOK_IDENTIFY, read_text_first, "reader");
    process_hooks(HOOK_IDENTIFY, "(d,s)", 42, "full");
    // The text read passes over 42 and takes "full". That uses up both letters, so the integer
    // read after it gets 0 and not the 42 that was skipped.
    EXPECT_EQ(seen_text[0], "full");
    EXPECT_EQ(seen_int[0], 0);

    // Only an address is needed to fill the O argument, as read_ints never looks at an object. Its
    // first read steps over the pointer and returns 7, the second finds nothing left.
    int object_stand_in = 0;
    add_hook(HOOK_GET, read_ints, "reader");
    process_hooks(HOOK_GET, "(O,d)", reinterpret_cast<object_type*>(&object_stand_in), 7);
    EXPECT_EQ(seen_int[0], 7);
    EXPECT_EQ(seen_int[1], 0);
}

TEST_F(hooks, formats_without_arguments_read_as_none) {
    add_hook(HOOK_GEN_LEVEL_BEGIN, read_ints, "reader");
    // The 9 makes the check below meaningful: a 0 can then only come from the callback having run
    // and read nothing.
    seen_int[0] = 9;
    process_hooks(HOOK_GEN_LEVEL_BEGIN, "");
    EXPECT_EQ(seen_int[0], 0);
    add_hook(HOOK_INIT, read_ints, "reader");
    seen_int[0] = 9;
    process_hooks(HOOK_INIT, "()");
    EXPECT_EQ(seen_int[0], 0);
    // A raise with fewer arguments than letters reads zeros, never past its arguments.
    add_hook(HOOK_BUILD_ROOM1, read_ints, "reader");
    process_hooks(HOOK_BUILD_ROOM1, "(d,d)", 3);
    EXPECT_EQ(seen_int[0], 3);
    EXPECT_EQ(seen_int[1], 0);
}

namespace {
int restart_runs = 0;
// Only the first call after restart_runs is set to 0 raises the flag. Raising it on every call
// would send the walk back to the head without end.
bool restart_once(const char*) {
    calls.push_back("restarter");
    if (restart_runs++ == 0) process_hooks_restart = 1;
    return false;
}
// Sets the flag and handles the event in one call, so the walk ends before it looks at the flag.
bool restart_and_handle(const char*) {
    calls.push_back("handler");
    process_hooks_restart = 1;
    return true;
}
} // namespace

TEST_F(hooks, a_restart_walks_the_list_again_from_its_head) {
    restart_runs = 0;
    add_hook(HOOK_OPEN, say_no, "older");
    add_hook(HOOK_OPEN, restart_once, "restarter");
    add_hook(HOOK_OPEN, say_no, "newest");
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    // The first pass logs "no" and "restarter", then goes back to the head. The second pass logs
    // both again, and as the flag stays down this time it reaches the older entry. The flag must
    // be 0 afterwards, or the next raise would restart too.
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "restarter", "no", "restarter", "no"}));
    EXPECT_EQ(process_hooks_restart, 0);
}

// The flag is only looked at between entries: one left set by a handling callback sends the next raise
// of any event back to its head after that raise's first entry.
TEST_F(hooks, a_restart_left_by_a_handling_callback_acts_in_the_next_raise) {
    add_hook(HOOK_OPEN, restart_and_handle, "handler");
    EXPECT_TRUE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(process_hooks_restart, 1);

    restart_runs = 1; // restart_once will not set the flag again
    add_hook(HOOK_DROP, say_last, "older");
    add_hook(HOOK_DROP, restart_once, "first");
    calls.clear();
    EXPECT_TRUE(process_hooks(HOOK_DROP, "(d)", 1));
    // The first entry runs, the flag left by the other event is seen, and the walk returns to the
    // head. The same entry runs once more, then say_last handles the event.
    EXPECT_EQ(calls, (std::vector<std::string>{"restarter", "restarter", "last"}));
}

namespace {
// Removes the entry that is being run, so the walk still has to find the next entry after this
// returns.
bool delete_self(const char*) {
    calls.push_back("self");
    del_hook(HOOK_OPEN, delete_self);
    return false;
}
// Removes the entry that comes directly after the running one, which the walk must then leave out.
bool delete_next(const char*) {
    calls.push_back("deleter");
    del_hook_name(HOOK_OPEN, "victim");
    return false;
}
bool victim(const char*) {
    calls.push_back("victim");
    return false;
}
bool clear_all(const char*) {
    calls.push_back("clear");
    clear_hook_lists();
    return false;
}
} // namespace

// Deleting during a walk never gives back an entry the walk still stands on or is about to reach.
TEST_F(hooks, a_callback_may_delete_its_own_entry_or_the_next_during_the_walk) {
    add_hook(HOOK_OPEN, say_no, "tail");
    add_hook(HOOK_OPEN, victim, "victim");
    add_hook(HOOK_OPEN, delete_next, "deleter");
    // The list is self, deleter, victim, tail. The first callback unlinks itself, the second
    // removes victim before its turn, and tail still runs and logs "no".
    add_hook(HOOK_OPEN, delete_self, "self");
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "deleter", "no"}));

    // Both are gone once the walk has ended; the list is whole.
    std::vector<std::string> left;
    for (hook_entry_type* e = hook_lists[HOOK_OPEN]; e; e = e->next)
        left.push_back(e->name);
    EXPECT_EQ(left, (std::vector<std::string>{"deleter", "tail"}));

    // The next raise walks what is left.
    calls.clear();
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"deleter", "no"}));
}

TEST_F(hooks, clearing_every_list_during_a_walk_ends_it_safely) {
    add_hook(HOOK_OPEN, victim, "victim");
    add_hook(HOOK_OPEN, clear_all, "clear");
    // An entry on an event that is not being raised shows that the clearing covers every list, not
    // just the one being walked. On the raised event, victim is next in line and must not run.
    add_hook(HOOK_DROP, victim, "elsewhere");
    EXPECT_FALSE(process_hooks(HOOK_OPEN, "(d)", 1));
    EXPECT_EQ(calls, std::vector<std::string>{"clear"});
    for (hook_entry_type* head : hook_lists)
        EXPECT_EQ(head, nullptr);
}

namespace {
s32 outer_first = 0, outer_second = 0;
s32 inner_seen = 0;
// Serves both nested raises and writes slots 0, 5 and 6, none of which outer writes. The test can
// therefore tell a result that was handed back from one that leaked.
bool inner(const char* fmt) {
    inner_seen = hook_arg_int(fmt);
    hook_results[0].set_int(99);
    hook_results[5].set_int(-1);
    hook_results[6].set_text("inner text");
    return true;
}
bool outer(const char* fmt) {
    outer_first = hook_arg_int(fmt);
    hook_results[1].set_int(11);
    hook_results[2].set_text("outer text");
    // The "d" asks for one integer result, so slot 0 must hold the 99 from inner when this
    // returns.
    EXPECT_TRUE(process_hooks_results(HOOK_CALC_HP, "d", "(d)", 500));
    EXPECT_EQ(hook_results[0].num, 99);
    process_hooks(HOOK_DROP, "(d)", 600);
    // Reads on from the outer position after two nested raises have read arguments of their own.
    // It must get 8, not 500 or 600, and not 7 again.
    outer_second = hook_arg_int(fmt);
    return true;
}
} // namespace

// A raise inside a callback leaves the outer raise's arguments and its other results as they were.
TEST_F(hooks, a_nested_raise_keeps_the_outer_arguments_and_results) {
    add_hook(HOOK_CALC_HP, inner, "inner");
    add_hook(HOOK_DROP, inner, "inner");
    add_hook(HOOK_MOVE, outer, "outer");
    EXPECT_TRUE(process_hooks_results(HOOK_MOVE, "", "(d,d)", 7, 8));
    EXPECT_EQ(outer_first, 7);
    EXPECT_EQ(outer_second, 8);
    // The last nested raise passed 600. Slots 5 and 6, which inner wrote, must be back to 0 and
    // null, while slots 1 and 2 keep what outer wrote.
    EXPECT_EQ(inner_seen, 600);
    EXPECT_EQ(hook_results[1].num, 11);
    EXPECT_STREQ(hook_results[2].text(), "outer text");
    EXPECT_EQ(hook_results[5].num, 0);
    EXPECT_EQ(hook_results[6].text(), nullptr);
}

namespace {
// These two are compared as addresses only. Equal pointers mean the slot kept its string through
// the nested raise.
const char* outer_text_before = nullptr;
const char* outer_text_after = nullptr;
bool writes_slot_five(const char*) {
    hook_results[5].set_int(-5);
    return false;
}
bool keeps_a_long_text(const char*) {
    // The text is long because a short one can sit inside the string object, where its address may
    // stay the same even if the text were copied over.
    hook_results[3].set_text("an outer result long enough to live outside the string's own bytes");
    outer_text_before = hook_results[3].text();
    process_hooks(HOOK_DROP, "(d)", 1);
    outer_text_after = hook_results[3].text();
    return true;
}
} // namespace

// The nested raise puts back only what it wrote: the outer callback's own text result is not copied
// over, so a pointer it took stays the one the slot holds.
TEST_F(hooks, a_nested_raise_puts_back_only_the_slots_it_wrote) {
    add_hook(HOOK_DROP, writes_slot_five, "inner");
    add_hook(HOOK_MOVE, keeps_a_long_text, "outer");
    // Set before the outer raise. The nested callback overwrites the slot with -5, and 55 must be
    // back at the end.
    hook_results[5].set_int(55);
    EXPECT_TRUE(process_hooks_results(HOOK_MOVE, "", "(d)", 1));
    EXPECT_EQ(outer_text_after, outer_text_before);
    EXPECT_EQ(hook_results[5].num, 55);
}

TEST_F(hooks, dump_hooks_shows_each_entry_with_its_kind) {
    // Starts recording messages. It is paired with shown_stop at the end of the test, as the
    // fixture's reset does not touch the recording.
    shown_start();
    add_hook(HOOK_OPEN, say_no, "door");
    add_hook_script(HOOK_OPEN, "on_open", "lua_door");
    add_hook(HOOK_DROP, say_no, "drop");
    dump_hooks(HOOK_OPEN);
    EXPECT_EQ(shown(), (std::vector<std::string>{"lua_door(Lua)", "door(C)"}));
    shown_clear();
    // With -1 the lists come in order of event number, so both HOOK_OPEN entries precede the
    // HOOK_DROP one, although HOOK_DROP's was added last.
    dump_hooks(-1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"lua_door(Lua)", "door(C)", "drop(C)"}));
    shown_stop();
}

namespace {
std::vector<int> inits_run;
int note_init(int q) {
    inits_run.push_back(q);
    return 0;
}
} // namespace

TEST_F(hooks, run_quest_inits_runs_the_built_in_quests_set_ups) {
    EXPECT_EQ(max_q_idx, 0);
    run_quest_inits(); // no quests: nothing runs

    // Two quests more than the built-in count, each with an init, so a run that went by max_q_idx
    // alone would record extra numbers.
    std::vector<quest_type> table(QUEST_BUILTIN_COUNT + 2);
    for (quest_type& q : table)
        q.init = note_init;
    // Two built-in quests that must be passed over: number 3 has no function to call, and number 4
    // has one but carries type 1.
    table[3].init = nullptr;
    table[4].type = 1;
    quest_type* saved = quest_aux;
    s16 saved_max = max_q_idx;
    quest_aux = table.data();
    max_q_idx = static_cast<s16>(table.size());
    inits_run.clear();
    run_quest_inits();
    // The fixture does not reset the quest globals. They must be put back before the test ends,
    // because quest_aux points into a local vector that is destroyed then.
    quest_aux = saved;
    max_q_idx = saved_max;

    std::vector<int> want;
    for (int q = 0; q < QUEST_BUILTIN_COUNT; q++) {
        if (q != 3 && q != 4) want.push_back(q);
    }
    EXPECT_EQ(inits_run, want);
}
