// The building services: the quest giver by quest status, enchanting and repair as a table, the
// weapon comparison leaving everything as it was, loans and their caps, and fate reading.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "game/quest_entrance.h"
#include "foundation/hooks.h"
#include "foundation/term.h"
#include "game/building_services.h"
#include "game/quests.h"
#include "game/savefile_state.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/body_parts.h"
#include "player/bonus_calc.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// Drives the building services directly, without the action lines or their prices, and checks
// return values, the player's fields, captured messages and the drawn screen. The tests are mostly
// tables: each row sets up its own state, queues keys for the prompts where the service asks
// something, calls the service once and compares what is left. Game state is global, so it
// outlives a row and a test. That is why rows reset what the previous one changed, and why the
// fixture, the quest table guard and the ends of some tests put things back.
constexpr int K_SWORD = 1;

// The world is declared before the session, so it is built first and destroyed last.
struct building_services : ::testing::Test {
    building_world w;
    headless_session session;

    // Each test starts with 1000 gold and the message capture running; the tables that depend on
    // gold set their own amount per row.
    void SetUp() override {
        shown_start();
        w.set_kind(K_SWORD, TV_SWORD, 100);
        player->au = 1000;
    }
    // The loan and its time are cleared together, since a debt left in the global player would
    // make a later request for a loan be refused.
    void TearDown() override {
        player->loan = player->loan_time = 0;
        shown_stop();
    }
    // Replaces the key script instead of adding to it: a key that one row left unread would
    // otherwise answer the next row's prompt.
    void keys(const std::string& k) {
        session.backend.clear_script();
        test_keys::type_each(session.backend, k);
    }
    // Looks for the text anywhere inside any captured line, not just the newest. A loop that
    // expects a message to be absent must call shown_clear first, or an earlier row's line would
    // count.
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string screen() { return term_text(session.term()); }
};

// A quest table of four for the quest giver, and the hooks it raises, counted.
struct quest_table {
    // Four zeroed quests, indices 0 to 3. The vector is never resized, so the pointer handed to
    // quest_aux stays valid for the life of this object.
    std::vector<quest_type> quests = std::vector<quest_type>(4);
    // These initializers run before the constructor's body, so they catch the old pointer and size
    // before the globals are redirected.
    quest_type* saved_quests = quest_aux;
    s16 saved_max = max_q_idx;
    s16 saved_plots[7];
    quest_table() {
        std::copy(quest_plots, quest_plots + 7, saved_plots);
        quest_aux = quests.data();
        max_q_idx = 4;
    }
    // The body runs before the members are destroyed, so quest_aux points away from the vector by
    // the time its storage is freed.
    ~quest_table() {
        quest_aux = saved_quests;
        max_q_idx = saved_max;
        std::copy(saved_plots, saved_plots + 7, quest_plots);
    }
    // A copy would save the first guard's table as the old one, and its destructor could leave
    // quest_aux pointing at freed storage.
    quest_table(const quest_table&) = delete;
    quest_table& operator=(const quest_table&) = delete;
};

// Hooks and quest init functions are plain function pointers with no context argument, so their
// counts and the refusal switch have to live at namespace scope.
int finished_raised, failed_raised, inits_run;
bool refuse_init = false;
bool count_finish(const char*) {
    finished_raised++;
    return false;
}
bool count_fail(const char*) {
    failed_raised++;
    return false;
}
// Returning true is the refusal: the quest then stays untaken and its init function is not run.
bool maybe_refuse(const char*) {
    return refuse_init;
}
int count_init(int) {
    inits_run++;
    return 0;
}

