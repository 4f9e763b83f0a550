// Traps going off on small levels: the effect of each index class, the thefts, the moving stairs, the
// trap field, the trap door of a chest, and the objects traps make or move when the module or the level
// has no room for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_activate.h"
#include "cave/trap_place.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "magic/effect_types.h"
#include "magic/projection_path.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Counting starts at 1 because kind 0 marks an empty slot; K_COUNT sizes the kind table.
enum { K_ARROW = 1, K_POTION, K_SCROLL, K_SWORD, K_COUNT };

// The player starts at row 3, column 9; the open floor is rows 1 to 5 and columns 1 to 18.
const std::vector<std::string> room = {
    "####################", "#..................#", "#..................#", "#........@.........#",
    "#..................#", "#..................#", "####################",
};

// Runs each test on a small level with trap and object kind tables of its own. SetUp points the
// game's globals at tables held in the fixture and TearDown puts the old pointers back, since
// these tables die with the fixture.
struct trap_world : testing::Test {
    headless_session session;
    spell_level level{room};
    // Large enough for the highest index the tests set off, 176, to lie inside the table, so its
    // message comes from the effect and not from the range check.
    std::vector<trap_type> traps = std::vector<trap_type>(180);
    // Names are offsets into one block of text; the leading zero byte makes offset 0 the empty
    // name and offset 1 the start of "test trap".
    std::string trap_names = std::string(1, '\0') + "test trap";
    std::vector<object_kind> kinds = std::vector<object_kind>(K_COUNT);
    std::string names = std::string(1, '\0');
    // The saved members copy the globals while the fixture is being built, which is before SetUp
    // replaces them.
    trap_type* saved_traps = tr_info;
    u16 saved_max_t = max_t_idx;
    char* saved_tr_name = tr_name;
    char* saved_k_name = k_name;
    object_kind* saved_kinds = k_info;
    u16 saved_max_k = max_k_idx;
    s16* saved_max_dlv = max_dlv;
    // Deepest level reached per dungeon. The tests run in dungeon 0, so changing the first entry
    // changes how strong the traps are.
    s16 deepest[4] = {30, 30, 30, 30};

