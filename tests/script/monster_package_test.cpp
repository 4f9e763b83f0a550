// The monster script package as a module's scripts meet it: its names and constants, the monster list
// and its two ways of counting, whole-record copies into the list, descriptions, summons chosen by a
// script, and the indexes refused before they reach the engine's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/script_host.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_summon.h"
#include "objects/object_list.h"
#include "script/script_summon_helpers.h"
#include "script/summon_test.h"
#include "support/lua_snippets.h"
#include "support/monster_fixture.h"
#include "support/package_names.h"

namespace {

// A level of floor with a cave rat at entry 1 carrying one object, and a blue mould at entry 2.
struct monster_package : testing::Test {
    lua_State* L = script_host_state();
    monster_fixture world{20};
    int rat = monster_fixture::race("Cave rat");
    int mould = monster_fixture::race("Blue mould");
    s16 carried = 0;

    void SetUp() override {
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        cave_fixture_floor_flags();
        ASSERT_EQ(world.add(rat, 5, 5), 1);
        ASSERT_EQ(world.add(mould, 5, 8), 2);
        carried = world.give(1);
        summon_specific_level = 0;
        run("scratch_o = new_object()");
    }
    void TearDown() override {
        run("end_object(scratch_o) scratch_o = nil");
        summon_specific_level = 0;
    }
    void cave_fixture_floor_flags() { world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR); }
    std::string run(const std::string& code) { return run_lua(L, code); }
};

const package_names monster_names{
    .file = "monster_package_names.txt",
    .records = {{"monster_blow", "m_list[2].blow[1]"},
                {"monster_race", "race_info_idx(1, 0)"},
                {"monster_type", "m_list[2]"}},
    .valid = {{'n', "1"}, {'N', "0"}, {'s', "'x'"}, {'o', "scratch_o"}, {'m', "monster(1)"}},
    .valid_call = {},
    .tested_apart = {"monster_race_desc"},
};

std::string race_desc(int r_idx, int ego) {
    char desc[MONSTER_DESC_SIZE];
    monster_race_desc(desc, r_idx, ego);
    return desc;
}

} // namespace

TEST_F(monster_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, monster_names);
    run_table(L, {
                     {"return MSTATUS_ENEMY, MSTATUS_COMPANION, RF1_DROP_CHOSEN, RF8_OSTVALE, RF8_WILD_TOO",
                      "-2,4,-2147483648,65536,-2147483648"},
                     {"return RF7_NO_THEFT, RF9_NEVER_GENE, MFLAG_QUEST2, SUMMON_BIZARRE4, SUMMON_LUA",
                      "262144,16384,512,36,58"},
                 });
}

TEST_F(monster_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, monster_names);
}

TEST_F(monster_package, the_list_counts_from_one_and_monster_from_zero) {
    const std::string out = "error: array indexing out of range.";
    run_table(
        L, {
               {"return monster(0) == m_list[1], monster(1) == m_list[2]", "true,true"},
               {"return monster(1).r_idx == m_list[2].r_idx, m_list[2].r_idx", "true," + std::to_string(rat)},
               {"return m_list[20] ~= nil", "true"},
               {"return m_list[21]", out},
               {"return m_list[0]", out},
               {"return monster(19) == m_list[20]", "true"},
               {"return monster(20)", fail_f("monster", 1, "number", "monster list entry")},
               {"return monster(-1)", fail_f("monster", 1, "number", "monster list entry")},
               {"return m_max", "3"},
           });
}

// Regression: a monster record copied into the list took its carried-object link and its owned race
// along, so two entries owned one chain and deleting both freed it twice.
TEST_F(monster_package, a_record_copied_into_the_list_owns_nothing_of_another_entry) {
    monster_race borrowed = r_info[rat];
    m_list[1].own_race = &borrowed;
    run("monster_forge = m_list[2] monster_forge.hp = 77 m_list[4] = monster_forge");
    EXPECT_EQ(m_list[3].hp, 77);
    EXPECT_EQ(m_list[3].r_idx, rat) << "the rest of the record is copied whole";
    EXPECT_EQ(m_list[3].hold_o_idx, 0);
    EXPECT_EQ(m_list[3].own_race, nullptr);
    EXPECT_EQ(run("return monster_forge.hold_o_idx"), "0");
    m_list[1].own_race = nullptr;
    run("delete_monster_idx(3)");
    EXPECT_EQ(o_list[carried].k_idx, 1) << "the carrier's object survives the copy's deletion";
    EXPECT_EQ(m_list[1].hold_o_idx, carried);
}

