// Chests and bashing on fixture grids: locks, traps and contents of chests, the easy counting that
// aims the open and disarm commands, and doors, fountains and altars bashed, with messages and energy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "player/bashing.h"
#include "player/chests.h"
#include "player/commands.h"
#include "player/map_commands.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Checks opening, disarming, closing, bashing and tunnelling on a 7 by 7 patch of floor with the
// player at 3, 3. A test sets a chest or a feature beside the player, sets skills or stats, and
// then either runs a whole command aimed by command_dir or calls the function beneath it, which
// returns whether to try again. The results are read from the object's pval, the grid, the
// messages and energy_use. The fixtures lend their own tables to globals and must give them back,
// because those tables die with the test.
constexpr int chest_kind = 1;

struct chests : testing::Test {
    object_fixture world{64, GOLD_KIND_FIRST + GOLD_KIND_COUNT};
    headless_session session;
    std::vector<trap_type> traps = std::vector<trap_type>(4);
    // The saved values are read while the fixture is being built, before SetUp points the globals
    // at its own table.
    trap_type* saved_traps = tr_info;
    u16 saved_max_traps = max_t_idx;
    char* saved_trap_names = tr_name;
    // Names are offsets into this text: offset 0 is the empty name and offset 1, used by trap 2,
    // is "needle".
    char trap_names[16] = "\0needle";

    void SetUp() override {
        shown_start();
        player_record_wipe();
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 7; x++) {
                cave_set_feat(y, x, FEAT_FLOOR);
                // Known and in view, so that commands treat what stands there as something the
                // player can see.
                cave_info_add(y, x, CAVE_MARK | CAVE_SEEN);
            }
        player->py = player->px = 3;
        player->lev = player->max_plv = 50; // experience gained says nothing more
        dun_level = 5;
        // Off by default, so that commands go where command_dir points; the test of the easy
        // options turns them on.
        easy_open = easy_disarm = FALSE;
        flush_failure = FALSE;
        energy_use = 0;
        world.kinds[chest_kind].tval = TV_CHEST;
        // Chests may spill gold, so each gold kind needs a type and a cost to be made from.
        for (int k = GOLD_KIND_FIRST; k < GOLD_KIND_FIRST + GOLD_KIND_COUNT; k++) {
            world.kinds[k].tval = TV_GOLD;
            world.kinds[k].cost = 10;
        }
        traps[2].difficulty = 5;
        traps[2].name = 1;
        tr_info = traps.data();
        max_t_idx = u16(traps.size());
        tr_name = trap_names;
        // Switches from the quick generator to the seeded one, so the same draws come on every run
        // and the bounds on chance below give the same answer each time.
        Rand_quick = FALSE;
        rand_seed_state(41);
    }
    void TearDown() override {
        Rand_quick = TRUE;
        tr_info = saved_traps;
        max_t_idx = saved_max_traps;
        tr_name = saved_trap_names;
        command_dir = command_count = 0;
        dun_level = 0;
        player_record_wipe();
        shown_stop();
    }
    // The pval is the chest's state: above 0 it is locked and trapped, below 0 disarmed with its
    // contents still inside, and 0 means emptied. The sval tells its size and how much it holds.
    s16 chest(int y, int x, int sval, int pval, bool known) {
        s16 o_idx = world.drop(chest_kind, y, x);
        o_list[o_idx].sval = byte(sval);
        o_list[o_idx].pval = pval;
        if (known) o_list[o_idx].ident |= IDENT_KNOWN;
        return o_idx;
    }
    // Starts at 1 because index 0 means no object, and passes over wiped entries and the chests
    // themselves.
    int objects_on_map() {
        int n = 0;
        for (int i = 1; i < o_max; i++)
            if (o_list[i].k_idx && o_list[i].tval != TV_CHEST) n++;
        return n;
    }
};

TEST_F(chests, a_picked_lock_sets_off_the_trap_and_spills_the_contents) {
    // The pval of 2 picks trap 2, the one filled in by SetUp. The chest is not known, so the
    // player learns of the trap by setting it off.
    s16 o_idx = chest(3, 4, 3, 2, false);
    player->skill_dis = 200;
    // Direction 6 is east, which leads from 3, 3 to the chest at y 3, x 4.
    command_dir = 6;
    do_cmd_open();
    EXPECT_EQ(energy_use, 100);
    std::vector<std::string> said = shown();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "You have picked the lock.");
    EXPECT_EQ(said[1], "You found a trap!");
    EXPECT_EQ(o_list[o_idx].pval, 0) << "emptied";
    EXPECT_TRUE(o_list[o_idx].ident & IDENT_KNOWN);
    int spilled = objects_on_map();
    EXPECT_GT(spilled, 0);
    EXPECT_LE(spilled, 6) << "a chest of sval 3 holds six things at most";
    EXPECT_EQ(object_level, dun_level) << "the object level returns to the depth";

    // An emptied chest has nothing more in it.
    shown_clear();
    command_dir = 6;
    do_cmd_open();
    // The same count as before: opening an empty chest makes nothing new.
    EXPECT_EQ(objects_on_map(), spilled);
    EXPECT_TRUE(shown().empty());
}