    void SetUp() override {
        shown_start();
        rand_seed_state(7);
        // Dice of 2d1 have the single outcome 2, which leaves the growth with depth as the only
        // source of spread in the damage.
        for (trap_type& t : traps)
            t.name = 1, t.dd = 2, t.ds = 1;
        tr_info = traps.data();
        max_t_idx = static_cast<u16>(traps.size());
        tr_name = trap_names.data();
        // In a kind's name "&" stands for the article and "~" for the plural ending, which is how
        // the missile messages get "an Arrow" and "4 Arrows".
        kind(K_ARROW, "& Arrow~", TV_ARROW, 1);
        kind(K_POTION, "Potion~", TV_POTION, 6);
        kind(K_SCROLL, "Scroll~", TV_SCROLL, SV_SCROLL_WORD_OF_RECALL);
        kind(K_SWORD, "Sword~", TV_SWORD, 1);
        k_info = kinds.data();
        max_k_idx = K_COUNT;
        // Taken only after the last kind is added: appending a name can move the string's buffer
        // and would leave this pointer dangling.
        k_name = names.data();
        max_dlv = deepest;
        current_dungeon_idx = 0;
        dun_level = 5;
        player->lev = 20;
        // Enough hit points that the damage of a trap can be measured without the player dying of
        // it.
        player->mhp = player->chp = 5000;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = player->stat_max[s] = 18 + 50;
    }
    void TearDown() override {
        tr_info = saved_traps, max_t_idx = saved_max_t, tr_name = saved_tr_name;
        k_info = saved_kinds, max_k_idx = saved_max_k, k_name = saved_k_name;
        max_dlv = saved_max_dlv;
        shown_stop();
    }
    // Fills one entry of the kind table. The name's offset is the length of the text before the
    // name is appended, and the zero byte after it ends the name.
    void kind(int k, const char* name, byte tval, byte sval) {
        kinds[k].name = static_cast<u32>(names.size());
        names += name;
        names += '\0';
        kinds[k].tval = tval;
        kinds[k].sval = sval;
        kinds[k].power = -1;
        kinds[k].aware = TRUE;
        kinds[k].easy_know = TRUE;
    }
    // Puts the trap under the player and sets it off with no chest involved. The result is what
    // the activation returns, which the tables below list as id.
    bool go_off(int t_idx) {
        cave_grid[player->py][player->px].t_idx = static_cast<s16>(t_idx);
        return activate_trap(player->py, player->px, nullptr, -1);
    }
    // Gives an empty string when nothing was shown, so a silent trap can be listed with "" as its
    // message.
    std::string first_message() {
        std::vector<std::string> s = shown();
        return s.empty() ? "" : s[0];
    }
    // Compares whole lines, not parts of them, against everything shown since the last clear.
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // Live objects of the kind on the grid, counted by their stacks' sizes.
    int items_at(int k_idx, int y, int x) {
        int n = 0;
        // Follows the grid's pile from object to object; index 0 ends it.
        for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
            if (o_list[o].k_idx == k_idx) n += o_list[o].number;
        return n;
    }
    int level_items(int k_idx) {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                n += items_at(k_idx, y, x);
        return n;
    }
    // Writes the pack slot directly over whatever it held. The count is set after object_prep,
    // which fills in the record, and callers set further fields through the returned pointer.
    object_type* carry(int slot, int k_idx, int number = 1) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        o->number = static_cast<byte>(number);
        return o;
    }
    // Takes every free slot of the object list, so nothing new can be placed.
    void fill_object_list() {
        // o_pop gives 0 once the list is full, which ends the loop. Giving each record a kind
        // marks it as taken; none is linked to a grid, so the item counts do not see these swords.
        while (s16 o = o_pop())
            object_prep(&o_list[o], K_SWORD);
    }
};

TEST_F(trap_world, stat_drains_take_the_stat_the_index_names) {
    struct row {
        int t_idx, stat;
        bool permanent;
    } cases[] = {{1, A_STR, false},  {3, A_STR, true},  {4, A_INT, false},  {9, A_WIS, true},
                 {10, A_DEX, false}, {15, A_CON, true}, {16, A_CHR, false}, {18, A_CHR, true}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.t_idx);
        // Both values go back to 68 before each case, or a stat drained by an earlier row would
        // still show as lowered.
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = player->stat_max[s] = 18 + 50;
        EXPECT_TRUE(go_off(c.t_idx));
        for (int s = 0; s < STAT_COUNT; s++) {
            // Checks all the stats, so a trap that drains the wrong one, or a second one, fails as
            // well.
            EXPECT_EQ(player->stat_cur[s] < 68, s == c.stat) << s;
            if (s == c.stat) {
                // A passing drain lowers the current value alone; a permanent one lowers the
                // maximum with it.
                EXPECT_EQ(player->stat_max[s] < 68, c.permanent);
            }
        }
    }
}

