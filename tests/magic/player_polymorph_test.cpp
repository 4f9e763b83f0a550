// The polymorph of the player on a small world of four races: what levels 1, 25 and 50 change, the
// message and its article, the race drawn, a race table with no other race, and polymorphed wounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "cave/level_state.h"
#include "gamedata/init_tables.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "magic/player_polymorph.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// Race names as the race file stores them: one block, each name after a NUL.
const char race_names[] = "\0Human\0Elf\0Orc\0Ent";
constexpr u32 name_at[] = {1, 7, 11, 15};
constexpr s16 race_exp[] = {100, 120, 110, 300};
const char* const names[] = {"Human", "Elf", "Orc", "Ent"};

struct polymorph : testing::Test {
    headless_session session;
    std::vector<player_race> races;
    std::vector<s8> owned;
    std::vector<s16> depths = std::vector<s16>(1, 0);
    s16* saved_depths = max_dlv;
    char* saved_names = nullptr;
    s8* saved_powers = nullptr;
    void SetUp() override {
        player_world_start();
        shown_start();
        races.assign(4, race_info[0]);
        for (int r = 0; r < 4; r++) {
            races[size_t(r)].title = name_at[r];
            races[size_t(r)].r_exp = race_exp[r];
        }
        race_info = races.data();
        max_rp_idx = 4;
        saved_names = rp_name;
        rp_name = const_cast<char*>(race_names);
        saved_powers = player->powers;
        if (!power_table) init_power_table();
        owned.assign(size_t(power_max), 0);
        player->powers = owned.data();
        max_dlv = depths.data();
        current_dungeon_idx = 0;
        start_character(1);
    }
    void TearDown() override {
        rp_name = saved_names;
        max_dlv = saved_depths;
        player->powers = saved_powers;
        shown_stop();
        player_world_stop();
    }
    void start_character(int lev) {
        player->prace = 0;
        player_point_records();
        player->psex = SEX_MALE;
        sex_ptr = &sex_info[SEX_MALE];
        player->lev = player->max_plv = s16(lev);
        player->mhp = player->chp = 1000;
        player->cut = 0;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = player->stat_max[s] = 18;
        shown_clear();
    }
    static void reseed(u32 seed) {
        Rand_quick = FALSE;
        rand_state_table.index = 0;
        rand_seed_state(seed);
    }
    static std::string race_message() {
        for (const std::string& line : shown())
            if (line.rfind("You turn into a", 0) == 0) return line;
        return "";
    }
    static bool said(const std::string& text) {
        const std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// The message names the new race with its article, or after one of the adjectives.
bool well_formed(const std::string& message, int race) {
    const std::string name = names[race];
    const std::string article = std::strchr("AEIOU", name[0]) ? "an " : "a ";
    if (message == "You turn into " + article + name + "!") return true;
    for (const char* adjective : {"male", "female", "deformed", "deformed male", "deformed female"})
        if (message == std::string("You turn into a ") + adjective + " " + name + "!") return true;
    return false;
}

TEST_F(polymorph, the_changes_grow_with_the_level) {
    for (int lev : {1, 25, 50}) {
        int race_changes = 0;
        for (u32 seed = 1; seed <= 30; seed++) {
            SCOPED_TRACE(std::to_string(lev) + " seed " + std::to_string(seed));
            start_character(lev);
            reseed(seed);
            polymorph_self();
            ASSERT_FALSE(shown().empty());
            EXPECT_EQ(shown()[0], "You feel a change coming over you...");
            const std::string message = race_message();
            if (message.empty()) {
                EXPECT_EQ(player->prace, 0);
                continue;
            }
            race_changes++;
            // Never the same race, and never one dearer than the limit (at most 100 + 3 × 49).
            EXPECT_NE(player->prace, 0);
            EXPECT_NE(player->prace, 3);
            EXPECT_TRUE(well_formed(message, player->prace)) << message;
            EXPECT_EQ(player->expfact, race_exp[player->prace] + cp_ptr->c_exp + race_mod_ptr->r_exp);
            EXPECT_EQ(race_ptr, &race_info[player->prace]);
            EXPECT_EQ(player->max_plv, player->lev); // the new race's experience table sets the level
        }
        if (lev == 50) {
            EXPECT_GT(race_changes, 0);
        }
    }
}

TEST_F(polymorph, a_level_one_race_change_spends_the_whole_budget) {
    races[2].r_exp = 100; // the budget left after the change draws no race dearer than 100
    for (u32 seed = 1; seed <= 400; seed++) {
        start_character(1);
        reseed(seed);
        polymorph_self();
        if (race_message().empty()) continue;
        SCOPED_TRACE(seed);
        // After the race nothing else happens: no stat was swapped or lowered, no wound opened.
        for (int s = 0; s < STAT_COUNT; s++)
            EXPECT_EQ(player->stat_cur[s], 18);
        EXPECT_EQ(player->cut, 0);
        EXPECT_FALSE(said("Your wounds are polymorphed into less serious ones."));
        EXPECT_FALSE(said("Your internal organs are rearranged!"));
        return;
    }
    FAIL() << "no seed changed the race at level 1";
}

TEST_F(polymorph, a_race_table_without_another_cheap_race_ends_the_draw) {
    // Only the current race and one too dear: the draw found no race and never ended.
    races.resize(2);
    races[1].r_exp = 500;
    max_rp_idx = 2;
    for (u32 seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        start_character(50);
        reseed(seed);
        polymorph_self();
        EXPECT_EQ(player->prace, 0);
        EXPECT_EQ(race_message(), "");
    }
}

TEST_F(polymorph, wounds_lighten_or_a_new_one_opens) {
    int untouched = 0, new_wounds = 0, lightened = 0;
    for (u32 seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        start_character(20);
        reseed(seed);
        polymorph_wounds();
        if (shown().empty()) {
            untouched++;
            continue;
        }
        EXPECT_TRUE(said("A new wound was created!"));
        EXPECT_GT(player->cut, 0);
        new_wounds++;
    }
    EXPECT_GT(untouched, new_wounds); // an unhurt player is left alone four times in five
    EXPECT_GT(new_wounds, 0);
    for (u32 seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(seed);
        start_character(20);
        player->cut = 500;
        reseed(seed);
        polymorph_wounds();
        EXPECT_TRUE(said("Your wounds are polymorphed into less serious ones."));
        if (!said("A new wound was created!")) {
            EXPECT_LT(player->cut, 500);
            lightened++;
        }
    }
    EXPECT_GT(lightened, 0);
}

} // namespace