TEST_F(chests, a_failed_pick_keeps_the_chest_shut_and_asks_again) {
    s16 o_idx = chest(3, 4, 1, 60, false);
    player->skill_dis = 0;
    int failures = 0;
    for (int i = 0; i < 50; i++) {
        shown_clear();
        energy_use = 0;
        // Put back before each try, because a lucky pick in the round before has emptied the
        // chest.
        o_list[o_idx].pval = 60;
        // True means that the pick failed and may be repeated; the rare success is passed over
        // without checks.
        if (open_chest(3, 4, o_idx)) {
            failures++;
            EXPECT_EQ(shown(), std::vector<std::string>{"You failed to pick the lock."});
            EXPECT_EQ(energy_use, 100) << "a failed pick spends the turn";
            EXPECT_EQ(o_list[o_idx].pval, 60) << "the chest stays shut";
        }
    }
    // At 2 % a try, about one success in 50 is expected, so 40 failures leave plenty of room.
    EXPECT_GE(failures, 40) << "2 % per try at worst";
}

TEST_F(chests, disarming_a_chest) {
    struct disarm_case {
        int pval;
        bool known;
        int skill;
        const char* said;
        int pval_after;
        // Whether disarm_chest asks to be repeated; none of these outcomes does.
        bool more;
    } cases[] = {
        {2, false, 200, "I don't see any traps.", 2, false},
        {-2, true, 200, "The chest is not trapped.", -2, false},
        {0, true, 200, "The chest is not trapped.", 0, false},
        {2, true, 200, "You have disarmed the chest.", -2, false},
    };
    for (const disarm_case& c : cases) {
        SCOPED_TRACE(c.said);
        shown_clear();
        s16 o_idx = chest(3, 4, 1, c.pval, c.known);
        player->skill_dis = s16(c.skill);
        energy_use = 0;
        EXPECT_EQ(disarm_chest(3, 4, o_idx), c.more);
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        // Disarming turns 2 into -2, which keeps the contents for a later opening. A trap the
        // player does not know of is left set.
        EXPECT_EQ(o_list[o_idx].pval, c.pval_after);
        // The turn is spent even when there is nothing to disarm.
        EXPECT_EQ(energy_use, 100);
        // Takes the chest off the grid, so that the next case's chest lies there alone.
        cave_grid[3][4].o_idx = 0;
    }
}

TEST_F(chests, a_clumsy_disarm_fails_or_sets_the_trap_off) {
    s16 o_idx = chest(3, 4, 1, 2, true);
    player->skill_dis = 3; // below 6: a miss always sets the trap off
    int set_off = 0;
    for (int i = 0; i < 20; i++) {
        shown_clear();
        // Set again each round, because setting the trap off or disarming it changes the pval.
        o_list[o_idx].pval = 2;
        bool more = disarm_chest(3, 4, o_idx);
        std::vector<std::string> said = shown();
        ASSERT_FALSE(said.empty());
        // A disarm that happens to succeed says something else and is simply not counted.
        if (said[0] == "You set off a trap!") {
            set_off++;
            EXPECT_FALSE(more);
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[1], "You found a trap!");
        }
    }
    EXPECT_GT(set_off, 15);
}