TEST_F(trap_world, balls_are_trap_projections_centred_on_the_player) {
    projection_recorder rec(projection_seam::spells);
    struct row {
        int t_idx, rad, typ;
    } cases[] = {{60, 1, GF_ELEC},     {64, 1, GF_FIRE},    {81, 1, GF_GRAVITY},    {82, 3, GF_ELEC},
                 {103, 3, GF_GRAVITY}, {161, 1, GF_ROCKET}, {167, 1, GF_PSI_DRAIN}, {168, 3, GF_NUKE},
                 {169, 3, GF_PSI},     {175, 1, GF_FIRE}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.t_idx);
        rec.calls.clear();
        go_off(c.t_idx);
        // One activation must make exactly one projection; the checks below read the first record
        // and depend on it.
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& p = rec.calls[0];
        EXPECT_EQ(p.who, -2);
        EXPECT_EQ(p.rad, c.rad);
        EXPECT_EQ(p.typ, c.typ);
        EXPECT_EQ(p.y, player->py);
        EXPECT_EQ(p.x, player->px);
        EXPECT_EQ(p.flg, u32(PROJECT_JUMP | PROJECT_KILL));
        // 2d1 grown by the deepest level 30 / 15 on both dice: 4d3.
        EXPECT_GE(p.dam, 4);
        EXPECT_LE(p.dam, 12);
    }
    // A kind as deep as half the deepest level keeps its own dice.
    traps[60].minlevel = 15;
    // Here half of 30 is 15, equal to the kind's own level, so no dice are added and 2d1 gives
    // exactly 2.
    rec.calls.clear();
    go_off(60);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].dam, 2);
}

TEST_F(trap_world, missile_traps_drop_one_missile_per_hit_more_with_depth) {
    // The counts for trap 122 follow its two dice plus one for each full 15 levels of the deepest
    // level: 1 gives 2 + 0, 30 gives 2 + 2 = 4, and 98 gives 2 + 6 = 8.
    struct row {
        int t_idx, deepest, count;
    } cases[] = {{110, 30, 1}, {122, 1, 2}, {122, 30, 4}, {122, 98, 8}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.t_idx);
        SCOPED_TRACE(c.deepest);
        // Arrows left by the case before would be counted again, so the floor is emptied first.
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                delete_object(y, x);
        deepest[0] = static_cast<s16>(c.deepest);
        shown_clear();
        player->chp = 5000;
        EXPECT_TRUE(go_off(c.t_idx));
        EXPECT_EQ(first_message(), c.count == 1 ? "Suddenly an Arrow hits you!"
                                                : "Suddenly " + std::to_string(c.count) + " Arrows hit you!");
        EXPECT_EQ(level_items(K_ARROW), c.count);
        // Each missile has to cost at least 4 hit points.
        EXPECT_LE(player->chp, 5000 - 4 * c.count);
    }
}

// Held shut: a missile trap of a kind the module lacks (bolts here) made an empty record on the floor.
TEST_F(trap_world, a_missile_of_a_missing_kind_still_strikes_but_leaves_nothing) {
    // The kind table holds arrows but no bolts. The trap must still name itself and hurt, while
    // the number of objects and the pile under the player stay as they were.
    s16 before = o_cnt;
    EXPECT_TRUE(go_off(111));
    EXPECT_EQ(first_message(), "Suddenly Bolt Trap hits you!");
    EXPECT_LE(player->chp, 5000 - 5);
    EXPECT_EQ(o_cnt, before);
    EXPECT_EQ(cave_grid[player->py][player->px].o_idx, 0);
}

TEST_F(trap_world, simple_effects_say_what_happened) {
    // The last column is the activation's result: the unknown indexes give false, and so do some
    // traps that do show a message, such as 35 and 160.
    struct row {
        int t_idx;
        const char* first;
        bool id;
    } cases[] = {
        {0, "Executing unknown trap 0", false},
        {19, "Executing unknown trap 19", false},
        {176, "Executing unknown trap 176", false},
        {57, "Executing unknown trap 57", false},
        {23, "You prick yourself on a poisoned needle.", true},
        {27, "The world whirls around you.", true},
        {29, "A hidden explosive device explodes in your face.", true},
        {35, "You hear a hollow noise echoing through the dungeons.", false},
        {46, "", false},
        {160, "Scintillating colors hypnotise you for a moment.", false},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.t_idx);
        shown_clear();
        EXPECT_EQ(go_off(c.t_idx), c.id);
        EXPECT_EQ(first_message(), c.first);
    }
    // An index past the module's kinds is unknown too.
    max_t_idx = 100;
    // Trap 110 shoots an arrow in the missile test; with the table cut to 100 kinds the same index
    // is out of range. TearDown restores the limit.
    shown_clear();
    EXPECT_FALSE(go_off(110));
    EXPECT_EQ(first_message(), "Executing unknown trap 110");
}

