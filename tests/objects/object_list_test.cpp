// The object list: slots, piles and hoards, deletion, compaction and the wipe at a level change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Follows next_o_idx from the head until 0. The size limit ends the walk on a looped chain, so a
// broken link shows up as an overlong list in a failed comparison instead of a hang.
std::vector<int> walk(s16 head) {
    std::vector<int> out;
    for (s16 o = head; o && out.size() <= max_o_idx; o = o_list[o].next_o_idx)
        out.push_back(o);
    return out;
}
std::vector<int> pile(int y, int x) {
    return walk(cave_grid[y][x].o_idx);
}

struct object_list_test : testing::Test {
    object_fixture world;
    // Messages are captured from here on, so shown() holds what the test itself caused.
    void SetUp() override { shown_start(); }
    void TearDown() override { shown_stop(); }
};

// Nine objects fill the list, because slot 0 is never handed out and serves as the "none" value.
// Holes are reused only when no fresh slot is left at the top.
TEST_F(object_list_test, slots_are_handed_out_in_order_then_from_holes) {
    for (int i = 1; i < 10; i++)
        EXPECT_EQ(world.drop(1, 5, 5), i);
    EXPECT_EQ(o_cnt, 9);
    delete_object_idx(5);
    EXPECT_EQ(o_cnt, 8);
    EXPECT_EQ(o_pop(), 5);
    // o_pop hands out and counts the slot but leaves filling it to the caller. A k_idx of 0 marks
    // a free slot, so without this line slot 5 would still look like a hole to the next call.
    o_list[5].k_idx = 1;
    EXPECT_EQ(o_cnt, 9);

    // Full and no hole: nothing, told only once the level is built.
    EXPECT_EQ(o_pop(), 0);
    EXPECT_TRUE(shown().empty());
    level_ready = true;
    EXPECT_EQ(o_pop(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Too many objects!"});
    EXPECT_EQ(o_cnt, 9);

    level_ready = false;
    // The wipe also takes o_max back to 1, so numbering restarts at 1 instead of continuing from
    // the old top.
    wipe_o_list();
    EXPECT_EQ(o_max, 1);
    EXPECT_EQ(o_cnt, 0);
    EXPECT_EQ(o_pop(), 1);
    EXPECT_EQ(o_pop(), 2);
}

TEST_F(object_list_test, deleting_from_a_pile_relinks_it) {
    struct {
        int victim; // position in the pile, 0 the head
        std::vector<int> left;
    } cases[] = {{0, {2, 1}}, {1, {3, 1}}, {2, {3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.victim);
        wipe_o_list();
        world.drop(1, 5, 5);
        world.drop(2, 5, 5);
        world.drop(3, 5, 5);
        ASSERT_EQ(pile(5, 5), (std::vector<int>{3, 2, 1}));
        // New drops go to the head, so position 0 is slot 3. Removing it must change the grid's
        // own o_idx, while removing position 1, slot 2, must make slot 3 link to slot 1.
        delete_object_idx(pile(5, 5)[c.victim]);
        EXPECT_EQ(pile(5, 5), c.left);
        EXPECT_EQ(o_cnt, 2);
    }
}

TEST_F(object_list_test, deleting_a_free_or_foreign_slot_changes_nothing) {
    world.drop(1, 5, 5);
    // With one object o_max is 2, so 3 and 9 are free slots inside the list, 10 is the first index
    // past it, and 40000 does not fit an s16: narrowed, it would turn into -25536.
    for (int bad : {0, -1, 3, 9, 10, 40000}) {
        SCOPED_TRACE(bad);
        delete_object_idx(bad);
        EXPECT_EQ(o_cnt, 1);
        EXPECT_EQ(pile(5, 5), std::vector<int>{1});
    }
}

TEST_F(object_list_test, a_carried_object_leaves_its_monsters_hoard) {
    world.give(1, 2);
    world.give(2, 2);
    world.drop(3, 5, 5);
    // Slot 2 was given last and heads the hoard, so the monster's hold_o_idx has to move on to
    // slot 1. The floor pile must not change, as a carried object is not linked from any grid.
    delete_object_idx(2);
    EXPECT_EQ(walk(world.monsters[2].hold_o_idx), std::vector<int>{1});
    EXPECT_EQ(pile(5, 5), std::vector<int>{3});
    delete_object_idx(1);
    EXPECT_EQ(world.monsters[2].hold_o_idx, 0);
}

TEST_F(object_list_test, deleting_a_whole_pile_spares_the_level_edge) {
    world.drop(1, 5, 5);
    world.drop(2, 5, 5);
    world.drop(3, 0, 7);
    // Row 0 is the border of the level, where the pile is left alone; -1 and MAX_HGT lie just
    // outside the grid and must be turned away before cave_grid is indexed.
    delete_object(0, 7);
    delete_object(-1, 7);
    delete_object(MAX_HGT, 7);
    EXPECT_EQ(pile(0, 7), std::vector<int>{3});
    EXPECT_EQ(o_cnt, 3);
    delete_object(5, 5);
    EXPECT_TRUE(pile(5, 5).empty());
    EXPECT_EQ(o_list[1].k_idx, 0);
    EXPECT_EQ(o_cnt, 1);
}

TEST_F(object_list_test, packing_moves_the_top_object_into_the_highest_hole) {
    for (int i = 1; i <= 6; i++)
        world.drop(i, 3 + i % 2, 4); // piles at (4,4): 1 3 5, (3,4): 2 4 6
    world.give(7, 1);                // slot 7, held
    delete_object_idx(2);
    delete_object_idx(5);
    // An argument of 0 asks for no deletions: the list is only packed, without a message. Seven
    // objects less two leave five, and o_max falls from 8 to 6.
    compact_objects(0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(o_max, 6);
    EXPECT_EQ(o_cnt, 5);
    // Slot 7 (the hoard) went into hole 5, then slot 6 into hole 2.
    EXPECT_EQ(world.monsters[1].hold_o_idx, 5);
    EXPECT_EQ(o_list[5].k_idx, 7);
    EXPECT_EQ(o_list[2].k_idx, 6);
    // The pile read 6, 4 after slot 2 was deleted. Slot 6 moved into hole 2, so the grid's head is
    // renumbered but the order of the objects stays as it was.
    EXPECT_EQ(pile(3, 4), (std::vector<int>{2, 4}));
    EXPECT_EQ(pile(4, 4), (std::vector<int>{3, 1}));
}

// Held shut: packing moved a set trap's kit and load to new slots but left the trap grid naming the old
// ones, so the next monster found the trap broken and the grid turned to floor.
TEST_F(object_list_test, packing_repoints_a_set_monster_trap_to_its_kit_and_load) {
    // Slot numbers change in packing, so the two objects are recognised by tags in pval, which
    // move along with them.
    constexpr s32 load_tag = 101, kit_tag = 102;
    constexpr int TY = 5, TX = 5;
    struct {
        const char* label;
        int holes_below;
        bool kit_on_top;
        byte feat;
    } cases[] = {
        {"one hole: the top object moves", 1, true, FEAT_MON_TRAP},
        {"two holes: both move", 2, true, FEAT_MON_TRAP},
        {"the load on top", 1, false, FEAT_MON_TRAP},
        {"no hole: nothing moves", 0, true, FEAT_MON_TRAP},
        {"a grid that is no trap keeps its own values", 2, true, FEAT_FLOOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The row before leaves objects and a trap behind; clearing both makes the slot numbers
        // start at 1 again.
        wipe_o_list();
        cave_grid[TY][TX] = cave_type{};
        std::vector<s16> fillers;
        // The fillers are dropped first to take the lowest slots, and deleting them later leaves
        // holes below the trap's objects. With two fillers, load and kit sit in slots 3 and 4;
        // packing moves 4 into hole 2 and then 3 into hole 1, so special must become 1 and
        // special2 must become 2.
        for (int i = 0; i < c.holes_below; i++)
            fillers.push_back(world.drop(1, 2, 2));
        s16 first = world.drop(2, TY, TX), second = world.drop(3, TY, TX);
        s16 load = c.kit_on_top ? first : second, kit = c.kit_on_top ? second : first;
        o_list[load].pval = load_tag, o_list[kit].pval = kit_tag;
        cave_grid[TY][TX].feat = c.feat;
        cave_grid[TY][TX].special = load, cave_grid[TY][TX].special2 = kit;
        for (s16 f : fillers)
            delete_object_idx(f);
        compact_objects(0);
        const cave_type& g = cave_grid[TY][TX];
        // On a grid that is not a trap these fields are not object slots, so they must keep their
        // numbers even though objects with the same numbers have moved.
        if (c.feat != FEAT_MON_TRAP) {
            EXPECT_EQ(g.special, load);
            EXPECT_EQ(g.special2, kit);
            continue;
        }
        // Fatal on purpose: both values are used as indexes into o_list right below.
        ASSERT_TRUE(g.special > 0 && g.special < o_max && g.special2 > 0 && g.special2 < o_max);
        EXPECT_EQ(o_list[g.special].pval, load_tag);
        EXPECT_EQ(o_list[g.special2].pval, kit_tag);
    }
    cave_grid[TY][TX] = cave_type{};
}

TEST_F(object_list_test, compaction_ends_when_too_few_objects_exist) {
    object_fixture big(40);
    // A fixed seed with Rand_quick off makes the random choices of the compaction repeatable.
    // Rand_quick is set back to TRUE at the end.
    rand_seed_state(7);
    Rand_quick = FALSE;
    big.kinds[2].flags3 = TR3_NORM_ART;
    for (int i = 0; i < 20; i++)
        big.drop(i < 2 ? 2 : 1, 10 + i, 30);
    // Cleared so that the bits checked below can only come from the compaction.
    player->redraw = player->window = 0;
    // Asks for 64 deletions with 20 objects in the list, so the target is out of reach. The passes
    // must stop once nothing is left, and by then even the two artifacts of kind 2 are gone.
    compact_objects(64);
    EXPECT_EQ(o_cnt, 0);
    EXPECT_EQ(o_max, 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Compacting objects..."});
    EXPECT_TRUE(player->redraw & PR_MAP);
    EXPECT_TRUE(player->window & PW_OVERHEAD);

    // A live count that disagrees with the list cannot keep the passes going either.
    o_cnt = 5;
    // The list is empty while o_cnt claims 5 objects, so no pass can delete anything. The check is
    // that the call returns at all.
    compact_objects(10);
    Rand_quick = TRUE;
}

TEST_F(object_list_test, artifacts_outlast_plain_objects_in_compaction) {
    object_fixture big(40);
    rand_seed_state(11);
    Rand_quick = FALSE;
    big.kinds[2].flags3 = TR3_NORM_ART;
    for (int i = 0; i < 30; i++)
        big.drop(i < 5 ? 2 : 1, 10 + i, 100);
    // There are 25 plain objects and 5 artifacts, so the request can be met from the plain ones
    // alone. Five artifacts left and o_cnt at most 5 together prove that every plain object went
    // first.
    compact_objects(25);
    int artifacts = 0;
    for (int i = 1; i < o_max; i++)
        artifacts += o_list[i].k_idx == 2;
    EXPECT_EQ(artifacts, 5);
    EXPECT_LE(o_cnt, 5);
    Rand_quick = TRUE;
}

TEST_F(object_list_test, wiping_releases_only_unknown_artifacts_and_only_their_own_mark) {
    // Kind 3 is an artifact kind; artifact 2 is a fixed one; random record 5 is handed out.
    world.kinds[3].flags3 = TR3_NORM_ART;
    enum what { FIXED, NORM_ART, RANDART, NAMED_RANDOM, CORPSE, RANDART_PAST_TABLE };
    // A mark is released when the artifact is not known and either preserve is on or the level is
    // not ready. So an unknown FIXED one is released with both off, while a known NORM_ART one
    // stays marked even when the level is not ready. The last three kinds own no mark that could
    // be released.
    struct {
        what kind;
        bool known, ready, preserve;
        bool released;
    } cases[] = {
        {FIXED, false, true, true, true},
        {FIXED, true, true, true, false},
        {FIXED, false, true, false, false},
        {FIXED, false, false, false, true},
        {NORM_ART, false, true, true, true},
        {NORM_ART, true, false, true, false},
        {RANDART, false, true, true, true},
        {RANDART, true, true, true, false},
        {NAMED_RANDOM, false, true, true, false},
        {CORPSE, false, false, true, false},
        {RANDART_PAST_TABLE, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.kind << " known " << c.known << " ready " << c.ready << " preserve " << c.preserve);
        // All three sorts of mark are set again for each row, because an earlier row may have
        // released one.
        world.artifacts[2].cur_num = 1;
        world.kinds[3].artifact = TRUE;
        for (auto& r : random_artifacts)
            r.generated = TRUE;
        s16 o = world.drop(1, 6, 6);
        object_type* o_ptr = &o_list[o];
        switch (c.kind) {
        case FIXED:
            o_ptr->name1 = 2;
            break;
        case NORM_ART:
            // The prep starts the object over as kind 3, so its position is written again to match
            // the grid that links to it.
            object_prep(o_ptr, 3), o_ptr->iy = 6, o_ptr->ix = 6;
            break;
        case RANDART:
            // For this type sval is the index of the record in random_artifacts, which is why
            // record 5 is the one checked after the wipe.
            o_ptr->tval = TV_RANDART, o_ptr->sval = 5;
            break;
        case NAMED_RANDOM:
            o_ptr->art_name = 1;
            break;
        case CORPSE:
            o_ptr->tval = TV_CORPSE, o_ptr->name1 = ART_CORPSE_MARKER;
            break;
        case RANDART_PAST_TABLE:
            // Index 200 lies past the table; the wipe must leave every record as it is instead of
            // writing outside it.
            o_ptr->tval = TV_RANDART, o_ptr->sval = 200;
            break;
        }
        if (c.known) o_ptr->ident |= IDENT_KNOWN;
        level_ready = c.ready;
        player->birth_preserve = c.preserve;
        wipe_o_list();
        EXPECT_EQ(cave_grid[6][6].o_idx, 0);
        EXPECT_EQ(o_list[o].k_idx, 0);
        bool fixed_released = world.artifacts[2].cur_num == 0;
        bool kind_released = world.kinds[3].artifact == FALSE;
        int random_released = 0;
        for (auto& r : random_artifacts)
            random_released += !r.generated;
        // All three marks are compared in each row, not just the one that belongs to the kind, so
        // releasing a wrong mark fails as surely as missing the right one.
        EXPECT_EQ(fixed_released, c.released && c.kind == FIXED);
        EXPECT_EQ(kind_released, c.released && c.kind == NORM_ART);
        EXPECT_EQ(random_released, c.released && c.kind == RANDART ? 1 : 0);
        if (random_released) {
            EXPECT_FALSE(random_artifacts[5].generated);
        }
    }
    // random_artifacts is shared with other tests, so the marks set by the loop are taken off
    // again.
    for (auto& r : random_artifacts)
        r.generated = FALSE;
}

TEST_F(object_list_test, wiping_clears_hoard_heads) {
    // Two gifts make a linked hoard, so the wipe meets both a head and an object behind it.
    world.give(1, 3);
    world.give(1, 3);
    wipe_o_list();
    EXPECT_EQ(world.monsters[3].hold_o_idx, 0);
}

// Zero and up name inventory slots, and a negative index names the list slot of the same size: -3
// is o_list[3]. The valid range is -9 to 51 here, and 52 and -10 are the first values beyond each
// end.
TEST_F(object_list_test, item_indexes_name_pack_slots_and_list_slots) {
    EXPECT_EQ(get_object(0), &player->inventory_real[0]);
    EXPECT_EQ(get_object(INVEN_WIELD), &player->inventory_real[INVEN_WIELD]);
    EXPECT_EQ(get_object(51), &player->inventory_real[51]);
    EXPECT_EQ(get_object(-3), &o_list[3]);
    EXPECT_EQ(get_object(-9), &o_list[9]);
    for (int bad : {52, 1000, -10, -40000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(get_object(bad), nullptr);
    }
}

// Random drops, gifts and deletions, whole-pile deletions and compactions against a shadow of every
// pile and hoard: afterwards every link, head and position still names the right object.
TEST_F(object_list_test, piles_and_hoards_agree_with_a_shadow_after_any_sequence) {
    object_fixture big(48, 8, 4, 6);
    rand_seed_state(3);
    Rand_quick = FALSE;
    const int grids[][2] = {{2, 2}, {2, 3}, {3, 2}, {30, 150}, {60, 190}};
    for (int m = 1; m < 6; m++)
        big.monsters[m].fy = static_cast<byte>(4 + m), big.monsters[m].fx = 40;
    std::map<int, std::vector<s32>> shadow; // holder (grid g, or 100 + monster) -> tags, head first
    s32 next_tag = 1;
    // The steps are drawn from a generator separate from the game's, so the random numbers used up
    // by a compaction do not change which operation comes next.
    std::mt19937 pick(20);
    auto holder_of = [&](int key) -> s16 {
        return key >= 100 ? big.monsters[key - 100].hold_o_idx
                          : cave_grid[grids[key][0]][grids[key][1]].o_idx;
    };
    // Counts the objects in two ways: the used slots and the objects reached through the heads
    // must both equal o_cnt. The first finds a wrong counter, the second an object that no head
    // leads to.
    auto check = [&] {
        int live = 0;
        for (int i = 1; i < o_max; i++)
            live += o_list[i].k_idx != 0;
        ASSERT_EQ(live, o_cnt);
        int linked = 0;
        for (auto& [key, tags] : shadow) {
            std::vector<s32> seen;
            int steps = 0;
            for (s16 o = holder_of(key); o; o = o_list[o].next_o_idx) {
                // The list has only 48 slots, so 100 steps in one chain can only mean a loop.
                ASSERT_LT(++steps, 100) << "a pile loops";
                ASSERT_TRUE(o > 0 && o < o_max);
                const object_type* o_ptr = &o_list[o];
                ASSERT_NE(o_ptr->k_idx, 0) << "a free slot is linked";
                // A carried object is tied to its monster by held_m_idx and a floor object to its
                // grid by iy and ix; either must agree with the head that led here.
                if (key >= 100) {
                    ASSERT_EQ(o_ptr->held_m_idx, key - 100);
                } else {
                    ASSERT_EQ(o_ptr->iy, grids[key][0]);
                    ASSERT_EQ(o_ptr->ix, grids[key][1]);
                }
                seen.push_back(o_ptr->pval);
            }
            ASSERT_EQ(seen, tags) << "holder " << key;
            linked += static_cast<int>(seen.size());
        }
        ASSERT_EQ(linked, o_cnt) << "a live object is in no pile";
    };
    // After a compaction the survivors keep their order; the shadow drops the others.
    auto forget_deleted = [&] {
        // Tags run from 1 to next_tag - 1, so each fits as an index. Erasing keeps the order of
        // the remaining tags, and a compaction that shuffled a pile would therefore fail the next
        // check.
        std::vector<bool> alive(next_tag, false);
        for (int i = 1; i < o_max; i++)
            if (o_list[i].k_idx) alive[o_list[i].pval] = true;
        for (auto& [key, tags] : shadow)
            std::erase_if(tags, [&](s32 t) { return !alive[t]; });
    };
    for (int step = 0; step < 3000; step++) {
        // Of ten values, four drop, two give, two delete one slot, one clears a pile and one
        // compacts.
        int op = static_cast<int>(pick() % 10);
        if (op < 4) {
            int g = static_cast<int>(pick() % 5);
            s16 o = big.drop(1 + static_cast<int>(pick() % 7), grids[g][0], grids[g][1]);
            // A full list returns 0 and the shadow stays as it is. Otherwise the tag goes in
            // front, as new objects become the head, and next_tag grows only after pval has taken
            // it.
            if (o) o_list[o].pval = next_tag, shadow[g].insert(shadow[g].begin(), next_tag++);
        } else if (op < 6) {
            int m = 1 + static_cast<int>(pick() % 5);
            s16 o = big.give(1 + static_cast<int>(pick() % 7), m);
            if (o) o_list[o].pval = next_tag, shadow[100 + m].insert(shadow[100 + m].begin(), next_tag++);
        } else if (op < 8) {
            // The pick covers slots 1 to 47 whether used or not, so deleting a free slot is tried
            // as well. The tag has to be read before the deletion, while the slot still holds it.
            int i = 1 + static_cast<int>(pick() % 47);
            if (i < o_max && o_list[i].k_idx) {
                s32 tag = o_list[i].pval;
                for (auto& [key, tags] : shadow)
                    std::erase(tags, tag);
            }
            delete_object_idx(i);
        } else if (op == 8) {
            int g = static_cast<int>(pick() % 3);
            delete_object(grids[g][0], grids[g][1]);
            shadow[g].clear();
        } else {
            // Half of the calls only pack; the others ask for 0 to 5 deletions. Which objects go
            // is left to the compaction, so the shadow learns it from the list afterwards.
            compact_objects(pick() % 2 ? 0 : static_cast<int>(pick() % 6));
            forget_deleted();
        }
        check();
        // A failed ASSERT inside the lambda leaves only the lambda, so the loop has to stop itself
        // here. Going on would bury the first bad step under later failures.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "at step " << step;
            break;
        }
    }
    Rand_quick = TRUE;
}

} // namespace
