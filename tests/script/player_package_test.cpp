// The player script package as a module's scripts meet it: its names and constants, the player record
// and its arrays at their bounds, index fields held to their tables, the timed-effect functions, the god
// table growing under scripts, and script flags that last exactly one bonus calculation.
#include <gtest/gtest.h>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/init_tables.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "objects/object_flags.h"
#include "player/bonus_calc.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "support/cave_fixture.h"
#include "support/lua_snippets.h"
#include "support/package_names.h"
#include "support/player_world.h"

namespace {

struct player_package : testing::Test {
    lua_State* L = script_host_state();
    cave_fixture level;

    void SetUp() override {
        player_world_start();
        init_god_table();
        resize_powers(POWER_BUILTIN_COUNT);
    }
    void TearDown() override {
        clear_hook_lists();
        resize_powers(0);
        release_god_table();
        player_world_stop();
    }
    std::string run(const std::string& code) { return run_lua(L, code); }
};

const package_names player_names{
    .file = "player_package_names.txt",
    .records = {{"deity_type", "deity_info[1]"},
                {"player_type", "player"},
                {"player_race", "race_info[1]"},
                {"player_race_mod", "race_mod_info[1]"}},
    .valid = {{'n', "1"}, {'N', "0"}, {'s', "'x'"}, {'o', "player.inventory_real[1]"}},
    // The small world has one class and one subrace.
    .valid_call = {{"switch_class", "0"},
                   {"switch_subclass", "0"},
                   {"switch_subrace", "0,0"},
                   {"get_subrace_title", "0"},
                   {"set_subrace_title", "0,'x'"}},
    .tested_apart = {},
};

// Scripts read where the player stands and may change the record's fields, but never which record
// `player` is: the engine reads it everywhere.
TEST(player_package_record, scripts_read_where_the_player_is_and_keep_its_record) {
    lua_State* L = script_host_state();
    player_type* before = player;
    dun_level = 3;
    player->town_num = 0;
    player->wild_mode = 1;
    run_table(
        L,
        {
            {"return dun_level, player.town_num, player.wild_mode", "3,0,1"},
            {"player.wild_mode = 0; return player.wild_mode", "0"},
            {"player = nil",
             "error: invalid type in variable assignment.\n     value is 'nil'; 'player_type' expected.\n"},
        });
    EXPECT_EQ(player, before);
    EXPECT_EQ(player->wild_mode, 0);
    dun_level = 0;
    player_record_wipe();
}

TEST_F(player_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, player_names);
}

TEST_F(player_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, player_names);
}

TEST_F(player_package, arrays_answer_at_their_bounds) {
    const std::string range = "error: array indexing out of range.";
    player->stat_cur[A_CON] = 17;
    run_table(L, {
                     {"return player_exp[1], player_exp[50]", "10,5000000"},
                     {"return player_exp[0]", range},
                     {"return player_exp[51]", range},
                     {"return player_exp['a']", "error: invalid type in array indexing."},
                     {"return deity_info[6].name", "Yavanna Kementari"},
                     {"return deity_info[7]", range},
                     {"return player.stat_cur[A_CON + 1]", "17"},
                     {"return player.stat_max[7]", range},
                     {"return player.inventory_real[53]", range},
                     {"return player.powers[62], player.powers_mod[62]", "0,0"},
                     {"return player.powers[63]", range},
                     {"return player.powers_mod[63]", range},
                     {"return player.spellbinder[5]", range},
                     {"return player.stat_use[7]", range},
                     {"return player.extra_body_parts[7]", range},
                     {"return race_info[0]", range},
                     {"return race_info[max_rp_idx + 1]", range},
                     {"return race_mod_info[1].oflags1[51]", "0"},
                     {"return race_mod_info[1].oflags1[52]", range},
                 });
    // A record element is the engine's slot itself.
    run("player.inventory_real[INVEN_WIELD + 1].weight = 123");
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].weight, 123);
}