TEST_F(trap_world, gold_theft_by_the_size_of_the_purse) {
    // The bounds are inclusive. A purse of 30 loses 4 to 28 coins, so at least two stay and the
    // message is "lighter"; a single coin is always taken and leaves the purse "empty".
    struct row {
        s32 purse, least, most;
        std::vector<std::string> said;
        bool id;
    } cases[] = {
        {0, 0, 0, {"You feel something touching you."}, false},
        {1, 1, 1, {"Your purse feels empty.", "All of your coins were stolen!"}, true},
        {30, 4, 28, {"Your purse feels lighter."}, true},
        {60000, 3001, 6000, {"Your purse feels lighter."}, true},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.purse);
        // The amount is random, so each purse is robbed under twenty seeds and refilled before
        // every theft.
        for (unsigned seed = 1; seed <= 20; seed++) {
            rand_seed_state(seed);
            shown_clear();
            player->au = c.purse;
            EXPECT_EQ(go_off(41), c.id);
            s32 taken = c.purse - player->au;
            EXPECT_GE(taken, c.least);
            EXPECT_LE(taken, c.most);
            std::vector<std::string> s = shown();
            // Only the leading messages are compared, because a partial theft also tells the
            // amount. The size check must come first, as the range below would otherwise run past
            // the end.
            ASSERT_GE(s.size(), c.said.size());
            EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + c.said.size()), c.said);
            if (c.purse == 30 || c.purse == 60000) {
                // The amount told must be the amount that really left the purse.
                EXPECT_EQ(s[1], std::to_string(taken) + " coins were stolen!");
            }
        }
    }
}

TEST_F(trap_world, trap_field_never_traps_its_own_grid) {
    // Kind 5 is the only one given the floor flag and a probability, so it is the kind the field
    // has to lay. The field is set off at (2,5), away from the player.
    dun_level = 20;
    traps[5].flags = TRAP_FLOOR;
    traps[5].probability = 100;
    for (unsigned seed = 1; seed <= 30; seed++) {
        rand_seed_state(seed);
        // Traps laid under the previous seed are cleared, so every round starts with free grids
        // around the field.
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_grid[y][x].t_idx = 0;
        cave_grid[2][5].t_idx = 53;
        EXPECT_FALSE(activate_trap(2, 5, nullptr, -1));
        EXPECT_EQ(cave_grid[2][5].t_idx, 53);
    }
    // Shows that the field's own effect ran; a trap that did nothing would also have kept its grid
    // unchanged.
    EXPECT_TRUE(said("The floor vibrates in a strange way."));
}

TEST_F(trap_world, a_chest_trap_door_still_drops_a_level) {
    object_type chest;
    object_wipe(&chest);
    // With a chest passed in, the trap kind comes from the chest's pval, here 39, the trap door.
    // The grid under the player holds no trap.
    chest.pval = 39;
    // Cleared beforehand, so the TRUE checked below can only come from the fall.
    player->leaving = FALSE;
    EXPECT_FALSE(activate_trap(player->py, player->px, &chest, 3));
    // SetUp starts the tests on level 5, and the fall leads one level down.
    EXPECT_EQ(dun_level, 6);
    EXPECT_TRUE(player->leaving);
    EXPECT_EQ(first_message(), "You fell through a trap door!");
}

