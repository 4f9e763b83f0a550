// The spells package as a module's scripts meet it: its names and constants, the effects reaching the
// engine on a small level, the prompts' results in their order, the spell and school records, and the
// directions, grids, monsters, stats and rows refused before they reach the engine's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "interface/targeting.h"
#include "magic/detection.h"
#include "magic/effect_types.h"
#include "magic/magic_power.h"
#include "magic/projection.h"
#include "magic/spell_tables.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "script/binding.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/lua_snippets.h"
#include "support/package_names.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// The player in a lit room with a cave rat at entry 1, three schools and three spells.
struct spells_package : testing::Test {
    // The state belongs to the script host and is not closed here, so a Lua global or hook that a
    // test leaves behind can outlive that test.
    lua_State* L = script_host_state();
    // Rows and columns count from zero at the top left: the player stands at row 2, column 2, and
    // the floor covers rows 1 to 4 and columns 1 to 8. The positions expected in the tests depend
    // on this picture.
    spell_level level{{
        "##########",
        "#........#",
        "#.@......#",
        "#........#",
        "#........#",
        "##########",
    }};
    s16 rat = 0;
    // These vectors are the storage behind spell_info and school_info while a test runs, so they
    // must not be resized once SetUp has taken their data pointers.
    std::vector<spell_type> spells = std::vector<spell_type>(3);
    std::vector<school_type> schools = std::vector<school_type>(3);
    // The saved values are read when the fixture is constructed, before SetUp replaces the
    // globals, so that TearDown can put the engine's own tables back.
    spell_type* saved_spells = spell_info;
    school_type* saved_schools = school_info;
    s16 saved_spell_count = max_spells, saved_school_count = max_schools;

    void SetUp() override {
        shown_start();
        // A fixed seed repeats the same rolls on each run, which matters to the tests that count
        // successes or check where a teleport ended.
        rand_seed_state(7);
        delay_factor = 0;
        target_who = 0;
        // The tests work from these 100 points: take_hit(5) is expected to leave 95.
        player->mhp = player->chp = 100;
        rat = level.monster(monster_fixture::race("Cave rat"), 2, 7);
        // Scripts count the monster array from 1, so the engine's entry 1 is m_list[2] in Lua. The
        // script texts write that index out and would touch another monster if the rat landed
        // elsewhere.
        ASSERT_EQ(rat, 1);
        // The counts must match the vectors' three entries. Rows 0 to 2 are then valid and row 3
        // is the first one refused.
        spell_info = spells.data(), max_spells = 3;
        school_info = schools.data(), max_schools = 3;
        // Both records are kept in Lua globals because the script texts and spells_names refer to
        // them by name. The object is ended again in TearDown.
        run("scratch_o = new_object()");
        run("powers = new_magic_power(3)");
    }
    void TearDown() override {
        run("end_object(scratch_o) scratch_o = nil");
        // Names given by scripts are copies held by these records, so they are released while the
        // vectors still exist.
        for (spell_type& s : spells)
            string_release(s.name);
        for (school_type& s : schools)
            string_release(s.name);
        // The globals must leave the vectors before the fixture is destroyed, or they would point
        // into freed storage.
        spell_info = saved_spells, max_spells = saved_spell_count;
        school_info = saved_schools, max_schools = saved_school_count;
        target_who = 0;
        project_time = 0;
        shown_stop();
    }
    std::string run(const std::string& code) { return run_lua(L, code); }
};

// The texts here are Lua expressions run against the fixture. They rely on row 0 of both tables
// and on the globals scratch_o and powers, so they work only after SetUp.
const package_names spells_names{
    .file = "spells_package_names.txt",
    .records = {{"spell_type", "spell(0)"}, {"school_type", "school(0)"}, {"magic_power", "powers"}},
    .valid = {{'n', "1"}, {'N', "0"}, {'s', "'x'"}, {'o', "scratch_o"}, {'f', "nil"}, {'p', "powers"}},
    .valid_call = {},
    // magic_power_sucess takes a number for its optional name: it is tested on its own.
    .tested_apart = {"self_knowledge", "tgt_pt", "get_aim_dir", "get_rep_dir", "magic_power_sucess"},
};

} // namespace