// The easy options aim the command at the only thing around; none around costs nothing.
TEST_F(chests, easy_open_and_easy_disarm_aim_at_the_only_chest_or_door) {
    easy_open = easy_disarm = TRUE;
    do_cmd_open();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to open."});
    EXPECT_EQ(energy_use, 0);

    player->skill_dis = 200;
    s16 o_idx = chest(2, 2, 5, 2, true);
    do_cmd_disarm(); // no direction is asked: the one known trap is aimed at
    EXPECT_EQ(o_list[o_idx].pval, -2);
    do_cmd_open(); // the disarmed chest still holds its contents, and opens without a pick
    EXPECT_EQ(o_list[o_idx].pval, 0);

    // The only open door around, so the close command finds its target without asking for a
    // direction too.
    cave_set_feat(3, 2, FEAT_OPEN);
    shown_clear();
    energy_use = 0;
    do_cmd_close();
    EXPECT_EQ(cave_grid[3][2].feat, FEAT_DOOR_HEAD);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(chests, a_worn_body_without_hands_opens_and_bashes_nothing) {
    // Race 1 is left blank, so its body has no parts and therefore no hands.
    std::vector<monster_race> races(2);
    monster_race* saved = r_info;
    u16 saved_max = max_r_idx;
    r_info = races.data();
    max_r_idx = 2;
    player->body_monster = 1;
    cave_set_feat(3, 4, FEAT_DOOR_HEAD);
    struct refusal {
        void (*command)();
        const char* said;
    } cases[] = {
        {do_cmd_open, "You cannot open doors."},
        {do_cmd_bash, "You cannot do that."},
    };
    for (const refusal& c : cases) {
        shown_clear();
        energy_use = 0;
        command_dir = 6;
        c.command();
        EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        // A refusal comes before any effort, so the turn is not spent and the door stays as it
        // was.
        EXPECT_EQ(energy_use, 0);
        EXPECT_EQ(cave_grid[3][4].feat, FEAT_DOOR_HEAD);
    }
    s16 o_idx = chest(3, 2, 1, 0, true);
    shown_clear();
    EXPECT_FALSE(open_chest(3, 2, o_idx));
    EXPECT_EQ(shown(), std::vector<std::string>{"You cannot open chests."});
    // The fixture does not save r_info, and the local vector ends with this test, so the pointer
    // must be put back here.
    r_info = saved;
    max_r_idx = saved_max;
    command_dir = 0;
}

// The same map, globals and helpers under a suite name of its own.
struct bashing : chests {};

TEST_F(bashing, a_strong_bash_crashes_the_door_open_and_steps_in) {
    // The highest stat index, which gives the bash its best chance.
    player->stat_ind[A_STR] = 37;
    cave_set_feat(3, 4, FEAT_DOOR_HEAD + 7); // the strongest lock
    command_dir = 6;
    do_cmd_bash();
    std::vector<std::string> said = shown();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "You smash into the door!");
    EXPECT_EQ(said[1], "The door crashes open!");
    int feat = cave_grid[3][4].feat;
    EXPECT_TRUE(feat == FEAT_OPEN || feat == FEAT_BROKEN);
    EXPECT_EQ(player->px, 4) << "the basher goes through";
    EXPECT_EQ(energy_use, 100);
}

TEST_F(bashing, a_weak_bash_holds_or_throws_the_basher_off_balance) {
    cave_set_feat(3, 4, FEAT_DOOR_TAIL); // chance 1 % for the weakest
    struct weak_case {
        // Stat index and level decide what follows a failed bash: 37 and 50 keep the player steady
        // and let him try again, 0 and 0 throw him off balance and paralyse him.
        int dex, lev;
        const char* said;
        bool more, paralysed;
    } cases[] = {
        {37, 50, "The door holds firm.", true, false},
        {0, 0, "You are off-balance.", false, true},
    };
    for (const weak_case& c : cases) {
        SCOPED_TRACE(c.said);
        player->stat_ind[A_STR] = 0;
        player->stat_ind[A_DEX] = s16(c.dex);
        player->lev = s16(c.lev);
        player->paralyzed = 0;
        int same = 0;
        for (int i = 0; i < 10; i++) {
            shown_clear();
            // A lucky bash opens the door and moves the player through it, so both are put back
            // before each try.
            cave_set_feat(3, 4, FEAT_DOOR_TAIL);
            player->px = 3;
            bool more = bash_door(3, 4, 6);
            std::vector<std::string> said = shown();
            // The first message is always the smash and the second the outcome. Tries where the
            // door gives way do not match and are left out, which is why 8 of 10 are enough.
            if (said.size() == 2 && said[1] == c.said) {
                same++;
                EXPECT_EQ(more, c.more);
                EXPECT_EQ(player->paralyzed > 0, c.paralysed);
            }
        }
        EXPECT_GE(same, 8);
    }
}

