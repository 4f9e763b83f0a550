// The sample module's magic scripts through the spells package: the schools and spells its init.lua
// declares and the engine's rows they fill, the book functions the spell prompts call, the caster's
// tests and costs, and the wands and staves whose charges cast the same spells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/startup_tables.h"
#include "magic/effect_types.h"
#include "magic/script_functions.h"
#include "magic/spell_projection.h"
#include "magic/spell_tables.h"
#include "gamedata/startup_tables.h"
#include "player/corruptions.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/lua_snippets.h"
#include "support/player_world.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"
#include "support/temp_lib.h"

namespace {

// The module's init.lua run on a copy of lib: its schools and spells fill the engine's tables.
struct sample_scripts {
    temp_lib lib;
    sample_scripts() {
        lib.use();
        // The god table a start-up makes before its scripts: the module's own god follows the six.
        init_god_table();
        run_init_script();
    }
    ~sample_scripts() {
        alloc_spells(0);
        alloc_schools(0);
        // The init script sized the corruptions too; a player record put back later would lose them.
        alloc_corruptions(0);
        // And the module's gods.
        release_god_table();
    }
};

struct sample_magic_books : testing::Test {
    lua_State* L = script_host_state();
    void SetUp() override {
        player_world_start();
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        player_world_stop();
    }
    std::string run(const std::string& code) { return run_lua(L, code); }
};

} // namespace

TEST_F(sample_magic_books, the_schools_and_spells_fill_the_engines_rows) {
    sample_scripts scripts;
    // The Mage's two schools, then one school of prayers for each of the six gods.
    ASSERT_EQ(max_schools, 8);
    ASSERT_EQ(max_spells, 20);
    EXPECT_STREQ(school_info[0].name, "Conjuring");
    EXPECT_EQ(school_info[0].skill, SKILL_MAGIC);
    EXPECT_STREQ(school_info[1].name, "Fire");
    EXPECT_STREQ(school_info[2].name, "Eru");
    EXPECT_EQ(school_info[2].skill, SKILL_PRAY);
    EXPECT_STREQ(school_info[7].name, "Aule");
    EXPECT_STREQ(spell_info[0].name, "Manathrust");
    EXPECT_EQ(spell_info[4].mana_max, 8);
    run_table(
        L, {
               {"return find_spell('Fire Bolt'), find_spell('Globe of Light'), find_spell('Wish')", "4,2,-1"},
               {"return spell(3).name, spell(3).skill_level, spell(3).fail", "Detect Monsters,3,20"},
           });
}

// Regression: a second start-up made the tables again and lost the names their rows owned.
TEST_F(sample_magic_books, a_second_start_up_gives_back_the_names_of_the_first) {
    sample_scripts scripts;
    run_init_script();
    EXPECT_EQ(max_spells, 20);
    EXPECT_STREQ(spell_info[4].name, "Fire Bolt");
    EXPECT_STREQ(school_info[1].name, "Fire");
}

TEST_F(sample_magic_books, the_book_functions_list_what_the_book_holds) {
    sample_scripts scripts;
    run_table(L, {
                     {"return book_spells_num(1), book_spells_num(255), book_spells_num(7)", "5,1,0"},
                     {"return spell_x(1, 0, 0), spell_x(1, 0, 4), spell_x(1, 0, 5)", "0,4,-1"},
                     {"return spell_x(255, 3, 0)", "3"},
                     {"return spell_in_book(1, 4), spell_in_book(1, 9), spell_in_book(2, 0)", "1,0,0"},
                     {"return can_spell_random(0)", "0"},
                 });
}

TEST_F(sample_magic_books, a_spell_is_allowed_from_the_first_level_of_its_schools_skill) {
    sample_scripts scripts;
    struct row {
        int magic, fire;
        const char* allowed; // Manathrust, Detect Monsters, Fire Bolt
    } rows[] = {
        {0, 0, "0,0,0"},
        {1, 0, "1,0,0"},
        {3, 0, "1,1,0"},
        {3, 1, "1,1,1"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.allowed);
        world_set_skill(SKILL_MAGIC, r.magic);
        world_set_skill(SKILL_FIRE, r.fire);
        EXPECT_EQ(run("return is_ok_spell(0), is_ok_spell(3), is_ok_spell(4)"), r.allowed);
    }
    world_set_skill(SKILL_MAGIC, 3);
    EXPECT_EQ(run("return spell_level(0), spell_level(3)"), "3,1");
    EXPECT_EQ(run("local c = spell_chance(0) return c >= 5 and c <= 95"), "true");
}