// Number fields keep the low bits of what scripts write; fields that index engine tables refuse a
// value outside them (counted at the write), so no later read of a table strays past its end.
TEST_F(player_package, fields_store_their_width_and_index_fields_stay_inside_their_tables) {
    const std::string refused =
        "error: invalid type in variable assignment.\n     value is 'number'; 'number' expected.\n";
    run_table(L, {
                     {"player.lev = 65537; return player.lev", "1"},
                     {"player.psex = 258; return player.psex", "2"},
                     {"player.psex = 3", refused},
                     {"player.prace = max_rp_idx", refused},
                     {"player.pclass = 1", refused},
                     {"player.pgod = 5; return player.pgod", "5"},
                     {"player.pgod = 6", refused},
                     {"player.body_monster = 3", refused},
                     {"player.chaos_patron = 16", refused},
                     {"player.spellbinder_num = 5", refused},
                     {"player.spellbinder_num = 4; return player.spellbinder_num", "4"},
                     {"player.telepathy = ESP_ALL or -2147483648; return player.telepathy", "-2147483648"},
                 });
    EXPECT_EQ(player->pclass, 0);
    // The god table grows and the bound follows at once.
    run("add_new_gods('Aule')");
    EXPECT_EQ(run("player.pgod = 6; return player.pgod"), "6");
}

TEST_F(player_package, timed_effects_answer_whether_the_change_was_noticed) {
    run_table(L, {
                     {"return set_blind(0)", "0"},
                     {"return set_blind(10)", "1"},
                     {"return player.blind", "10"},
                     {"return set_grace(40)", ""},
                     {"return player.grace", "40"},
                     {"return set_tim_breath(5, 1), player.tim_magic_breath, player.tim_water_breath", "1,5,0"},
                 });
    // A field written directly says nothing and asks for no recalculation.
    player->update = 0;
    run("player.fast = 20");
    EXPECT_EQ(player->fast, 20);
    EXPECT_EQ(player->update, 0U);
}

// A god record a script took before the table grew would point into the block the growth gave back:
// it reaches no god any more, and a fresh look-up finds the moved record.
TEST_F(player_package, the_god_table_grows_without_leaving_scripts_a_freed_record) {
    run_table(L, {
                  {"old = deity_info[1] return add_new_gods('Aule'), deity_info[7].name", "6,Aule"},
                  {"return old.name", "error: invalid 'self'"},
                  {"return deity_info[GOD_ERU + 1].name", "Eru Iluvatar"},
                  {"desc_god(6, 0, string.rep('x', 100)) return deity_info[7].name", "Aule"},
                  {"desc_god(6, 10, 'ignored') desc_god(6, -1, 'ignored')", ""},
                  {"desc_god(7, 0, 'no such god')", fail_f("desc_god", 1, "number", "god")},
              });
    EXPECT_EQ(std::string(deity_info[6].desc[0]), std::string(79, 'x'));
    EXPECT_EQ(max_gods, 7);
}

TEST_F(player_package, race_flag_tests_pick_their_word_and_flag_functions_take_defaults) {
    race_info[0].flags1 = PR1_UNDEAD;
    race_info[0].flags2 = PR2_ASTRAL;
    run_table(L, {
                     {"return test_race_flags(1, PR1_UNDEAD), test_race_flags(2, PR1_UNDEAD)", "1,0"},
                     {"return test_race_flags(0, PR2_ASTRAL), test_race_flags(3, PR2_ASTRAL)", "1,1"},
                     {"return test_race_flags(1, 0)", "0"},
                     {"apply_flags(0, 0, 0, 0, 0, 0, 3)", ""},
                 });
}

// Flags scripts grant during the bonus hook act like a worn object's until the next calculation;
// the same bits set at another time are gone at the next one.
TEST_F(player_package, script_flags_last_one_bonus_calculation) {
    run("grant = 0 function grant_fire() if grant == 1 then player.xtra_f2 = " + std::to_string(TR2_RES_FIRE) +
        " end end");
    add_hook_script(HOOK_CALC_BONUS, "grant_fire", "grant_fire");
    run("player.xtra_f2 = " + std::to_string(TR2_RES_FIRE));
    calc_bonus(true);
    EXPECT_EQ(player->resist_fire, 0);
    run("grant = 1");
    calc_bonus(true);
    EXPECT_EQ(player->resist_fire, 1);
    run("grant = 0");
    calc_bonus(true);
    EXPECT_EQ(player->resist_fire, 0);
}

} // namespace