TEST_F(spells_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, spells_names);
    // The last row expects nil for two names that the package does not define, so a gap in the
    // numbered effect types stays a gap.
    run_table(L, {
                     {"return DEFAULT_RADIUS, GF_ELEC, GF_CHARM_UNMOVING, MAX_GF", "25,1,110,111"},
                     {"return PROJECT_JUMP, PROJECT_STAY, EFF_WAVE, EFF_DIR9", "1,65536,1,1024"},
                     {"return GF_8, PROJECT_NONE", "nil,nil"},
                 });
}

TEST_F(spells_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, spells_names);
}

// Regression: directions, grids, monsters, stats and features from scripts indexed the engine's tables
// unchecked (the direction tables, the map, the monster list, the stat arrays, the feature table).
TEST_F(spells_package, indexes_outside_the_engine_tables_are_the_functions_own_errors) {
    run_table(L,
              {
                  {"return fire_bolt(GF_FIRE, 0, 10)", fail_f("fire_bolt", 2, "number", "direction")},
                  {"return fire_bolt(GF_FIRE, 10, 10)", fail_f("fire_bolt", 2, "number", "direction")},
                  {"return fire_bolt_or_beam(10, GF_FIRE, -1, 10)",
                   fail_f("fire_bolt_or_beam", 3, "number", "direction")},
                  {"return teleport_player_directed(10, 11)",
                   fail_f("teleport_player_directed", 2, "number", "direction")},
                  {"return fetch(12, 100, 1)", fail_f("fetch", 1, "number", "direction")},
                  {"return teleport_player_to(6, 1)",
                   fail_f("teleport_player_to", 1, "number", "row inside the level")},
                  {"return wall_stone(1, 10)", fail_f("wall_stone", 2, "number", "column inside the level")},
                  {"return earthquake(-1, 1, 3)", fail_f("earthquake", 1, "number", "row inside the level")},
                  {"return project(0, 1, 2, 40, 10, GF_FIRE, PROJECT_KILL)",
                   fail_f("project", 4, "number", "column inside the level")},
                  {"return teleport_away(2, 10)", fail_f("teleport_away", 1, "number", "live monster")},
                  {"return teleport_monster_to(0, 1, 1)",
                   fail_f("teleport_monster_to", 1, "number", "live monster")},
                  {"return do_inc_stat(6)", fail_f("do_inc_stat", 1, "number", "stat")},
                  {"return do_dec_stat(-1, 0)", fail_f("do_dec_stat", 1, "number", "stat")},
                  {"return grow_things(9999, 2)", fail_f("grow_things", 1, "number", "feature")},
                  {"return spell(3)", fail_f("spell", 1, "number", "spell table row")},
                  {"return school(-1)", fail_f("school", 1, "number", "school table row")},
                  {"return new_spell(3, 'x')", fail_f("new_spell", 1, "number", "spell table row")},
                  {"return new_school(70000, 'x', 1)", fail_f("new_school", 1, "number", "school table row")},
              });
}

TEST_F(spells_package, effects_reach_the_engine) {
    // Starting at 40 leaves room below the maximum of 100, so healing 15 gives exactly 55 with
    // nothing cut off.
    player->chp = 40;
    // For wall_stone the grid named must remain floor while its neighbour at column 6 changes: the
    // stone goes around the place, not on it.
    run_table(L,
              {
                  {"return hp_player(15)", "1"},
                  {"teleport_player_to(4, 8) return player.py, player.px", "4,8"},
                  {"teleport_monster_to(1, 1, 1) return m_list[2].fy, m_list[2].fx", "1,1"},
                  {"wall_stone(3, 5) return cave(3, 5).feat == FEAT_FLOOR, cave(3, 6).feat ~= FEAT_FLOOR",
                   "true,true"},
                  {"project_time = 7 hack_no_detect_message = 1 return project_time, hack_no_detect_message",
                   "7,1"},
              });
    EXPECT_EQ(player->chp, 55);
    // TearDown resets project_time but not this flag, so without this line it would stay set for
    // later tests.
    hack_no_detect_message = 0;
    project_time = 0;
}