// Adds a level crowded with staircases, so that the trap has more of them than it may move and few
// grids to put them on.
struct stairs_world : trap_world {
    // Where each staircase stood at first, as row and column; the tests compare these grids before
    // and after the trap.
    std::vector<std::pair<int, int>> stairs;
    // 25 staircases on the top floor row; every other floor grid is a vault grid or holds an object,
    // except the open floor rows 3..4 where stairs may go.
    void lay_out() {
        for (int x = 1; x <= 18; x++)
            cave_set_feat(1, x, FEAT_MORE), stairs.push_back({1, x});
        for (int x = 1; x <= 7; x++)
            cave_set_feat(2, x, FEAT_LESS), stairs.push_back({2, x});
        // The rest of row 2 stays floor to look at, and only the vault mark keeps staircases off
        // it.
        for (int x = 8; x <= 18; x++)
            cave_info_add(2, x, CAVE_ICKY);
        for (int x = 1; x <= 18; x++)
            level.drop(TV_SWORD, 5, x);
    }
};

TEST_F(stairs_world, at_most_twenty_staircases_move_never_onto_vaults_or_objects) {
    lay_out();
    for (unsigned seed = 1; seed <= 5; seed++) {
        rand_seed_state(seed);
        // The features in row order, so grid (y, x) is entry y * cur_wid + x.
        std::vector<int> before;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                before.push_back(cave_grid[y][x].feat);
        go_off(48);
        // A staircase counts as moved when its old grid no longer has the feature it had.
        int moved = 0;
        for (auto [y, x] : stairs)
            moved += cave_grid[y][x].feat != before[y * cur_wid + x];
        EXPECT_LE(moved, 20);
        // Columns 8 to 18 cover all the vault grids of row 2 and the objects below them in row 5;
        // each must still be plain floor.
        for (int x = 8; x <= 18; x++) {
            EXPECT_TRUE(cave_grid[2][x].info & CAVE_ICKY);
            EXPECT_EQ(cave_grid[2][x].feat, FEAT_FLOOR);
            EXPECT_EQ(cave_grid[5][x].feat, FEAT_FLOOR);
        }
        int count = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                count += cave_grid[y][x].feat == FEAT_MORE || cave_grid[y][x].feat == FEAT_LESS;
        // Staircases are moved, not made or lost: the 18 down and 7 up still add up to 25.
        EXPECT_EQ(count, 25);
        // Puts the staircases back, so that the next seed starts from the positions in the stairs
        // list.
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_grid[y][x].feat = static_cast<byte>(before[y * cur_wid + x]);
    }
}

TEST_F(stairs_world, at_the_deepest_level_99_the_stairs_stay) {
    lay_out();
    // At 30 the same trap moves staircases; at 99 it must only give its warning.
    deepest[0] = 99;
    EXPECT_FALSE(go_off(48));
    EXPECT_EQ(first_message(), "You have a feeling that this trap could be dangerous.");
    for (auto [y, x] : stairs)
        EXPECT_NE(cave_grid[y][x].feat, FEAT_FLOOR);
}

// Held shut: a staircase moved out of view took the view's marks along with the rest of its grid's info
// word, so the far grid it landed on stayed "in view" without being in the view list (and was remembered
// there), while the grid in front of the player lost its marks.
TEST_F(trap_world, a_moved_staircase_leaves_the_view_marks_where_they_were) {
    // A wall from top to bottom at column 14 cuts the room in two, so the grids beyond it are out
    // of the player's sight.
    for (int y = 1; y <= 5; y++)
        cave_set_feat(y, 14, FEAT_WALL_EXTRA);
    player->cur_lite = 1;
    std::vector<int> before;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            before.push_back(cave_grid[y][x].feat);
    int moved_out_of_view = 0;
    for (unsigned seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        // The staircase starts at the grid right beside the player, who stands at (3,9), so it is
        // in view before it moves.
        cave_set_feat(3, 10, FEAT_MORE);
        // The marks and the view list must be up to date before the trap goes off, since the test
        // compares the two afterwards without another update.
        update_view();
        rand_seed_state(seed);
        go_off(48);
        // Turns the view list into one flag per grid, so it can be compared with the marks in both
        // directions: marked but not listed, and listed but not marked.
        std::vector<bool> listed(size_t(cur_hgt * cur_wid));
        for (int i = 0; i < view_n; i++)
            listed[size_t(view_y[i] * cur_wid + view_x[i])] = true;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                ASSERT_EQ(cave_in_view(y, x), listed[size_t(y * cur_wid + x)]) << y << "," << x;
                if (cave_grid[y][x].feat == FEAT_MORE && x > 14) moved_out_of_view++;
            }
        // The grid the staircase left is still next to the player and must keep its mark.
        EXPECT_TRUE(cave_in_view(3, 10));
        // Restores the whole room, wherever the staircase landed, before a new one is set at
        // (3,10).
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_feat(y, x, before[size_t(y * cur_wid + x)]);
    }
    // At least one seed must send the staircase behind the wall; otherwise the loop would pass
    // without testing the case it is for.
    EXPECT_GT(moved_out_of_view, 0);
    // TearDown resets neither the view nor the light, so the test undoes both itself.
    forget_view();
    player->cur_lite = 0;
}

