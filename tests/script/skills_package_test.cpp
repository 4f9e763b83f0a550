// The skills script package as a module's scripts meet it: its names and numbers, skill values read
// and scaled, skills and abilities found by name, the class record, and the tables at their bounds.
#include <gtest/gtest.h>

#include "foundation/script_host.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/lua_snippets.h"
#include "support/package_names.h"
#include "support/player_world.h"

namespace {

// Skill 0 and SKILL_SNEAK share a name, so a search by name that started at 0 would find the wrong one.
struct skills_package : testing::Test {
    lua_State* L = script_host_state();
    char names[40] = "\0Combat\0Sneakiness\0Spread Blows";
    char* saved_s_name = s_name;
    char* saved_ab_name = ab_name;

    void SetUp() override {
        player_world_start();
        s_name = names;
        ab_name = names;
        s_info[0].name = 8;
        s_info[SKILL_COMBAT].name = 1;
        s_info[SKILL_SNEAK].name = 8;
        ab_info[0].name = 19;
        s_info[SKILL_COMBAT].value = 12500;
        cp_ptr->c_adj[A_STR] = 3;
    }
    void TearDown() override {
        s_name = saved_s_name;
        ab_name = saved_ab_name;
        player_world_stop();
    }
};

const package_names skills_names{
    .file = "skills_package_names.txt",
    .records = {{"player_class", "cp_ptr"}, {"skill_type", "s_info[1]"}, {"ability_type", "ab_info[1]"}},
    .valid = {{'n', "1"}, {'s', "'x'"}},
    .valid_call = {},
    .tested_apart = {},
};

TEST_F(skills_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, skills_names);
}

TEST_F(skills_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, skills_names);
}

TEST_F(skills_package, skills_and_abilities_read_and_found_by_name) {
    const std::string range = "error: array indexing out of range.";
    run_table(L, {
                     {"return get_skill(SKILL_COMBAT), get_skill_scale(SKILL_COMBAT, 100)", "12,25"},
                     {"return get_skill_name(SKILL_SNEAK)", "Sneakiness"},
                     {"return find_skill('Sneakiness'), find_skill('combat'), find_skill_i('cOMBAT')", "35,-1,16"},
                     {"return find_ability('Spread Blows'), find_ability('none')", "0,-1"},
                     {"return cp_ptr.c_adj[1], get_class_name()", "3,Warrior"},
                     {"return s_info[max_s_idx + 1]", range},
                     {"return s_info[1].action[200], s_info[1].action[201]", range},
                     {"return get_skill(max_s_idx)", fail_f("get_skill", 1, "number", "skill")},
                     {"return get_skill(-1)", fail_f("get_skill", 1, "number", "skill")},
                     {"return has_ability(max_ab_idx)", fail_f("has_ability", 1, "number", "ability")},
                 });
    // A whole skill record assigned to an entry is copied over it.
    run_lua(L, "s_info[3] = s_info[SKILL_COMBAT + 1]");
    EXPECT_EQ(s_info[2].value, 12500);
    EXPECT_EQ(s_info[2].name, 1U);
}

} // namespace