// One call of each group with right arguments, its effect seen on the level, the player or the monster.
TEST_F(spells_package, a_call_of_each_group_reaches_its_engine_operation) {
    // The check is a std::function because some of the lambdas capture the monster and others
    // capture nothing.
    struct row {
        const char* code;
        std::function<bool()> seen;
    };
    // A reference, so the checks read the monster as it stands after the script has run, not a
    // copy from before.
    monster_type& m = m_list[rat];
    // The rows share one level and run in order. teleport_player comes last because warding_glyph
    // is checked at row 2, column 2, where the player must still stand. The rat's 500 points let
    // it lose some to the dispel and live on for the detection.
    const row rows[] = {
        {"take_hit(5, 'a test')", [] { return player->chp == 95; }},
        {"player.csane = 2 player.msane = 20 heal_insanity(5)", [] { return player->csane == 7; }},
        {"player.stat_cur[1] = 8 player.stat_max[1] = 12 do_res_stat(A_STR, 1)",
         [] { return player->stat_cur[A_STR] == 12; }},
        {"m_list[2].csleep = 50 aggravate_monsters(0)", [&] { return m.csleep == 0; }},
        {"m_list[2].hp = 500 m_list[2].maxhp = 500 dispel_monsters(20)", [&] { return m.hp < 500; }},
        {"return detect_monsters_normal(DEFAULT_RADIUS)", [] { return true; }},
        {"warding_glyph()", [] { return cave_grid[2][2].feat == FEAT_GLYPH; }},
        {"wiz_lite()", [] { return (cave_grid[4][8].info & CAVE_MARK) != 0; }},
        {"teleport_player(4)", [] { return player->py != 2 || player->px != 2; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        const std::string out = run(r.code);
        // A script error comes back as text in the result, so it has to be looked for here; the
        // row for detect_monsters_normal has no other real check.
        EXPECT_EQ(out.find("error"), std::string::npos) << out;
        EXPECT_TRUE(r.seen());
    }
    // The three results differ on purpose: the detections report 1 and remove_curse reports 0, so
    // each value is seen to reach the script.
    EXPECT_EQ(run("return detect_monsters_normal(DEFAULT_RADIUS), remove_curse(), detect_traps(3)"), "1,0,1");
}

TEST_F(spells_package, balls_beams_and_bolts_project_their_shapes) {
    // The recorder keeps the projections in the order they are made: the ball is call 0, the beam
    // call 1 and the bolt or beam call 2.
    projection_recorder recorder(projection_seam::spells);
    run("fire_ball(GF_COLD, 6, 30, 2) fire_beam(GF_ELEC, 2, 12) fire_bolt_or_beam(100, GF_ACID, 4, 9)");
    // An assertion rather than an expectation, because the lines below index the calls and would
    // read past the end if one were missing.
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].rad, 2);
    EXPECT_EQ(recorder.calls[0].typ, GF_COLD);
    EXPECT_TRUE(recorder.calls[1].flg & PROJECT_BEAM);
    EXPECT_EQ(recorder.calls[1].typ, GF_ELEC);
    EXPECT_TRUE(recorder.calls[2].flg & PROJECT_BEAM) << "a beam chance of 100 always beams";
    EXPECT_EQ(recorder.calls[2].dam, 9);
}

TEST_F(spells_package, teleport_away_tells_where_the_monster_went) {
    EXPECT_EQ(run("teleport_away(1, 10) return last_teleportation_y == m_list[2].fy, "
                  "last_teleportation_x == m_list[2].fx"),
              "true,true");
    // Row and column are packed into one number, so the rat's start is 207 and a change in either
    // makes the result differ. This works because the level has fewer than 100 columns.
    EXPECT_NE(last_teleportation_y * 100 + last_teleportation_x, 2 * 100 + 7);
}

TEST_F(spells_package, aimed_spells_project_what_the_script_asked) {
    projection_recorder recorder(projection_seam::spells);
    run("fire_bolt(GF_FIRE, 6, 23)");
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].typ, GF_FIRE);
    EXPECT_EQ(recorder.calls[0].dam, 23);
    // Direction 6 points right: the target keeps the player's row 2 and its column must be greater
    // than 2.
    EXPECT_EQ(recorder.calls[0].y, 2);
    EXPECT_GT(recorder.calls[0].x, 2);
}

