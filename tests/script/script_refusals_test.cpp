// What a script's call is refused with rather than reaching the engine with what it cannot take: a nil
// text, a call before any level or data exists, a place outside the level, a count past any use.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "foundation/script_host.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/lua_snippets.h"

namespace {

struct script_refusals : testing::Test {
    lua_State* L = script_host_state();
    headless_session session;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override { input_state_reset(); }
};

std::string no_level(const char* fn) {
    return std::string("error: no level in function '") + fn + "'";
}

// As a module's first script finds the engine: no map, no features, no monster races, and the skill and
// race counts set (a table's count is read before the table) with no tables behind them.
struct before_data : script_refusals {
    cave_type** saved_grid = cave_grid;
    s16 saved_hgt = cur_hgt, saved_wid = cur_wid;
    feature_type* saved_f_info = f_info;
    u16 saved_max_f = max_f_idx;
    monster_race* saved_r_info = r_info;
    u16 saved_max_r = max_r_idx;
    skill_type* saved_s_info = s_info;
    u16 saved_max_s = max_s_idx;
    player_race* saved_race_info = race_info;
    u16 saved_max_rp = max_rp_idx;

    void SetUp() override {
        script_refusals::SetUp();
        cave_grid = nullptr, cur_hgt = cur_wid = 0;
        f_info = nullptr, max_f_idx = 0;
        r_info = nullptr, max_r_idx = 0;
        s_info = nullptr, max_s_idx = 4;
        race_info = nullptr, max_rp_idx = 2;
    }
    void TearDown() override {
        cave_grid = saved_grid, cur_hgt = saved_hgt, cur_wid = saved_wid;
        f_info = saved_f_info, max_f_idx = saved_max_f;
        r_info = saved_r_info, max_r_idx = saved_max_r;
        s_info = saved_s_info, max_s_idx = saved_max_s;
        race_info = saved_race_info, max_rp_idx = saved_max_rp;
        script_refusals::TearDown();
    }
};

} // namespace

// Nil passes the text test: each of these handed the engine a null text it read (a null pointer read,
// or a null to strcmp, fopen or the interpreter's global look-up).
TEST_F(script_refusals, a_nil_text_an_operation_reads_is_the_functions_error) {
    run_table(
        L, {
               {"return find_ability(nil)", fail_f("find_ability", 1, "nil", "string")},
               {"return find_skill(nil)", fail_f("find_skill", 1, "nil", "string")},
               {"return get_command(nil, 1, 'x')", fail_f("get_command", 1, "nil", "string")},
               {"return file_exist(nil)", fail_f("file_exist", 1, "nil", "string")},
               {"return module_reset_dir(nil, 'x')", fail_f("module_reset_dir", 1, "nil", "string")},
               {"return module_reset_dir('x', nil)", fail_f("module_reset_dir", 2, "nil", "string")},
               {"return exec_lua(nil)", fail_f("exec_lua", 1, "nil", "string")},
               {"return string_exec_lua(nil)", fail_f("string_exec_lua", 1, "nil", "string")},
               {"return vyre_dofile(nil)", fail_f("vyre_dofile", 1, "nil", "string")},
               {"return vyre_dofile_anywhere(nil, 'x')", fail_f("vyre_dofile_anywhere", 1, "nil", "string")},
               {"return vyre_dofile_anywhere('x', nil)", fail_f("vyre_dofile_anywhere", 2, "nil", "string")},
               {"return display_message(1, 1, 1, 1, nil)", fail_f("display_message", 5, "nil", "string")},
               {"return get_school_spell(nil, 'f', 0)", fail_f("get_school_spell", 1, "nil", "string")},
               {"return get_school_spell('cast', nil, 0)", fail_f("get_school_spell", 2, "nil", "string")},
               // A text still passes, a number as its decimal text.
               {"return file_exist('')", "0"},
               {"return string_exec_lua('return \"x\" .. 1')", "x1"},
               {"return exec_lua(12)", "0"},
           });
}

// Each of these read the map or the race table through a null pointer when called before any level
// or data existed, as a module's first script calls them.
TEST_F(before_data, operations_on_the_level_are_refused_before_there_is_one) {
    run_table(L, {
                     {"return explosive_rune()", no_level("explosive_rune")},
                     {"return warding_glyph()", no_level("warding_glyph")},
                     {"return grow_grass(1)", no_level("grow_grass")},
                     {"return grow_trees(1)", no_level("grow_trees")},
                     {"return fetch(2, 10, 0)", no_level("fetch")},
                     {"return stair_creation()", no_level("stair_creation")},
                     {"return no_lite()", no_level("no_lite")},
                     {"return load_map(1, 'D:#')", no_level("load_map")},
                     // The argument tests still come with the level's own.
                     {"return grow_grass('x')", no_level("grow_grass")},
                     {"return monster_desc(monster_forge, 0)",
                      fail_f("monster_desc", 1, "monster_type", "monster_type of a known race")},
                     {"return get_skill_name(1)", fail_f("get_skill_name", 1, "number", "skill")},
                     {"return get_skill(1)", fail_f("get_skill", 1, "number", "skill")},
                     {"return get_player_race_name(1, 0)", ""},
                 });
}

// A row of -1 stopped the game on the map's assert; a point far off the level made los step and
// overflow its sums.
TEST_F(script_refusals, grid_functions_refuse_a_place_outside_the_level) {
    cave_fixture level;
    run_table(L, {
                     {"return cave_set_feat(-1, 1, 1)",
                      fail_f("cave_set_feat", 1, "number", "row inside the level")},
                     {"return cave_set_feat(MAX_HGT, 1, 1)",
                      fail_f("cave_set_feat", 1, "number", "row inside the level")},
                     {"return cave_set_feat(1, -2147483648, 1)",
                      fail_f("cave_set_feat", 2, "number", "column inside the level")},
                     {"return los(-2147483648, 1, 1, 1)", fail_f("los", 1, "number", "row inside the level")},
                     {"return los(1, 1, 1, 100000)", fail_f("los", 4, "number", "column inside the level")},
                     {"return los(1, 1, 2, 2)", "1"},
                 });
    EXPECT_EQ(run_lua(L, "cave_set_feat(3, 4, 2) return cave(3, 4).feat"), "2");
}

// create_list(2^31 - 1) took 16 GB; a meteor shower of 2^31 meteors ran for hours; a list box of 2^31
// rows and columns overflowed its sums, and drew every cell of it.
TEST_F(script_refusals, counts_past_any_use_are_refused_and_boxes_drawn_only_on_the_terminal) {
    run_table(L, {
                     {"return create_list(2147483647)", fail_f("create_list", 1, "number", "list size")},
                     {"return create_list(65537)", fail_f("create_list", 1, "number", "list size")},
                     {"local l = create_list(65536) delete_list(l, 65536) return 1", "1"},
                     {"return project_meteor(2147483647, 1, 1, 0)",
                      fail_f("project_meteor", 1, "number", "meteor shower radius")},
                     {"local l = create_list(1) add_to_list(l, 0, 'x') "
                      "display_list(2147483647, 2147483647, 2147483647, 2147483647, 't', l, 1, 0, 0, 1) "
                      "display_list(-2147483648, -2147483648, 2147483647, 2147483647, 't', l, 1, 0, 0, 1) "
                      "delete_list(l, 1) return 1",
                      "1"},
                 });
}
