// The pets and companions menu: its free refusals, the orders, and dismissal through the monster list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/tracking.h"
#include "foundation/command_reader.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives the pets and companions menu through the keyboard: order queues the keys, do_cmd_pet
// reads them, and the tests compare the pet settings, the monster list and the messages. Monsters
// come from friend_at, which places one of a common race and gives it the status that decides
// whether the menu treats it as a pet, a companion or neither. The keys must be queued before the
// command runs, and keys the menu did not read stay queued for the next order unless they are
// cleared.
struct pet_commands : testing::Test {
    monster_fixture f;
    headless_session session;
    int race = 0;
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
        race = f.race("Cave rat");
        energy_use = 0;
    }
    void TearDown() override { shown_stop(); }
    s16 friend_at(int y, int x, int status) {
        s16 m = f.add(race, y, x);
        // The status is set after the monster is placed, so it overrides whatever the fixture gave
        // it.
        m_list[m].status = s16(status);
        return m;
    }
    void order(const char* keys) {
        // Forgets remembered answers and any direction already given, so the command must take its
        // input from the scripted keys.
        repeat_reset();
        command_dir = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_pet();
    }
    bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

TEST_F(pet_commands, orders_take_no_time_and_refusals_change_nothing) {
    // One pet serves all the cases. Without it the menu would be refused and none of the orders
    // could take effect.
    friend_at(5, 5, MSTATUS_PET);
    struct {
        const char* what;
        const char* keys;
        int distance;
        bool doors;
    } cases[] = {
        {"call pets", "c", 1, false},
        {"seek and destroy", "e", 255, false},
        {"follow me", "d", 6, false},
        {"escape", "{Escape}", 9, false},
        {"a key out of the menu rings and waits", "z{Escape}", 9, false},
        {"give target to a friend does nothing", "h", 9, false},
        {"a capital asks first: no", "Cn{Escape}", 9, false},
        {"a capital asks first: yes", "Cy", 1, false},
        {"the list is shown and hidden again", "* c", 1, false},
        {"open doors", "f", 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case: a distance of 9 afterwards means that the order left the setting
        // alone, as 1, 6 and 255 are the values that the orders set.
        player->pet_follow_distance = 9;
        player->pet_open_doors = FALSE;
        order(c.keys);
        EXPECT_EQ(player->pet_follow_distance, c.distance);
        EXPECT_EQ(player->pet_open_doors != 0, c.doors);
        // The energy is set to zero only in SetUp, so this also shows that no earlier case spent
        // any.
        EXPECT_EQ(energy_use, 0);
    }
}

TEST_F(pet_commands, no_menu_for_the_confused_or_the_friendless) {
    struct {
        bool confused;
        int status;
        const char* said;
    } cases[] = {
        {true, MSTATUS_PET, "You are too confused to command your pets"},
        {false, MSTATUS_NEUTRAL, "You have no pets/companions."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        shown_clear();
        player->confused = c.confused ? 10 : 0;
        // The confused case has a real pet, so only the confusion can refuse the menu. The other
        // has just a neutral monster, which does not count.
        s16 m = friend_at(5, 5, c.status);
        player->pet_follow_distance = 9;
        // The keys would call the pets, had the menu been shown.
        order("c");
        EXPECT_TRUE(said(c.said));
        EXPECT_EQ(player->pet_follow_distance, 9);
        // The pet of the first case must go, or the second would find a pet and show the menu.
        delete_monster_idx(m);
        // The refused command never read its key, which would otherwise be taken by the next
        // order.
        session.backend.clear_script();
    }
    player->confused = 0;
}

// Dismissed pets left the player's target naming a freed slot; the list's deletion clears every holder.
TEST_F(pet_commands, dismissal_goes_through_the_monster_list) {
    s16 pet = friend_at(5, 5, MSTATUS_PET);
    s16 ally = friend_at(5, 6, MSTATUS_FRIEND);
    s16 companion = friend_at(5, 7, MSTATUS_COMPANION);
    s16 enemy = friend_at(5, 8, MSTATUS_ENEMY);
    // Target and tracking point at the two monsters about to go, so both must come back as 0
    // rather than keep the index of an emptied slot.
    target_who = pet;
    tracked_monster = ally;
    // The first key picks the dismissal of pets and the second confirms it. Both the pet and the
    // friend count, hence two in the message, while the companion and the enemy stay.
    order("ay");
    EXPECT_TRUE(said("You have dismissed 2 pets."));
    EXPECT_EQ(m_list[pet].r_idx, 0);
    EXPECT_EQ(m_list[ally].r_idx, 0);
    EXPECT_EQ(cave_grid[5][5].m_idx, 0);
    EXPECT_EQ(target_who, 0);
    EXPECT_EQ(tracked_monster, 0);
    EXPECT_NE(m_list[companion].r_idx, 0);
    EXPECT_NE(m_list[enemy].r_idx, 0);

    // One by one, the first refused; a race that cannot die stays whatever the answer.
    s16 kept = friend_at(6, 5, MSTATUS_COMPANION);
    int undying = f.race("Tunnel goblin");
    s16 deathless = f.add(undying, 6, 6);
    m_list[deathless].status = MSTATUS_COMPANION;
    // The flag belongs to the race, not to the single monster, so a second race is used; on the
    // first it would also protect the companions that are meant to be dismissible.
    r_info[undying].flags7 |= RF7_NO_DEATH;
    shown_clear();
    order("bnny");
    // Three companions are in the list, but the message must count only the one that really left.
    EXPECT_TRUE(said("You have dismissed 1 companion."));
    EXPECT_NE(m_list[deathless].r_idx, 0);
    // They are asked in list order: the first refused, the second dismissed.
    EXPECT_NE(m_list[std::min(companion, kept)].r_idx, 0);
    // Which of the two has the lower index is not assumed, because the newer one was placed after
    // two slots had been freed. The higher index is the one asked later, and so the one dismissed.
    EXPECT_EQ(m_list[std::max(companion, kept)].r_idx, 0);
}

TEST_F(pet_commands, pickup_off_makes_every_pet_drop_what_it_carries) {
    s16 pet = friend_at(5, 5, MSTATUS_PET);
    s16 o = f.give(pet);
    // The order switches the setting, so it has to start on for the key to turn it off and cause
    // the drop.
    player->pet_pickup_items = TRUE;
    order("g");
    EXPECT_FALSE(player->pet_pickup_items);
    EXPECT_EQ(m_list[pet].hold_o_idx, 0);
    // Carrying is recorded on both sides, in the monster and in the object. Clearing just one
    // would leave an object that claims a holder, or a monster that still points at it.
    EXPECT_EQ(o_list[o].held_m_idx, 0);
}

} // namespace