TEST_F(bashing, altars_are_refused_and_fountains_break) {
    cave_set_feat(3, 4, FEAT_ALTAR_HEAD);
    command_dir = 6;
    do_cmd_bash();
    EXPECT_EQ(shown(), std::vector<std::string>{"Are you mad ? You want to anger the gods ?"});
    EXPECT_EQ(energy_use, 0);

    cave_set_feat(3, 4, FEAT_FOUNTAIN);
    player->stat_ind[A_STR] = 37;
    bool broke = false;
    for (int i = 0; i < 40 && !broke; i++) {
        shown_clear();
        // A fountain can withstand a bash, so the loop repeats until its grid turns to deep water;
        // the function asks for another try exactly as long as it stands.
        bool more = bash_fountain(3, 4);
        broke = cave_grid[3][4].feat == FEAT_DEEP_WATER;
        EXPECT_EQ(more, !broke);
        EXPECT_EQ(shown()[0], "You smash into the fountain!");
    }
    EXPECT_TRUE(broke);
    EXPECT_EQ(shown().back(), "The fountain breaks!");

    cave_set_feat(3, 4, FEAT_FLOOR);
    shown_clear();
    command_dir = 6;
    do_cmd_bash();
    EXPECT_EQ(shown(), std::vector<std::string>{"You see nothing there to bash."});
}

// With objects to draw, a large chest spills made objects and dug-out rubble now and then hides one.
struct finds : chests {
    // A single entry, for kind 2, so that every object drawn is of one kind and can be counted.
    std::vector<alloc_entry> table{alloc_entry{2, 0, 100, 100, 100}};
    std::vector<byte> allow = std::vector<byte>(GOLD_KIND_FIRST + GOLD_KIND_COUNT);
    alloc_entry* saved_table = kind_alloc_table;
    s16 saved_size = kind_alloc_size;
    byte* saved_allow = k_allow_special;
    void SetUp() override {
        chests::SetUp();
        kind_alloc_table = table.data();
        kind_alloc_size = s16(table.size());
        k_allow_special = allow.data();
        // Anything prepared earlier belongs to another table, so the mark is cleared before
        // get_obj_num_prep works out the chances for this one.
        kind_legal_prepared = false;
        get_obj_num_hook = nullptr;
        set_object_theme(obj_theme{});
        get_obj_num_prep();
    }
    void TearDown() override {
        kind_alloc_table = saved_table;
        kind_alloc_size = saved_size;
        k_allow_special = saved_allow;
        // Cleared again, since what was prepared here no longer fits the table put back.
        kind_legal_prepared = false;
        chests::TearDown();
    }
    int objects_of_kind(int k_idx) {
        int n = 0;
        for (int i = 1; i < o_max; i++)
            if (o_list[i].k_idx == k_idx) n++;
        return n;
    }
};

TEST_F(finds, a_large_chest_spills_objects_and_rubble_hides_some) {
    s16 o_idx = chest(3, 4, 6, 2, true);
    // Called directly, so that neither lock nor trap comes into play.
    chest_drop_contents(3, 4, o_idx);
    EXPECT_EQ(objects_of_kind(2), 4) << "a large chest of sval 6 holds four objects, none of them gold";
    EXPECT_EQ(o_list[o_idx].pval, 0);

    player->inventory_real[INVEN_TOOL].k_idx = 1;
    player->inventory_real[INVEN_TOOL].tval = TV_DIGGING;
    // Far more than rubble needs, so each call clears it at once and tunnel_at has no reason to
    // ask for another turn.
    player->skill_dig = 5000;
    world.cave.set_flags(FEAT_RUBBLE, FF1_NO_WALK | FF1_TUNNELABLE);
    int found = 0;
    for (int i = 0; i < 100; i++) {
        shown_clear();
        cave_set_feat(3, 2, FEAT_RUBBLE);
        cave_info_add(3, 2, CAVE_MARK | CAVE_SEEN);
        // Forgets the find of the round before, so that a set index afterwards means something new
        // was hidden here.
        cave_grid[3][2].o_idx = 0;
        EXPECT_FALSE(tunnel_at(3, 2, 4));
        std::vector<std::string> said = shown();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], "You have removed the rubble.");
        if (cave_grid[3][2].o_idx) {
            found++;
            EXPECT_EQ(said.back(), "You have found something!");
        }
        // Wipes the finds by hand, and in the first round the chest's four objects too, so that
        // they do not pile up in the list over 100 rounds.
        for (int k = 1; k < o_max; k++)
            if (o_list[k].k_idx == 2) o_list[k] = object_type{};
    }
    // About 10 finds in 100 are expected; the bounds are wide enough for chance but would catch
    // rubble that hides nothing or hides something every time.
    EXPECT_GT(found, 2);
    EXPECT_LT(found, 25) << "one time in ten";
}

} // namespace