// Held shut: trap 30 deleted the objects it could not move (artifact 13 among them).
TEST_F(trap_world, objects_the_teleport_trap_cannot_move_stay_on_its_grid) {
    s16 art = level.drop(TV_SWORD, 2, 5);
    o_list[art].k_idx = K_SWORD;
    o_list[art].name1 = 13;
    EXPECT_FALSE(activate_trap(2, 5, nullptr, -1));
    ASSERT_EQ(cave_grid[2][5].o_idx, art);
    // A full list gives the others nowhere to go: they stay, and the search for a grid ends.
    s16 sword = level.drop(TV_SWORD, 2, 5);
    // The record is tied to the fixture's sword kind, which is what items_at counts by.
    o_list[sword].k_idx = K_SWORD;
    fill_object_list();
    cave_grid[2][5].t_idx = 30;
    EXPECT_FALSE(activate_trap(2, 5, nullptr, -1));
    // The artifact and the plain sword share the kind, so two means that neither was lost.
    EXPECT_EQ(items_at(K_SWORD, 2, 5), 2);
}

// Held shut: the pack traps took items out of the pack that never reached the floor.
TEST_F(trap_world, pack_traps_keep_what_they_could_not_place) {
    // With no free record left, whatever a trap takes from the pack cannot be placed on the floor.
    fill_object_list();
    player->paralyzed = 10; // no dodging the pickpocket
    for (int t_idx : {37, 50, 140, 141, 142}) {
        SCOPED_TRACE(t_idx);
        // The pack is refilled with single swords for each trap, so a loss under one index does
        // not carry over to the next.
        for (int i = 0; i < INVEN_PACK; i++)
            carry(i, K_SWORD);
        for (unsigned seed = 1; seed <= 5; seed++) {
            rand_seed_state(seed);
            go_off(t_idx);
        }
        int left = 0;
        for (int i = 0; i < INVEN_PACK; i++)
            left += player->inventory_real[i].number;
        // One sword per slot at the start, so the sum must still equal the number of slots.
        EXPECT_EQ(left, INVEN_PACK);
    }
}

TEST_F(trap_world, item_drops_put_the_stacks_on_the_trap_grid) {
    carry(0, K_SWORD, 3);
    carry(1, K_POTION, 2);
    rand_seed_state(3);
    EXPECT_TRUE(go_off(141));
    EXPECT_EQ(first_message(), "You are startled a lot by a sudden sound.");
    // Counts the whole level, so a stack is found wherever it comes to rest. The floor and the
    // pack together must hold the 3 swords and 2 potions.
    int on_floor = level_items(K_SWORD) + level_items(K_POTION);
    int left = player->inventory_real[0].number + player->inventory_real[1].number;
    EXPECT_EQ(on_floor + left, 5);
    // Without this the sum would also hold for a trap that dropped nothing.
    EXPECT_GT(on_floor, 0);
}