TEST_F(spells_package, an_unnamed_effect_type_reaches_the_engine_unchanged) {
    // The hook function notes the type of each projection it is told of and returns FALSE. Its
    // notes sit in a Lua table, so the test reads what the engine passed on and not what the
    // script sent.
    run("seen_types = {} "
        "function record_type(kind, who, typ) seen_types[#seen_types + 1] = typ return FALSE end "
        "add_hook_script(HOOK_GF_EXEC, 'record_type', 'record_type')");
    // Type 8 is the one for which the package has no GF_8 constant, yet the number must arrive as
    // 8.
    EXPECT_EQ(run("project(0, 0, 2, 4, 5, 8, PROJECT_GRID) return seen_types[1]"), "8");
    // The hook is taken out again because it is registered with the engine and would go on
    // recording in later tests.
    run("del_hook_script(HOOK_GF_EXEC, 'record_type')");
}

// Regression: a made-up monster as the source named m_list[who] unchecked.
TEST_F(spells_package, a_projection_from_no_monster_does_nothing) {
    // The fixture places its one monster at entry 1, so neither 5 nor 99999 names a live source.
    // Both calls must return 0 instead of reading a record.
    EXPECT_EQ(run("return project(5, 0, 2, 4, 5, GF_FIRE, PROJECT_KILL)"), "0");
    EXPECT_EQ(run("return project(99999, 0, 2, 4, 5, GF_FIRE, PROJECT_KILL)"), "0");
}

TEST_F(spells_package, get_pos_player_gives_only_the_row_and_the_column) {
    // select('#') counts the results themselves, so an extra value would show even if it were nil.
    EXPECT_EQ(run("return select('#', get_pos_player(3))"), "2");
    EXPECT_EQ(run("local y, x = get_pos_player(3) return cave(y, x).feat == FEAT_FLOOR"), "true");
}

TEST_F(spells_package, spell_and_school_records_count_from_zero) {
    // The rows build on each other: later ones read records that earlier ones filled. Setting
    // skill_level to 1 while level still reads 0 shows that the two are separate fields, and
    // spell_info itself is not visible to scripts.
    run_table(
        L, {
               {"return new_school(0, 'Fire', 5), new_school(2, 'Water', 6)", "0,2"},
               {"return school(0).name, school(0).skill, school(2).name", "Fire,5,Water"},
               {"return new_spell(0, 'Spark')", "0"},
               {"spell(0).skill_level = 1 spell(0).mana = 3 spell(0).fail = 20 return spell(0).level", "0"},
               {"return spell(0).name, spell_info ~= nil", "Spark,false"},
               {"return lua_get_level(0, 1000, 50, 1, 0)", "10"},
               {"return lua_spell_device_chance(20, 30, 0) >= 0", "true"},
           });
    EXPECT_EQ(spell_info[0].mana, 3);
    EXPECT_EQ(school_info[2].skill, 6);
}

// Regression: a name a script assigned pointed into the interpreter's string, read after it was
// collected; the replaced name was never freed.
TEST_F(spells_package, an_assigned_name_is_the_engines_own_copy) {
    // Joining two pieces at run time makes a string that is no constant of the script, so the
    // collector is free to take it. Reading the name afterwards proves that the engine does not
    // lean on Lua's memory.
    run("new_spell(1, 'Spark') spell(1).name = 'Ember' .. 'light' collectgarbage() collectgarbage()");
    EXPECT_STREQ(spell_info[1].name, "Emberlight");
    run("school(1).name = 'Ash' .. 'en' collectgarbage()");
    EXPECT_STREQ(school_info[1].name, "Ashen");
}

struct spells_prompts : spells_package {
    headless_session session;
    void SetUp() override {
        spells_package::SetUp();
        // A prompt that wants more keys than the test typed is made to fail.
        session.backend.set_script_end(headless_script_end::fail);
        command_dir = 0;
    }
    // The steps undo SetUp in reverse: the prompt state is cleared first, and the base fixture
    // goes last.
    void TearDown() override {
        input_state_reset();
        command_dir = 0;
        use_old_target = FALSE;
        spells_package::TearDown();
    }
    // Keys are queued ahead of the script call, because the prompt reads them while run is still
    // busy.
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
};

