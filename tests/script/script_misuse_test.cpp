// Scripts that try to point engine records at memory the engine did not give them: each ends in a
// script error (the binding's own form) and the engine's records stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/wilderness.h"
#include "foundation/script_host.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"
#include "magic/spell_tables.h"
#include "platform/zsock.h"
#include "script/table_counts.h"
#include "support/headless_session.h"
#include "support/lua_snippets.h"
#include "support/monster_fixture.h"

namespace {

const std::string const_field = "error: value of const field cannot be changed";
const std::string const_variable = "error: value of const variable cannot be changed";
const std::string refused_number =
    "error: invalid type in variable assignment.\n     value is 'number'; 'number' expected.\n";

std::string array_self(const char* field) {
    return std::string("error: invalid 'self' in accessing array '") + field + "'";
}

// A level with two monsters, the sample's races, and small tables for the records the fixture lacks.
// Each script gets a fresh connection record, `c`, given back after it whatever the script did.
struct script_misuse : testing::Test {
    lua_State* L = script_host_state();
    headless_session session;
    monster_fixture world{20};
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(2);
    std::vector<skill_type> skills = std::vector<skill_type>(3);
    std::vector<player_class> classes = std::vector<player_class>(1);
    std::vector<wilderness_type_info> wild_features = std::vector<wilderness_type_info>(2);
    std::vector<school_type> schools = std::vector<school_type>(1);
    std::vector<player_race> races = std::vector<player_race>(1);
    std::vector<town_type> towns = std::vector<town_type>(1);
    // The fixture's monsters bring no traps: a grid's trap index needs a table of its own.
    std::vector<trap_type> traps = std::vector<trap_type>(3);
    trap_type* saved_tr_info = tr_info;
    u16 saved_max_t = max_t_idx;
    town_type* saved_town_info = town_info;
    u16 saved_max_towns = max_towns;
    u16 saved_max_st = max_st_idx;
    std::vector<player_race_mod> race_mods = std::vector<player_race_mod>(1);
    player_race* saved_race_info = race_info;
    u16 saved_max_rp = max_rp_idx;
    player_race_mod* saved_race_mod_info = race_mod_info;
    u16 saved_max_rmp = max_rmp_idx;
    ego_item_type* saved_e_info = e_info;
    u16 saved_max_e = max_e_idx;
    skill_type* saved_s_info = s_info;
    u16 saved_max_s = max_s_idx;
    player_class* saved_class_info = class_info;
    u16 saved_max_c = max_c_idx;
    wilderness_type_info* saved_wf_info = wf_info;
    u16 saved_max_wf = max_wf_idx;
    school_type* saved_school_info = school_info;
    s16 saved_max_schools = max_schools;
    s16 saved_power_max = power_max; // the table itself is never read here