TEST_F(monster_package, both_race_descriptions) {
    int ego = monster_fixture::ego("Ashen");
    run_table(
        L,
        {
            {"return monster_race_desc(2, 0)", race_desc(2, 0)},
            {"return monster_race_desc(2, 2)", race_desc(2, 2)},
            // The three-argument form leaves the script's text alone and answers the description.
            {"local s = 'ab' local d = monster_race_desc(s, 2, 0) return s, d", "ab," + race_desc(2, 0)},
            {"return monster_race_desc()", fail_f("monster_race_desc", 1, "[no object]", "number")},
            {"return monster_race_desc('x', 1)", fail_f("monster_race_desc", 1, "string", "number")},
            {"return monster_race_desc(1, 0, 0, 0)", fail_f("monster_race_desc", 3, "number", "[no object]")},
            {"return monster_race_desc(0, 0)", fail_f("monster_race_desc", 1, "number", "monster race")},
        });
    EXPECT_NE(race_desc(rat, ego), race_desc(rat, 0));
    EXPECT_EQ(run("return monster_race_desc(" + std::to_string(rat) + ", " + std::to_string(ego) + ")"),
              race_desc(rat, ego));
    EXPECT_EQ(run("return type(monster_desc(monster(1), 0))"), "string");
}

// The ego race is one shared record that the next call fills again.
TEST_F(monster_package, race_info_idx_shares_its_ego_record) {
    std::string r = std::to_string(rat);
    EXPECT_EQ(run("return race_info_idx(" + r + ", 1) == race_info_idx(" + r + ", 2), race_info_idx(" + r +
                  ", 0) == race_info_idx(" + r + ", 0)"),
              "true,true");
    EXPECT_EQ(run("return race_info_idx(0, 0)"), fail_f("race_info_idx", 1, "number", "monster race"));
}

TEST_F(monster_package, index_arguments_outside_the_tables_are_refused) {
    run_table(
        L, {
               {"return delete_monster_idx(0)", fail_f("delete_monster_idx", 1, "number", "live monster")},
               {"return delete_monster_idx(5)", fail_f("delete_monster_idx", 1, "number", "live monster")},
               {"return monster_set_level(20, 5)", fail_f("monster_set_level", 1, "number", "live monster")},
               {"return monster_carry(monster(1), 7, scratch_o)",
                fail_f("monster_carry", 2, "number", "live monster")},
               {"return place_monster_one(-1, 1, 1, 0, 0, 0)",
                fail_f("place_monster_one", 1, "number", "row inside the level")},
               {"return place_monster_aux(1, cur_wid, 1, 0, 0, 0)",
                fail_f("place_monster_aux", 2, "number", "column inside the level")},
               {"return find_position(cur_hgt, 1)",
                fail_f("find_position", 1, "number", "row inside the level")},
               {"return is_friend(nil)", fail_f("is_friend", 1, "nil", "monster_type")},
           });
    EXPECT_EQ(run("return place_monster_one(1, 1, " + std::to_string(max_r_idx) + ", 0, 0, 0)"),
              fail_f("place_monster_one", 3, "number", "monster race"));
}

TEST_F(monster_package, find_position_keeps_off_the_outer_wall) {
    for (int i = 0; i < 100; i++) {
        std::string got = run("return find_position(1, 1)");
        int y = std::stoi(got), x = std::stoi(got.substr(got.find(',') + 1));
        ASSERT_GT(y, 0) << got;
        ASSERT_GT(x, 0) << got;
    }
}

// The summon filter asks the test named in the latest summon; a missing or failing test refuses.
TEST_F(monster_package, each_summon_uses_its_own_test) {
    std::string r = std::to_string(rat);
    run("function only_rats(r) return r == " + r +
        " end function refuse_all(r) return 0 end "
        "function failing(r) error('no') end");
    run("summon_monster_aux(5, 5, 10, 0, 'only' .. '_rats') collectgarbage()");
    EXPECT_TRUE(summon_lua_okay(rat));
    EXPECT_FALSE(summon_lua_okay(mould));
    run("summon_monster_aux(5, 5, 10, 1, 'refuse_all')");
    EXPECT_FALSE(summon_lua_okay(rat));
    for (const char* name : {"no_such_test", "failing"}) {
        SCOPED_TRACE(name);
        run(std::string("summon_monster_aux(5, 5, 10, 0, '") + name + "')");
        EXPECT_FALSE(summon_lua_okay(rat));
    }
}

// The level asked for goes to the monster a summon places, and is then spent; a summon that places
// nothing (no race of the world answers to the Dawn) leaves it to the next one.
TEST_F(monster_package, the_summon_level_is_spent_only_by_a_summon_that_places) {
    for (const auto& [type, expected] : {std::pair{"SUMMON_UNDEAD", "1,0"}, std::pair{"SUMMON_DAWN", "0,30"}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(run(std::string("summon_specific_level = 30 local placed = summon_specific(5, 5, 10, ") + type +
                      ") return placed, summon_specific_level"),
                  expected);
    }
}