TEST_F(trap_world, recall_scrolls_burn_and_a_pending_recall_ends) {
    carry(0, K_SCROLL, 4);
    EXPECT_TRUE(go_off(42));
    EXPECT_EQ(first_message(), "A small fire works its way through your backpack. Some scrolls are burnt.");
    // All four scrolls burn at once and the slot becomes empty, which kind 0 shows.
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    shown_clear();
    // The pack now has no recall scroll left, so this second round tests the pending recall alone.
    player->word_recall = 15;
    EXPECT_TRUE(go_off(42));
    EXPECT_EQ(first_message(), "You feel like staying around.");
    EXPECT_EQ(player->word_recall, 0);
}

// Held shut: device blanking of a module without the empty wand made records of kind 0 in the pack.
TEST_F(trap_world, wands_stay_as_they_are_when_the_module_has_no_empty_wand) {
    // Recasts the potion kind as a wand. The table belongs to this test's fixture, so the change
    // goes no further, and no entry in it is an empty wand.
    kinds[K_POTION].tval = TV_WAND;
    kinds[K_POTION].sval = 1;
    for (int i = 0; i < 10; i++)
        carry(i, K_POTION);
    EXPECT_FALSE(go_off(52));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(player->inventory_real[i].k_idx, K_POTION);
}

// Held shut: the pickpocket trap sent one wand of a stack away holding the whole stack's charges while
// the wands left in the pack kept them all too. A staff holds its own charges: each staff keeps them.
TEST_F(trap_world, the_pickpocket_keeps_the_charges_of_a_device_stack) {
    player->paralyzed = 10; // no dodging the pickpocket
    // One row for each way of keeping charges: a stack of 3 wands shares 30, while 3 staves with 7
    // each stand for 21.
    struct row {
        const char* label;
        byte tval;
        s32 stack_pval;
        // The charges an object of the kind stands for: a wand's pval is its stack's, a staff's its own.
        s32 (*charges)(const object_type*);
    } rows[] = {
        {"wands", TV_WAND, 30, [](const object_type* o) { return o->pval; }},
        {"staves", TV_STAFF, 7, [](const object_type* o) { return o->pval * o->number; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.label);
        kinds[K_POTION].tval = r.tval;
        for (int i = 0; i < INVEN_PACK; i++)
            carry(i, K_POTION, 3)->pval = r.stack_pval;
        // All slots are filled alike, so the first one stands for the whole pack.
        const s32 before = INVEN_PACK * r.charges(&player->inventory_real[0]);
        int stolen = 0;
        for (unsigned seed = 1; seed <= 4; seed++) {
            rand_seed_state(seed);
            go_off(37);
        }
        s32 after = 0;
        // Only slots still holding the device count; a slot emptied by the thief adds nothing.
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx == K_POTION) after += r.charges(&player->inventory_real[i]);
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx) {
                    // Other objects on the floor have a pval of another meaning and would spoil
                    // the sum.
                    if (o_list[o].k_idx != K_POTION) continue;
                    after += r.charges(&o_list[o]);
                    stolen += o_list[o].number;
                    if (r.tval == TV_STAFF) {
                        // A stolen staff must carry its own full 7 charges, which the total alone
                        // would not prove.
                        EXPECT_EQ(o_list[o].pval, r.stack_pval);
                    }
                }
        // The totals would match trivially if nothing had been stolen, so at least one theft is
        // required.
        ASSERT_GT(stolen, 0) << "the trap took nothing";
        // Pack and floor together must hold the charges there were at the start, neither doubled
        // nor lost.
        EXPECT_EQ(after, before);
        // The stolen wands are removed before the staves' turn, because both rows use the same
        // kind index and would be summed together.
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                delete_object(y, x);
    }
    kinds[K_POTION].tval = TV_POTION;
}

} // namespace
