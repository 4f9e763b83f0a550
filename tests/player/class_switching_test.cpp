// What scripts change of the character: class, specialty, subrace and its slot, subrace titles, the
// rebirth after a switch, and piety.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/player_info.h"
#include "player/class_switching.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// Ten subraces, each titled by its number, in one shared name block as the loader lays them out.
struct subrace_world {
    std::vector<player_race_mod> mods = std::vector<player_race_mod>(10);
    std::string names;
    player_race_mod* saved_mods;
    u16 saved_max;
    char* saved_names;
    explicit subrace_world(int count) : saved_mods(race_mod_info), saved_max(max_rmp_idx), saved_names(rmp_name) {
        names.push_back('\0');
        for (int i = 0; i < 10; i++) {
            mods[size_t(i)].title = u32(names.size());
            names += "Sub" + std::to_string(i);
            names.push_back('\0');
            mods[size_t(i)].r_mhp = s8(i);
            mods[size_t(i)].luck = s8(10 + i);
        }
        race_mod_info = mods.data();
        max_rmp_idx = u16(count);
        rmp_name = names.data();
    }
    ~subrace_world() {
        race_mod_info = saved_mods;
        max_rmp_idx = saved_max;
        rmp_name = saved_names;
    }
};

struct class_switching : testing::Test {
    headless_session session;
    void SetUp() override {
        shown_start();
        player_world_start();
    }
    void TearDown() override {
        player_world_stop();
        shown_stop();
    }
};

TEST_F(class_switching, a_subrace_outside_the_table_changes_nothing) {
    subrace_world w(10);
    switch_subrace(2, false);
    for (int r : {-1, 10, 255, 1000}) {
        SCOPED_TRACE(r);
        switch_subrace(r, true);
        EXPECT_EQ(player->pracem, 2);
        EXPECT_EQ(race_mod_ptr, &race_mod_info[2]);
    }
    // A module with fewer than ten subraces has no slot to keep a subrace in.
    subrace_world few(3);
    switch_subrace(SUBRACE_SAVE, true);
    EXPECT_EQ(player->pracem, 2);
}

TEST_F(class_switching, the_slot_keeps_the_current_subrace_and_its_title) {
    subrace_world w(10);
    const u32 slot_title = w.mods[SUBRACE_SAVE].title;
    switch_subrace(3, false);
    switch_subrace(SUBRACE_SAVE, true);
    EXPECT_EQ(player->pracem, SUBRACE_SAVE);
    EXPECT_EQ(race_mod_ptr, &race_mod_info[SUBRACE_SAVE]);
    EXPECT_EQ(race_mod_info[SUBRACE_SAVE].luck, 13);
    EXPECT_EQ(race_mod_info[SUBRACE_SAVE].title, slot_title);
    EXPECT_STREQ(get_subrace_title(SUBRACE_SAVE), "Sub3");
    // Switching into the slot from the slot copies nothing.
    race_mod_info[SUBRACE_SAVE].luck = 1;
    switch_subrace(SUBRACE_SAVE, true);
    EXPECT_EQ(race_mod_info[SUBRACE_SAVE].luck, 1);
}

// A title longer than the old one was copied over the next subraces' names in the shared block.
TEST_F(class_switching, a_new_title_never_writes_over_the_other_names) {
    subrace_world w(10);
    const std::string block = w.names;
    std::string long_title(200, 'x');
    set_subrace_title(4, long_title.c_str());
    EXPECT_EQ(std::string(get_subrace_title(4)), std::string(79, 'x'));
    EXPECT_STREQ(get_subrace_title(5), "Sub5");
    EXPECT_EQ(w.names, block);
    for (int r : {-1, 10}) {
        SCOPED_TRACE(r);
        set_subrace_title(r, "Nobody");
        EXPECT_STREQ(get_subrace_title(r), "");
    }
    // Another module's name block starts with its own titles.
    subrace_world other(10);
    EXPECT_STREQ(get_subrace_title(4), "Sub4");
}

// A hit die summing to 0 left the hit-point rolls nothing to roll, and one past a byte wrapped.
TEST_F(class_switching, rebirth_sums_the_factors_and_keeps_a_hit_die) {
    struct {
        int race_hp, mod_hp, class_hp;
        byte hitdie;
    } cases[] = {{10, 2, 5, 17}, {0, 0, 0, 1}, {200, 100, 50, 255}};
    race_ptr->r_exp = 100;
    race_mod_ptr->r_exp = 20;
    cp_ptr->c_exp = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitdie);
        race_ptr->r_mhp = byte(c.race_hp);
        race_mod_ptr->r_mhp = s8(c.mod_hp);
        cp_ptr->c_mhp = s16(c.class_hp);
        player->lev = 5;
        player->max_plv = 9;
        do_rebirth();
        EXPECT_EQ(player->hitdie, c.hitdie);
        EXPECT_EQ(player->expfact, 150);
        EXPECT_EQ(player->max_plv, player->lev);
    }
}

TEST_F(class_switching, class_and_specialty_switch_only_to_records_that_exist) {
    switch_class(0);
    switch_subclass(1);
    EXPECT_EQ(player->pspec, 1);
    EXPECT_EQ(spec_ptr, &class_info[0].spec[1]);
    for (int c : {-1, 1, 99}) {
        SCOPED_TRACE(c);
        switch_class(c);
        EXPECT_EQ(player->pclass, 0);
        EXPECT_EQ(cp_ptr, &class_info[0]);
    }
    switch_subclass(PLAYER_SPECS);
    EXPECT_EQ(player->pspec, 1);
}

TEST_F(class_switching, piety_is_held_to_its_limits) {
    struct {
        s32 value, stored;
    } cases[] = {{400000, 300000}, {-400000, -300000}, {1234, 1234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        set_grace(c.value);
        EXPECT_EQ(player->grace, c.stored);
    }
}

} // namespace