    void SetUp() override {
        zsock_init();
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        ASSERT_EQ(world.add(monster_fixture::race("Cave rat"), 5, 5), 1);
        ASSERT_EQ(world.add(monster_fixture::race("Blue mould"), 5, 8), 2);
        e_info = egos.data(), max_e_idx = u16(egos.size());
        s_info = skills.data(), max_s_idx = u16(skills.size());
        class_info = classes.data(), max_c_idx = u16(classes.size());
        wf_info = wild_features.data(), max_wf_idx = u16(wild_features.size());
        school_info = schools.data(), max_schools = s16(schools.size());
        power_max = POWER_BUILTIN_COUNT;
        race_info = races.data(), max_rp_idx = u16(races.size());
        town_info = towns.data(), max_towns = u16(towns.size()), max_st_idx = 3;
        race_mod_info = race_mods.data(), max_rmp_idx = u16(race_mods.size());
        tr_info = traps.data(), max_t_idx = u16(traps.size());
    }
    void TearDown() override {
        run_lua(L, "object_wipe(obj_forge) monster_forge = m_list[1] monster_forge.r_idx = 0");
        e_info = saved_e_info, max_e_idx = saved_max_e;
        s_info = saved_s_info, max_s_idx = saved_max_s;
        class_info = saved_class_info, max_c_idx = saved_max_c;
        wf_info = saved_wf_info, max_wf_idx = saved_max_wf;
        school_info = saved_school_info, max_schools = saved_max_schools;
        power_max = saved_power_max;
        race_info = saved_race_info, max_rp_idx = saved_max_rp;
        town_info = saved_town_info, max_towns = saved_max_towns, max_st_idx = saved_max_st;
        tr_info = saved_tr_info, max_t_idx = saved_max_t;
        race_mod_info = saved_race_mod_info, max_rmp_idx = saved_max_rmp;
    }
    // The number at place (a script expression) takes 0 .. n - 1 only (and -1 when none_allowed) and keeps
    // its value when refused; its value is put back afterwards.
    void expect_held(const std::string& place, s32 n, bool none_allowed) {
        SCOPED_TRACE(place + " in a table of " + std::to_string(n));
        ASSERT_GT(n, 0);
        const std::string before = run_lua(L, "return " + place);
        EXPECT_EQ(run_lua(L, place + " = " + std::to_string(n)), refused_number);
        // Only the stored low bits count: this is n again in a 16-bit field.
        EXPECT_EQ(run_lua(L, place + " = " + std::to_string(n + 65536)), refused_number);
        EXPECT_EQ(run_lua(L, "return " + place), before);
        EXPECT_EQ(run_lua(L, place + " = " + std::to_string(n - 1) + " return " + place),
                  std::to_string(n - 1));
        EXPECT_EQ(run_lua(L, place + " = -1 return " + place), none_allowed ? "-1" : refused_number);
        EXPECT_EQ(run_lua(L, place + " = " + before + " return " + place), before);
    }
    // Runs the script with a fresh connection in `c`, then closes and frees it.
    std::string run_with_connection(const std::string& code) {
        run_lua(L, "c = zsock:new_connection()");
        std::string result = run_lua(L, code);
        run_lua(L, "zsock:free_connection(c) c = nil");
        return result;
    }
};

// Scripts that wrote a connection's cell pointer or state made the socket layer store through a null
// cell, free a pointer it never made, or close descriptor 0; a proxy re-pointed at another record type
// read and wrote past that record; a race index far outside r_info was read by the description.
TEST_F(script_misuse, each_script_ends_in_a_script_error) {
    struct row {
        const char* code;
        std::string expected;
    };
    const row rows[] = {
        {"c.connected = 1 return zsock:close(c)", const_field},
        {"zsock:setup(c, '127.0.0.1', 47311, 1, 1) c.socket = nil return zsock:open(c)", const_field},
        {"zsock:setup(c, '127.0.0.1', 9, 1, 0) c.socket = obj_forge return zsock:unsetup(c)", const_field},
        {"monster_forge.r_idx = 30000 return monster_desc(monster_forge, 0)", refused_number},
        {"local p = player.inventory_real rawset(p, '.self', theme_forge) p[1] = obj_forge",
         array_self("inventory_real")},
        {"local p = player.inventory_real rawset(p, '.self', monster_forge) return p[1]",
         array_self("inventory_real")},
        {"c.setup = 1 return zsock:open(c)", const_field},
        {"zsock:setup(c, '127.0.0.1', 9, 1, 0) c.setup = 0 return zsock:setup(c, '127.0.0.1', 9, 1, 0)",
         const_field},
        {"c.socket = c return zsock:unsetup(c)", const_field},
        {"local p = m_list[1].blow rawset(p, '.self', obj_forge) return p[1].method", array_self("blow")},
        {"local p = m_list[1].blow rawset(p, '.self', {}) return p[1]", array_self("blow")},
        {"local b = m_list[2].blow[1] local p = m_list[1].blow rawset(p, '.self', nil) p[1] = b",
         array_self("blow")},
        {"local p = m_list[1].blow rawset(p, '.self', 'm_list[1]') return p[1]", array_self("blow")},
        {"local get = getmetatable(m_list[1].blow).__index return get({['.self'] = theme_forge}, 1)",
         array_self("blow")},
        {"local set = getmetatable(player.inventory_real).__newindex "
         "set({['.self'] = monster_forge}, 1, obj_forge)",
         array_self("inventory_real")},
        {"max_d_idx = 30000 return d_info[30000]", const_variable},
        {"max_wf_idx = 30000 return wf_info[30000]", const_variable},
        {"max_s_idx = 30000", const_variable},
        {"m_max = 30000", refused_number},
        {"m_max = 0", refused_number},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(run_with_connection(r.code), r.expected);
    }
}

// What the engine set is still there to read, and a proxy on a record of its own type still works.
TEST_F(script_misuse, the_guarded_fields_still_read_and_proxies_still_move) {
    EXPECT_EQ(run_with_connection("return c.setup, c.connected, c.socket"), "0,0,nil");
    EXPECT_EQ(run_with_connection("zsock:setup(c, '127.0.0.1', 9, 1, 0) "
                                  "return c.setup, c.connected, type(c.socket)"),
              "1,0,userdata");
    run_lua(L, "m_list[2].blow[1].method = 3");
    EXPECT_EQ(run_lua(L, "local p = m_list[1].blow rawset(p, '.self', m_list[2]) return p[1].method"), "3");
    EXPECT_EQ(run_lua(L, "m_max = 2 return m_max"), "2");
}

// tolua.cast made a record of any declared type at any record's address or at a plain pointer: a
// larger type read and wrote past the record, and a pointer cell became an object.
TEST_F(script_misuse, casts_stay_inside_the_record_they_start_from) {
    EXPECT_EQ(run_lua(L, "return tolua.cast(theme_forge, 'object_type')"), "nil");
    EXPECT_EQ(run_with_connection(
                  "zsock:setup(c, '127.0.0.1', 9, 1, 0) return tolua.cast(c.socket, 'object_type')"),
              "nil");
    EXPECT_EQ(run_lua(L, "return tolua.type(tolua.cast(obj_forge, 'obj_theme'))"), "obj_theme");
}

// Fields that index engine tables took any number; the engine then read or wrote that far into the
// table (a race, a kind, a grid's feature, a dungeon's reward...). The count is read at the write.
TEST_F(script_misuse, index_fields_take_only_entries_of_their_tables) {
    struct row {
        const char* record;
        const char* field;
        s32 (*count)();
        bool none_allowed; // -1 is the engine's "none"
    };
    const row rows[] = {
        {"monster_forge", "r_idx", table_count_monster_races, false},
        {"monster_forge", "ego", table_count_monster_egos, false},
        {"m_list[1]", "hold_o_idx", table_count_object_entries, false},
        {"m_list[1]", "target", table_count_monster_entries, true},
        {"m_list[1]", "possessor", table_count_monster_races, false},
        {"m_list[1].blow[1]", "method", table_count_blow_methods, false},
        {"m_list[1].blow[1]", "effect", table_count_blow_effects, false},
        {"obj_forge", "k_idx", table_count_object_kinds, false},
        {"obj_forge", "name1", table_count_artifacts, false},
        {"obj_forge", "name2", table_count_object_egos, false},
        {"obj_forge", "name2b", table_count_object_egos, false},
        {"obj_forge", "next_o_idx", table_count_object_entries, false},
        {"obj_forge", "held_m_idx", table_count_monster_entries, false},
        {"k_info[1]", "power", table_count_powers, true},
        {"a_info[1]", "power", table_count_powers, true},
        {"e_info[1]", "power", table_count_powers, true},
        {"cave(1, 1)", "o_idx", table_count_object_entries, false},
        {"cave(1, 1)", "m_idx", table_count_monster_entries, false},
        {"cave(1, 1)", "t_idx", table_count_traps, false},
        {"cave(1, 1)", "inscription", table_count_inscriptions, false},
        {"cave(1, 1)", "effect", table_count_effect_slots, false},
        {"d_info[1]", "floor1", table_count_features, false},
        {"d_info[1]", "fill_type3", table_count_features, false},
        {"d_info[1]", "outer_wall", table_count_features, false},
        {"d_info[1]", "next", table_count_dungeons, false},
        {"d_info[1]", "final_object", table_count_object_kinds, false},
        {"d_info[1]", "final_artifact", table_count_artifacts, false},
        {"d_info[1]", "final_guardian", table_count_monster_races, false},
        {"d_info[1].rule_percents", "[1]", table_count_dungeon_rules, false},
        {"d_info[1].t_idx", "[4]", table_count_towns, false},
        {"town_info[1]", "numstores", table_count_stores_and_end, false},
        {"wf_info[1]", "feat", table_count_features, false},
        {"wf_info[2].terrain", "[18]", table_count_features, false},
        {"s_info[1]", "father", table_count_skills, true},
        {"school(0)", "skill", table_count_skills, false},
        {"class_info[1].powers", "[1]", table_count_powers, true},
    };
    for (const row& r : rows) {
        const std::string place = std::string(r.record) + (r.field[0] == '[' ? "" : ".") + r.field;
        expect_held(place, r.count(), r.none_allowed);
    }
}

// Name and text offsets were read as far into the name or text block as a script set them.
TEST_F(script_misuse, name_and_text_offsets_stay_inside_their_blocks) {
    struct row {
        const char* place;
        header* head;
        bool name; // the name block, else the text block
    };
    const row rows[] = {
        {"race_info_idx(1, 0).name", &r_head, true}, {"race_info_idx(1, 0).text", &r_head, false},
        {"k_info[1].name", &k_head, true},           {"k_info[1].text", &k_head, false},
        {"a_info[1].name", &a_head, true},           {"e_info[1].text", &e_head, false},
        {"d_info[1].name", &d_head, true},           {"d_info[1].text", &d_head, false},
        {"wf_info[1].name", &wf_head, true},         {"class_info[1].title", &c_head, true},
        {"class_info[1].desc", &c_head, false},      {"class_info[1].titles[3]", &c_head, false},
        {"s_info[1].name", &s_head, true},           {"s_info[1].action_desc", &s_head, false},
        {"race_info[1].title", &rp_head, true},      {"race_mod_info[1].desc", &rmp_head, false},
    };
    for (const row& r : rows) {
        // A table the fixture made has no blocks: it gets small ones while the row runs.
        const header saved = *r.head;
        if (!r.head->name_size) r.head->name_size = 64;
        if (!r.head->text_size) r.head->text_size = 32;
        expect_held(r.place, s32(r.name ? r.head->name_size : r.head->text_size), false);
        *r.head = saved;
    }
}

} // namespace