TEST_F(spells_prompts, direction_prompts_give_the_truth_value_then_the_direction) {
    keys("6");
    EXPECT_EQ(run("return get_aim_dir()"), "1,6");
    // Cleared between prompts so that each answer comes from the key typed for it and not from an
    // earlier direction.
    command_dir = 0;
    keys("{Escape}");
    EXPECT_EQ(run("return get_aim_dir()"), "0,0");
    command_dir = 0;
    keys("2");
    EXPECT_EQ(run("return get_rep_dir()"), "1,2");
}

TEST_F(spells_prompts, tgt_pt_gives_the_column_before_the_row) {
    keys("{Space}");
    EXPECT_EQ(run("return tgt_pt()"), "1,2,2");
    // Moving right once changes only the column, from 2 to 3. The result 1,3,2 therefore shows
    // which value is which, where 1,2,2 could not.
    keys("6{Space}");
    EXPECT_EQ(run("return tgt_pt()"), "1,3,2");
}

TEST_F(spells_prompts, self_knowledge_without_a_file_shows_the_list_on_screen) {
    // A missing argument and an explicit nil must both mean that no file was given.
    for (const char* call : {"self_knowledge()", "self_knowledge(nil)"}) {
        SCOPED_TRACE(call);
        // Each call shows the list once, and this key dismisses it.
        keys("{Escape}");
        EXPECT_EQ(run(call), "");
        EXPECT_EQ(run("return self_knowledge(1)"), fail_f("self_knowledge", 1, "number", "FILE"));
    }
}

namespace {

// The built-in powers, with the player's bytes beside them; the powers a test adds give back their texts.
struct spells_powers : spells_package {
    void SetUp() override {
        spells_package::SetUp();
        // Shrinking to nothing first discards what an earlier test left in the table and in the
        // player's bytes.
        resize_powers(0);
        resize_powers(POWER_BUILTIN_COUNT);
        // The copy takes the text pointers along with the numbers, so these entries share their
        // texts with builtin_powers. That is why TearDown does not release them.
        std::memcpy(static_cast<void*>(power_table), builtin_powers, sizeof(builtin_powers));
    }
    void TearDown() override {
        // The loop starts after the built-in entries and must run before the table shrinks, since
        // the pointers to the added texts are gone afterwards.
        for (int i = POWER_BUILTIN_COUNT; i < power_max; i++) {
            power_type& p = power_table[i];
            for (const char* text : {p.name, p.desc, p.gain_text, p.lose_text})
                string_release(text);
        }
        resize_powers(POWER_BUILTIN_COUNT);
        spells_package::TearDown();
    }
};

} // namespace

TEST_F(spells_powers, add_new_power_grows_the_table_and_the_players_bytes) {
    // Entries 5 and 61 mark the middle and the last of the 62 built-in powers, so a resize that
    // lost either would be noticed.
    player->powers[5] = 1;
    player->powers[61] = 1;
    // The new power takes the old count as its index: 62 entries use 0 to 61, so the result is 62
    // and the count becomes 63.
    EXPECT_EQ(run("return add_new_power('Spark', 'Lights a spark.', 'You feel a spark.', 'The spark fades.', "
                  "10, 5, A_INT, 30), power_max"),
              "62,63");
    ASSERT_EQ(power_max, 63);
    const power_type& p = power_table[62];
    EXPECT_STREQ(p.name, "Spark");
    EXPECT_STREQ(p.lose_text, "The spark fades.");
    EXPECT_EQ(p.level, 10);
    EXPECT_EQ(p.stat, A_INT);
    EXPECT_EQ(p.diff, 30);
    EXPECT_STREQ(power_table[0].name, builtin_powers[0].name);
    EXPECT_EQ(player->powers[5], 1) << "the first entries are unchanged";
    EXPECT_EQ(player->powers[61], 1);
    EXPECT_EQ(player->powers[62], 0);
    // Scripts count from 1, so powers[63] is the engine's byte 62 and powers[64] is the first one
    // outside.
    EXPECT_EQ(run("return player.powers[63]"), "0");
    EXPECT_EQ(run("return player.powers[64]"), "error: array indexing out of range.");
}