// A god's prayers are read from the Prayer skill and answer only that god's followers; the list the
// Prayer skill's action offers is the book of the god followed.
TEST_F(sample_magic_books, a_prayer_answers_only_its_gods_followers_from_the_prayer_skill) {
    sample_scripts scripts;
    struct row {
        const char* what;
        int pgod, pray, magic;
        const char* allowed; // Blessing (Eru, level 1), Call Light (Eru, 3), Wind Step (Manwe, 1)
    } rows[] = {
        {"no Prayer skill", GOD_ERU, 0, 5, "0,0,0"},
        {"a follower of Eru", GOD_ERU, 1, 0, "1,0,0"},
        {"a follower of Eru of more skill", GOD_ERU, 3, 0, "1,1,0"},
        {"a follower of Manwe", GOD_MANWE, 3, 0, "0,0,1"},
        {"no god", 0, 3, 0, "0,0,0"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        player->pgod = static_cast<byte>(r.pgod);
        world_set_skill(SKILL_PRAY, r.pray);
        world_set_skill(SKILL_MAGIC, r.magic);
        EXPECT_EQ(run("return is_ok_spell(BLESSING), is_ok_spell(CALL_LIGHT), is_ok_spell(WIND_STEP)"),
                  r.allowed);
    }
    player->pgod = 0;
    run_table(L, {
                     {"return book_spells_num(prayer_book(GOD_ERU))", "3"},
                     {"return book_spells_num(prayer_book(GOD_TULKAS))", "2"},
                     {"return spell_x(prayer_book(GOD_MANWE), 0, 0) == WIND_STEP", "true"},
                     {"return spell_in_book(1, BLESSING)", "0"},
                     {"return spell_in_book(prayer_book(GOD_ERU), MANATHRUST)", "0"},
                 });
}

// A prayer's failure is read from wisdom, a Mage's spell's from intelligence.
TEST_F(sample_magic_books, a_prayer_fails_by_wisdom_and_a_spell_by_intelligence) {
    sample_scripts scripts;
    world_set_skill(SKILL_PRAY, 1);
    world_set_skill(SKILL_MAGIC, 1);
    player->csp = 10;
    struct row {
        const char* what;
        int stat_int, stat_wis;
        const char* lower; // which of Blessing and Manathrust (both 10 to fail at level 1) fails less
    } rows[] = {
        {"a wise character", 3, 37, "Blessing"},
        {"a clever character", 37, 3, "Manathrust"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        player->stat_ind[A_INT] = static_cast<s16>(r.stat_int);
        player->stat_ind[A_WIS] = static_cast<s16>(r.stat_wis);
        EXPECT_EQ(run("local p, s = spell_chance(BLESSING), spell_chance(MANATHRUST) "
                      "if p < s then return 'Blessing' elseif s < p then return 'Manathrust' end "
                      "return 'same'"),
                  r.lower);
    }
}

TEST_F(sample_magic_books, a_cast_without_the_mana_costs_nothing) {
    sample_scripts scripts;
    world_set_skill(SKILL_MAGIC, 5);
    player->csp = 0;
    energy_use = 0;
    run("cast_school_spell(3, spell(3))");
    EXPECT_EQ(shown(), std::vector<std::string>{"You do not have enough mana to cast Detect Monsters."});
    EXPECT_EQ(energy_use, 0);
}

namespace {

// The player on a small level with a cave rat four grids east, and the module's scripts run.
struct sample_magic_devices : testing::Test {
    spell_level level{{
        "##########",
        "#........#",
        "#.@......#",
        "#........#",
        "##########",
    }};
    void SetUp() override {
        shown_start();
        rand_seed_state(3);
        level.monster(monster_fixture::race("Cave rat"), 2, 6);
        command_dir = 6;
    }
    void TearDown() override {
        command_dir = 0;
        lua_set_stick_levels(-1, -1);
        shown_stop();
    }
};

} // namespace

TEST_F(sample_magic_devices, a_wand_fires_its_spell_at_the_devices_level) {
    sample_scripts scripts;
    projection_recorder recorder(projection_seam::spells);
    lua_set_stick_levels(10, 20);
    bool noticed = false, used = false;
    lua_activate_stick(0, &noticed, &used);
    EXPECT_TRUE(used);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].typ, GF_MANA);
    // Level 10 rolls 7d4.
    EXPECT_GE(recorder.calls[0].dam, 7);
    EXPECT_LE(recorder.calls[0].dam, 28);
    EXPECT_EQ(recorder.calls[0].y, 2);
}

TEST_F(sample_magic_devices, a_staff_lights_the_area_and_a_spell_without_a_device_does_nothing) {
    sample_scripts scripts;
    lua_set_stick_levels(1, 5);
    struct row {
        int spell;
        bool noticed, used;
        const char* said;
    } rows[] = {
        {2, true, true, "You are surrounded by a white light."},
        {1, false, false, nullptr}, // Blink is cast from books only
        {99, false, false, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.spell);
        shown_clear();
        bool noticed = !r.noticed, used = !r.used;
        lua_activate_stick(r.spell, &noticed, &used);
        EXPECT_EQ(noticed, r.noticed);
        EXPECT_EQ(used, r.used);
        if (r.said) {
            EXPECT_EQ(shown(), std::vector<std::string>{r.said});
        }
    }
}

TEST_F(sample_magic_devices, new_devices_carry_a_spell_of_their_kind) {
    sample_scripts scripts;
    lua_State* L = script_host_state();
    for (int i = 0; i < 10; i++) {
        std::string wand = run_lua(L, "return get_random_stick(TV_WAND, 5)");
        EXPECT_TRUE(wand == "0" || wand == "4") << wand;
        EXPECT_EQ(run_lua(L, "local s = get_random_stick(TV_STAFF, 5) return s == 2 or s == 3"), "true");
    }
    EXPECT_EQ(run_lua(L, "return get_random_stick(TV_ROD, 5), get_stick_charges(4)"), "-1,7");
}