// The quest is found in two steps: the grid's special picks a plot line, and quest_plots gives the
// quest on that line. With special 2 and quest_plots[2] = 3 the giver reaches quests[3]. A
// completed quest becomes finished, an untaken one taken and a failed one failed-done; a quest
// already taken keeps its status and only draws a reminder.
TEST_F(building_services, the_quest_giver_by_status) {
    quest_table table;
    add_hook(HOOK_QUEST_FINISH, count_finish, "test finish");
    add_hook(HOOK_QUEST_FAIL, count_fail, "test fail");
    add_hook(HOOK_INIT_QUEST, maybe_refuse, "test refuse");
    struct row {
        const char* name;
        s16 plot_special, plot_quest, status;
        // Type 0 has its init function called when the quest is taken. The script-made row uses
        // type 1 and expects no call, although the pointer is set.
        byte type;
        bool refused;
        bool result;
        s16 status_after;
        int finishes, fails, inits;
        const char* shown;
    } rows[] = {
        {"completed", 2, 3, QUEST_STATUS_COMPLETED, 0, false, true, QUEST_STATUS_FINISHED, 1, 0, 0, nullptr},
        {"untaken", 2, 3, QUEST_STATUS_UNTAKEN, 0, false, true, QUEST_STATUS_TAKEN, 0, 0, 1,
         "Quest Information (Danger level: 7)"},
        {"untaken, made by a script", 2, 3, QUEST_STATUS_UNTAKEN, 1, false, true, QUEST_STATUS_TAKEN, 0, 0, 0,
         "Quest Information (Danger level: 7)"},
        {"untaken, refused", 2, 3, QUEST_STATUS_UNTAKEN, 0, true, false, QUEST_STATUS_UNTAKEN, 0, 0, 0,
         nullptr},
        {"failed", 2, 3, QUEST_STATUS_FAILED, 0, false, false, QUEST_STATUS_FAILED_DONE, 0, 1, 0, nullptr},
        {"taken", 2, 3, QUEST_STATUS_TAKEN, 0, false, false, QUEST_STATUS_TAKEN, 0, 0, 0,
         "You have not completed your current quest yet!"},
        {"no quest on the line", 2, 0, QUEST_STATUS_UNTAKEN, 0, false, false, QUEST_STATUS_UNTAKEN, 0, 0, 0,
         "I don't have a quest for you at the moment."},
        {"the main plot's line", 0, 3, QUEST_STATUS_UNTAKEN, 0, false, false, QUEST_STATUS_UNTAKEN, 0, 0, 0,
         "I don't have a quest for you at the moment."},
        // Holds shut a plot line or quest index from the map or savefile read past their tables.
        {"a plot line past the seven", 9, 3, QUEST_STATUS_UNTAKEN, 0, false, false, QUEST_STATUS_UNTAKEN, 0,
         0, 0, "I don't have a quest for you at the moment."},
        {"a negative plot line", -1, 3, QUEST_STATUS_UNTAKEN, 0, false, false, QUEST_STATUS_UNTAKEN, 0, 0, 0,
         "I don't have a quest for you at the moment."},
        {"a quest past the table", 2, 40, QUEST_STATUS_UNTAKEN, 0, false, false, QUEST_STATUS_UNTAKEN, 0, 0,
         0, "I don't have a quest for you at the moment."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        finished_raised = failed_raised = inits_run = 0;
        refuse_init = r.refused;
        quest_type& q = table.quests[3];
        // The previous row may have moved the status on, so the quest is rebuilt from zero before
        // the row's values go in.
        q = quest_type{};
        std::snprintf(q.name, sizeof(q.name), "The Lost Lamp");
        q.level = 7;
        q.status = r.status;
        q.type = r.type;
        q.init = count_init;
        quest_plots[2] = r.plot_quest;
        cave_grid[3][4].special = r.plot_special;
        // The check searches the whole screen, and several rows expect the same text, so a
        // leftover from the row before would hide a missing message.
        Term_clear();
        EXPECT_EQ(quest_giver_action(3, 4), r.result);
        EXPECT_EQ(q.status, r.status_after);
        EXPECT_EQ(finished_raised, r.finishes);
        EXPECT_EQ(failed_raised, r.fails);
        EXPECT_EQ(inits_run, r.inits);
        // A null text means the row makes no claim about the screen; it does not mean the screen
        // must be empty.
        if (r.shown) {
            EXPECT_NE(screen().find(r.shown), std::string::npos) << screen();
        }
    }
    // The hook list is global too; left in place, these functions would go on running for later
    // tests that raise the same events.
    del_hook(HOOK_QUEST_FINISH, count_finish);
    del_hook(HOOK_QUEST_FAIL, count_fail);
    del_hook(HOOK_INIT_QUEST, maybe_refuse);
}

// One visit raises each bonus below lev / 5 by one point; −3 and worse is beyond repair; artifacts
// are left alone; nothing raised is reported as such.
TEST_F(building_services, enchanting_and_repair) {
    // The limit k is lev / 5, so level 4 gives 0 and level 15 gives 3. At k = 0, (-2, -1) rises to
    // (-1, 0): one point each, even though to-hit is still below the limit. At k = 3, (1, 3)
    // becomes (2, 3), because to-dam is already there.
    struct row {
        const char* name;
        int lev;
        bool armour;
        s16 to_h, to_d, to_a;
        s16 name1;
        byte ident;
        bool raised;
        s16 to_h_after, to_d_after, to_a_after;
    } rows[] = {
        {"k 0 raises only what is below 0", 4, false, -2, -1, 0, 0, 0, true, -1, 0, 0},
        {"k 0 leaves a plain weapon", 4, false, 0, 0, 0, 0, 0, false, 0, 0, 0},
        {"(k-2, k) rises to (k-1, k)", 15, false, 1, 3, 0, 0, 0, true, 2, 3, 0},
        {"at +k/+k it is in fine condition", 15, false, 3, 3, 0, 0, 0, false, 3, 3, 0},
        {"-3 to-hit is beyond repair", 15, false, -3, 5, 0, 0, 0, false, -3, 5, 0},
        {"a known artifact is beyond the smith", 15, false, 0, 0, 0, 1, IDENT_KNOWN, false, 0, 0, 0},
        {"an unknown artifact looks fine", 15, false, 0, 0, 0, 1, 0, false, 0, 0, 0},
        {"armour is polished", 15, true, 0, 0, 1, 0, 0, true, 0, 0, 2},
        {"armour at -3 is beyond repair", 15, true, 0, 0, -3, 0, 0, false, 0, 0, -3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Needed for the rows that raise something: the refusal text from an earlier row would
        // still be found and fail them.
        shown_clear();
        player->lev = s16(r.lev);
        const int slot = r.armour ? INVEN_BODY : INVEN_WIELD;
        object_type* o = world_wear(slot, r.armour ? TV_SOFT_ARMOR : TV_SWORD, 1, 100);
        o->to_h = r.to_h, o->to_d = r.to_d, o->to_a = r.to_a;
        o->name1 = r.name1;
        o->ident = r.ident;
        keys(" ");
        EXPECT_EQ(improve_equipment(slot, slot, 0, r.armour), r.raised);
        EXPECT_EQ(o->to_h, r.to_h_after);
        EXPECT_EQ(o->to_d, r.to_d_after);
        EXPECT_EQ(o->to_a, r.to_a_after);
        // The same closing message covers every reason for doing nothing: already fine, beyond
        // repair, or an artifact.
        EXPECT_EQ(said("You don't have anything appropriate."), !r.raised);
        // Empties the slot so that a weapon row leaves nothing worn behind when the armour rows
        // begin.
        player->inventory_real[slot] = object_type{};
    }
}

// The comparison tries each weapon in the weapon slot and puts everything back: the wielded weapon,
// the bonuses it gives, and an object that was already in the overflow slot.
TEST_F(building_services, comparing_weapons_leaves_everything_as_it_was) {
    object_type* wielded = world_wear(INVEN_WIELD, TV_SWORD, 1, 120);
    wielded->to_h = 4, wielded->to_d = 2, wielded->dd = 2, wielded->ds = 5;
    // Copied after the wielded sword's dice are set, so it keeps ds 5 and differs in to-hit,
    // to-dam, weight and dd. Its -2 and 9 are the numbers the screen check looks for below.
    object_type heavy = *wielded;
    heavy.to_h = -2, heavy.to_d = 9, heavy.weight = 300, heavy.dd = 3;
    player->inventory_real[0] = heavy;
    pack_item_count = 1;
    object_type spare = heavy;
    // The count of 2 and the armour bonus of 7 are marks that neither of the other two weapons
    // carries, so an overwritten overflow slot shows at once.
    spare.number = 2;
    spare.to_a = 7;
    player->inventory_real[INVEN_PACK] = spare; // held shut: the backup once wrote over it
    calc_body();
    // Bonuses must be worked out with the sword in hand before the snapshot is taken; otherwise
    // the comparison would be against stale values.
    calc_bonus(true);
    const player_type before = *player;
    struct row {
        const char* name;
        // The first letter picks from the pack; a slash before the second turns to the worn
        // equipment, so "a/a" sets the pack weapon against the wielded one.
        const char* keys;
        bool shown;
    } rows[] = {
        {"the pack weapon against itself", "aa", true},
        {"the pack weapon against the wielded one", "a/a", true},
        {"the first choice cancelled", "{Escape}", false},
        {"the second choice cancelled", "a{Escape}", false},
    };
    // Nothing is set up again between rows, so each row also depends on the one before having
    // restored the slots.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        Term_clear();
        keys(r.keys);
        EXPECT_EQ(compare_weapons(), r.shown);
        const object_type& now = player->inventory_real[INVEN_WIELD];
        EXPECT_EQ(now.to_h, 4);
        EXPECT_EQ(now.to_d, 2);
        EXPECT_EQ(now.weight, 120);
        // These are derived values. Putting the sword back in its slot is not enough; they would
        // keep the tried weapon's figures unless worked out again afterwards.
        EXPECT_EQ(player->to_h, before.to_h);
        EXPECT_EQ(player->dis_to_d, before.dis_to_d);
        EXPECT_EQ(player->num_blow, before.num_blow);
        EXPECT_EQ(player->inventory_real[INVEN_PACK].number, 2);
        EXPECT_EQ(player->inventory_real[INVEN_PACK].to_a, 7);
        // A cancelled choice draws no comparison, but the checks above still apply to it.
        if (r.shown) {
            EXPECT_NE(
                screen().find("(Only highest damage applies per monster. Special damage not cumulative)"),
                std::string::npos);
            EXPECT_NE(screen().find("To Hit: -2   To Damage: 9"), std::string::npos) << screen();
        }
    }
}

// Loans: the amount is cut to the worth and to 100,000, the gold never passes 999,999,999 (and gold
// above it is kept), the time runs as many steps as gold borrowed; paying back is cut to the gold and
// the debt; a partial payment while the time runs sets the time to at least half the debt.
TEST_F(building_services, loans_and_their_caps) {
    struct take_row {
        const char* name;
        s32 au, loan;
        const char* keys;
        // This is the return value, not whether gold changed hands: cancelling the prompt still
        // returns true, with a loan of 0 and a time of 0.
        bool granted;
        s32 loan_after, au_after;
    } takes[] = {
        {"cut to 100,000", 150000, 0, "120000{Return}", true, 100000, 250000},
        {"cut to the worth", 500, 0, "2000{Return}", true, 500, 1000},
        {"cancelled: a loan of nothing", 500, 0, "{Escape}", true, 0, 500},
        {"the gold stops at 999,999,999", 999950000, 0, "100000{Return}", true, 100000, 999999999},
        {"gold above the cap is kept", 1500000000, 0, "100000{Return}", true, 100000, 1500000000},
        {"a worth past 32 bits", INT32_MAX - 10, 0, "100000{Return}", true, 100000, INT32_MAX - 10},
        {"already owing", 500, 20, "", false, 20, 500},
    };
    for (const take_row& r : takes) {
        SCOPED_TRACE(r.name);
        shown_clear();
        player->au = r.au, player->loan = r.loan, player->loan_time = r.loan ? 5 : 0;
        // Worn gear counts towards the worth, so the slot is emptied to make the worth in the 500
        // gold row exactly 500.
        player->inventory_real[INVEN_WIELD] = object_type{};
        // Only this row wears a sword: its value on top of nearly INT32_MAX gold takes the worth
        // past 32 bits. A sum that wrapped would turn negative and cut the loan.
        if (r.au == INT32_MAX - 10) world_wear(INVEN_WIELD, TV_SWORD, 1, 100)->to_d = 30;
        keys(r.keys);
        EXPECT_EQ(building_take_loan(), r.granted);
        EXPECT_EQ(player->loan, r.loan_after);
        EXPECT_EQ(player->au, r.au_after);
        if (r.granted) {
            EXPECT_EQ(player->loan_time, r.loan_after);
        } else {
            EXPECT_TRUE(said("You already have a loan!"));
        }
    }
    struct pay_row {
        const char* name;
        s32 au, loan, loan_time;
        const char* keys;
        s32 au_after, loan_after, time_after;
    } pays[] = {
        {"cut to the gold", 100, 300, 50, "500{Return}", 0, 200, 100},
        {"cut to the debt", 1000, 300, 0, "500{Return}", 700, 0, 0},
        {"a partial payment of a due loan leaves it due", 1000, 300, 0, "100{Return}", 900, 200, 0},
        {"a payment in time keeps the longer time", 1000, 300, 400, "100{Return}", 900, 200, 400},
    };
    for (const pay_row& r : pays) {
        SCOPED_TRACE(r.name);
        player->au = r.au, player->loan = r.loan, player->loan_time = r.loan_time;
        keys(r.keys);
        // With 0 passed, the whole purse may go to the debt, as the first row shows by ending with
        // no gold.
        building_pay_loan(0);
        EXPECT_EQ(player->au, r.au_after);
        EXPECT_EQ(player->loan, r.loan_after);
        EXPECT_EQ(player->loan_time, r.time_after);
    }
}

// The quest entrance takes the quest from the grid; one the table does not hold is no entrance.
TEST_F(building_services, a_quest_entrance_names_a_quest_of_the_table) {
    // Its four entries make quest 2 valid, and put 40 and -1 outside the table.
    quest_table table;
    struct row {
        const char* name;
        int feat;
        s16 special;
        bool enters;
    } rows[] = {
        {"quest 2", FEAT_QUEST_ENTER, 2, true},
        {"a quest past the table", FEAT_QUEST_ENTER, 40, false},
        {"a negative quest", FEAT_QUEST_ENTER, -1, false},
        {"no entrance", FEAT_FLOOR, 2, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        player->py = 3, player->px = 4;
        // The first row enters a quest and sets both fields; without this reset the refused rows
        // would appear to have entered as well.
        player->inside_quest = 0, player->leaving = 0;
        dun_level = 0;
        cave_grid[3][4].feat = s16(r.feat);
        cave_grid[3][4].special = r.special;
        enter_quest();
        EXPECT_EQ(player->inside_quest, r.enters ? r.special : 0);
        EXPECT_EQ(bool(player->leaving), r.enters);
        EXPECT_EQ(dun_level, r.enters ? 1 : 0);
        // The message must appear exactly when entry is refused, whether the feature or the quest
        // number is at fault.
        EXPECT_EQ(said("You see no quest level here."), !r.enters);
    }
    cave_grid[3][4] = cave_type{};
}

// First a table with no fates, then one with a single fate still unknown, so which fate has to be
// learnt is certain.
TEST_F(building_services, fate_reading) {
    for (fate_type& f : fates)
        f = fate_type{};
    building_read_fate();
    EXPECT_TRUE(said("Well, you have no fate, anyway I'll keep your money!"));
    fates[123].kind = 1;
    fates[7].kind = 1;
    // The known fate sits at the lower index, so a reading that stopped at the first fate it met
    // would leave 123 unknown and fail.
    fates[7].know = TRUE;
    building_read_fate();
    EXPECT_TRUE(said("You know a little more of your fate."));
    EXPECT_TRUE(fates[123].know);
    fates[123] = fates[7] = fate_type{};
}

} // namespace