// Regression: a power's stat byte indexed the player's stats unchecked when the power was used, and a
// script could set the count the engine sizes the table by.
TEST_F(spells_powers, a_new_powers_stat_and_the_count_are_held_to_the_table) {
    // Stats run from 0 to 5, so 6 is the first refused. The final row confirms that neither
    // attempt changed the count.
    run_table(L, {
                     {"return add_new_power('a', 'b', 'c', 'd', 1, 1, 6, 1)",
                      fail_f("add_new_power", 7, "number", "stat")},
                     {"power_max = 100", "error: value of const variable cannot be changed"},
                     {"return power_max", "62"},
                 });
}

namespace {

// A list of three powers from level 1, 5 and 50, an Intelligence whose index gives a stat bonus of 3
// and a least chance of 5, and the prompts' headless screen.
struct spells_power_lists : spells_prompts {
    s16 saved_ind = 0;
    void SetUp() override {
        spells_prompts::SetUp();
        saved_ind = player->stat_ind[A_INT];
        player->stat_ind[A_INT] = 17;
        // Level 30 enters the chance sums below: a power from level 10 gets 3 * (30 - 10) = 60 off
        // its failure.
        player->lev = 30;
        player->csp = player->msp = 50;
        player->stun = 0;
        // ipairs counts from 1 and get_magic_power from 0, hence i - 1.
        run("for i, row in ipairs({{1, 2, 20, 'Spark'}, {5, 4, 30, 'Flare'}, {50, 9, 40, 'Nova'}}) do "
            "local p = get_magic_power(powers, i - 1) "
            "p.min_lev, p.mana_cost, p.fail, p.name = row[1], row[2], row[3], row[4] p.desc = row[4] .. '!' end");
    }
    void TearDown() override {
        player->stat_ind[A_INT] = saved_ind;
        player->stun = 0;
        spells_prompts::TearDown();
    }
};

} // namespace

TEST_F(spells_power_lists, records_count_from_the_one_given_and_stay_inside_their_list) {
    // An index is taken relative to the record given. From entry 1, index 1 is entry 2, Nova; from
    // entry 2, index 1 would be entry 3 of a list of three, so it is refused.
    run_table(L, {
                     {"return get_magic_power(powers, 0) == powers, get_magic_power(powers, 2).name", "true,Nova"},
                     {"return get_magic_power(get_magic_power(powers, 1), 1).name", "Nova"},
                     {"return get_magic_power(powers, 3)",
                      fail_f("get_magic_power", 2, "number", "index inside the list")},
                     {"return get_magic_power(get_magic_power(powers, 2), 1)",
                      fail_f("get_magic_power", 2, "number", "index inside the list")},
                     {"return get_magic_power(powers, -1)",
                      fail_f("get_magic_power", 2, "number", "index inside the list")},
                     {"return new_magic_power(0)", fail_f("new_magic_power", 1, "number", "power count")},
                     {"return new_magic_power(-5)", fail_f("new_magic_power", 1, "number", "power count")},
                     {"return select_magic_power(0, powers, 4, 'info', 10, A_INT)",
                      fail_f("select_magic_power", 3, "number", "count inside the list")},
                     {"return select_magic_power(0, powers, 3, 'info', 10, 6)",
                      fail_f("select_magic_power", 6, "number", "stat")},
                     {"return magic_power_sucess(powers, -1)", fail_f("magic_power_sucess", 2, "number", "stat")},
                     {"return magic_power_sucess(nil, A_INT)",
                      fail_f("magic_power_sucess", 1, "nil", "magic_power of a list")},
                 });
}

// Regression: a name a script gave a power pointed into the interpreter's string, read after it was
// collected.
TEST_F(spells_power_lists, names_and_descriptions_are_the_engines_own_copies) {
    run("local p = get_magic_power(powers, 1) p.name = 'Fl' .. 'ame' p.desc = 'Bu' .. 'rns' collectgarbage()");
    // The comma expression pushes the Lua global and then yields -1, its place on the stack. The
    // pop below balances that push.
    const auto* p = static_cast<const magic_power*>(
        bind_to_record(L, (lua_getglobal(L, "powers"), -1), bind_type_of<magic_power>()));
    lua_pop(L, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p[1].name, "Flame");
    EXPECT_STREQ(p[1].desc, "Burns");
}

