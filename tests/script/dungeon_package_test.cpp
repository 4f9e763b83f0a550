// The dungeon script package as a module's scripts meet it: its names and flag values, the dungeon
// types, towns and wilderness at their bounds, whole-record copies, the map functions refusing places
// outside the map, and the description-file readers giving the text beside the truth value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/script_host.h"
#include "game/store_type.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/store_info.h"
#include "support/cave_fixture.h"
#include "support/lua_snippets.h"
#include "support/package_names.h"

namespace {

// Two dungeon types, three towns (town 0 without stores), one wilderness feature and a 2 x 3 map, put
// in place of the module's tables for the test and given back after.
struct dungeon_package : testing::Test {
    lua_State* L = script_host_state();
    cave_fixture level;
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(2);
    std::vector<town_type> towns = std::vector<town_type>(3);
    std::vector<store_type> stores = std::vector<store_type>(2);
    std::vector<wilderness_type_info> features = std::vector<wilderness_type_info>(1);
    std::vector<wilderness_map> cells = std::vector<wilderness_map>(6);
    wilderness_map* rows[2] = {cells.data(), cells.data() + 3};
    char names[8] = "";
    std::string dngn = std::string(VYRE_SOURCE_LIB_DIR) + "/dngn";

    struct {
        dungeon_info_type* d;
        u16 md, mt, mst, mwf, mx, my;
        town_type* t;
        wilderness_type_info* wf;
        wilderness_map** wm;
        char *dn, *dt, *dir;
    } saved{d_info, max_d_idx, max_towns, max_st_idx, max_wf_idx, max_wild_x, max_wild_y,
            town_info, wf_info, wild_map, d_name, d_text, OSTVALE_DIR_DNGN};

    void SetUp() override {
        d_info = dungeons.data(), max_d_idx = 2;
        d_name = d_text = names;
        town_info = towns.data(), max_towns = 3, max_st_idx = 2;
        towns[1].store = stores.data();
        wf_info = features.data(), max_wf_idx = 1;
        wild_map = rows, max_wild_y = 2, max_wild_x = 3;
        cells[0].seed = 77;
        dungeons[1].mindepth = 1;
        OSTVALE_DIR_DNGN = dngn.data();
    }
    void TearDown() override {
        d_info = saved.d, max_d_idx = saved.md, max_towns = saved.mt, max_st_idx = saved.mst;
        max_wf_idx = saved.mwf, max_wild_x = saved.mx, max_wild_y = saved.my;
        town_info = saved.t, wf_info = saved.wf, wild_map = saved.wm;
        d_name = saved.dn, d_text = saved.dt, OSTVALE_DIR_DNGN = saved.dir;
        level_flags1 = level_flags2 = 0;
        current_dungeon_idx = 0;
        dun_level = 0;
    }
};

const package_names dungeon_names{
    .file = "dungeon_package_names.txt",
    .records = {{"wilderness_type_info", "wf_info[1]"},
                {"wilderness_map", "wild_map(0, 0)"},
                {"town_type", "town_info[2]"},
                {"rule_type", "d_info[1].rules[1]"},
                {"dungeon_info_type", "d_info[1]"}},
    .valid = {{'n', "1"}, {'s', "'x'"}},
    .valid_call = {},
    .tested_apart = {},
};

TEST_F(dungeon_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, dungeon_names);
}

TEST_F(dungeon_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, dungeon_names);
}

TEST_F(dungeon_package, tables_answer_at_their_bounds_and_copy_whole_records) {
    const std::string range = "error: array indexing out of range.";
    level_flags1 = DF1_NO_STREAMERS;
    run_table(L, {
                     {"return d_info[2].mindepth, d_info[3]", range},
                     {"return d_info[2].mindepth", "1"},
                     {"return d_info[1].rules[6]", range},
                     {"return d_info[1].rule_percents[100]", "0"},
                     {"return d_info[1].rule_percents[101]", range},
                     {"return town_info[1].store[1], town_info[2].store[2] ~= nil", "nil,true"},
                     {"return town_info[2].store[3]", range},
                     {"local s = town_info[2].store[1] town_info[1].store[1] = s", range},
                     {"return level_flags1 == DF1_NO_STREAMERS, DF1_NO_STREAMERS", "true,-2147483648"},
                     {"return wild_map(0, 0).seed, d_name", "77,"},
                     {"d_name = 'x'", "error: value of const variable cannot be changed"},
                 });
    run_lua(L, "d_info[1].objs.magic = 7 d_info[2].objs = d_info[1].objs d_info[2].objs.magic = 9");
    EXPECT_EQ(dungeons[0].objs.magic, 7);
    EXPECT_EQ(dungeons[1].objs.magic, 9);
}

// Places outside the map or the level raise the function's own error before any grid is reached.
TEST_F(dungeon_package, map_functions_refuse_places_outside_the_map) {
    run_table(L, {
                     {"return wild_map(1, 2) ~= nil", "true"},
                     {"return wild_map(2, 0)", fail_f("wild_map", 1, "number", "row of the wilderness map")},
                     {"return wild_map(0, -1)", fail_f("wild_map", 2, "number", "column of the wilderness map")},
                     {"place_floor(-1, 0)", fail_f("place_floor", 1, "number", "row inside the level")},
                     {"place_filler(0, cur_wid)", fail_f("place_filler", 2, "number", "column inside the level")},
                     {"place_trap(cur_hgt, 0)", fail_f("place_trap", 1, "number", "row inside the level")},
                 });
}

// The readers fill the engine's own buffer; the script's string is never written and the text comes
// back as the second result.
TEST_F(dungeon_package, description_readers_give_the_text_beside_the_truth_value) {
    current_dungeon_idx = 1;
    dun_level = 1;
    run_table(L, {
                     {"local t = 'keep' local ok, text = get_dungeon_name(t) return ok, text, t",
                      "1,The Gate Hall,keep"},
                     {"return get_dungeon_special('')", "1,sample.map"},
                     {"return get_dungeon_save('')", "0,nil"},
                     {"return get_command('dun1.0', string.byte('D'), '')",
                      "1,Two shimmering gates stand in a hall of old stone."},
                 });
    run_lua(L, "get_level_flags()");
    EXPECT_EQ(level_flags1, u32(DF1_NO_DOORS));
}

} // namespace