TEST_F(spells_power_lists, select_magic_power_gives_the_truth_value_and_the_choice) {
    // The info function collects garbage in the middle of the prompt, so a function name or text
    // held only by Lua's memory would be lost while the list is drawn.
    run("asked = '' function power_info(i) collectgarbage() asked = asked .. i return ' x' .. i end");
    // The star opens the list and b takes the second power, which the script receives as index 1.
    keys("*b");
    EXPECT_EQ(run("return select_magic_power(0, powers, 3, 'power_' .. 'info', 10, A_INT)"), "1,1");
    EXPECT_EQ(run("return asked"), "01") << "the list shows the powers up to the level, each with its info";
    keys("{Escape}");
    EXPECT_EQ(run("return select_magic_power(2, powers, 3, 'power_info', 10, A_INT)"), "0,-1");
    // The Escape is needed because c is not accepted and the prompt keeps waiting.
    keys("c{Escape}");
    EXPECT_EQ(run("return select_magic_power(0, powers, 3, 'no_such_function', 10, A_INT)"), "0,-1")
        << "Nova's level is above 10: c is not offered";
}

TEST_F(spells_power_lists, the_chance_of_a_power_from_level_stat_mana_and_stun) {
    struct row {
        int fail, min_lev, csp, stun, chance;
    } rows[] = {
        {20, 10, 50, 0, 5},   // 20 - 60 - 6, raised to the least chance
        {20, 10, 0, 0, 5},    // 4 mana missing: -26, raised to 5
        {20, 10, 0, 60, 30},  // and stunned past 50
        {20, 10, 50, 10, 20}, // a light stun
        {200, 10, 50, 0, 95}, // never above 95
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.chance);
        // Each row's power costs 4 mana, so a player with none is short by all 4, which adds 20 to
        // the failure chance.
        const magic_power p{.min_lev = r.min_lev, .mana_cost = 4, .fail = r.fail, .name = "p", .desc = "p"};
        player->csp = static_cast<s16>(r.csp);
        player->stun = static_cast<s16>(r.stun);
        // The stun is added after the chance is raised to 5: 5 + 15 = 20 when light, 5 + 25 = 30
        // when heavy. The last row gives 200 - 60 - 6 = 134, which is cut to 95.
        EXPECT_EQ(magic_power_chance(&p, player->lev, A_INT), r.chance);
    }
}

TEST_F(spells_power_lists, a_failed_roll_tells_the_player_and_runs_the_failure_function) {
    // A failure value of 200 is far enough above the cap that the chance is 95 whatever the
    // bonuses take off.
    run("get_magic_power(powers, 2).fail = 200 failed_with = nil "
        "function on_failure(chance) failed_with = chance end");
    int successes = 0;
    for (int i = 0; i < 200; i++)
        successes += run("return magic_power_sucess(get_magic_power(powers, 2), A_INT)") == "1";
    EXPECT_GT(successes, 0) << "a chance of 95 leaves one roll in twenty";
    // About 10 successes are expected in 200 rolls, so 30 leaves wide room for luck while still
    // catching a chance that is ignored.
    EXPECT_LT(successes, 30);
    EXPECT_EQ(run("return failed_with"), "nil") << "no failure function, only the message";
    // Earlier failures have already shown the same message, so the list is emptied to make the
    // first entry come from the calls below.
    shown_clear();
    // One roll may succeed and leave the function uncalled, so up to 20 are tried; the loop stops
    // once failed_with holds a value.
    for (int i = 0; i < 20 && run("return failed_with") == "nil"; i++)
        run("magic_power_sucess(get_magic_power(powers, 2), A_INT, 'on_failure')");
    EXPECT_EQ(run("return failed_with"), "95");
    EXPECT_EQ(shown().front(), "You failed to concentrate hard enough!");
    // No function is called 7, so this also shows that a failure function that does not exist
    // raises no script error.
    EXPECT_EQ(run("return magic_power_sucess(powers, A_INT, 7)").find("error"), std::string::npos)
        << "a number names the failure function by its digits";
}
