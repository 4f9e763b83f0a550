// The monster list: slots handed out, deletions and moves that re-point every holder, compaction,
// clearing, and the list kept across a level change.
#include <gtest/gtest.h>

#include <map>

#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "gamedata/game_modules.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_turn.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// The members are built in this order: the world has to come first, because the race numbers below
// are looked up by name in the module it provides.
struct monster_list : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    int spiders = monster_fixture::race("Grey spider swarm");
    int warden = monster_fixture::race("Warden of the Cold Stair");
    void SetUp() override { shown_start(); }
    void TearDown() override { shown_stop(); }
};

// m_pop takes the slot at m_max while there is room above it, and looks for a hole only once the
// top is reached. It counts the monster at once but leaves r_idx at 0, so the caller must fill
// that in: a slot without a race is taken for a hole.
TEST_F(monster_list, m_pop_hands_out_the_top_then_the_first_hole) {
    EXPECT_EQ(m_pop(), 1);
    EXPECT_EQ(m_pop(), 2);
    EXPECT_EQ(m_pop(), 3);
    m_list[1].r_idx = m_list[2].r_idx = m_list[3].r_idx = static_cast<s16>(rat);
    EXPECT_EQ(m_cnt, 3);
    // m_max is one past the highest slot in use, and slot 0 is never handed out. Three monsters
    // therefore give 4, and a full list holds max_m_idx - 1.
    EXPECT_EQ(m_max, 4);

    while (m_max < max_m_idx)
        m_list[m_pop()].r_idx = static_cast<s16>(rat);
    delete_monster_idx(2);
    EXPECT_EQ(m_pop(), 2);
    m_list[2].r_idx = static_cast<s16>(rat);
    EXPECT_EQ(m_cnt, max_m_idx - 1);

    shown_clear();
    // The list is full now. While a level is still being made the failure is silent; on a finished
    // level it is told. Either way 0 comes back, which callers must not use as a slot.
    level_ready = false;
    EXPECT_EQ(m_pop(), 0);
    EXPECT_TRUE(shown().empty());
    level_ready = true;
    EXPECT_EQ(m_pop(), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Too many monsters!"});
    EXPECT_EQ(m_cnt, max_m_idx - 1);
}

// Six monsters; number 4 is a breeder named by everything that can name a monster.
struct referenced_list : monster_list {
    // Index 0 is unused. The list starts empty, so monster i gets slot i, and the tests below
    // write the numbers directly.
    s16 ids[7] = {};
    void SetUp() override {
        monster_list::SetUp();
        for (int i = 1; i <= 6; i++)
            ids[i] = world.add(i == 4 ? spiders : rat, 5, 5 + i);
        // Monster 3 names another one, to show that only references to the deleted or moved number
        // are changed.
        for (int i : {1, 2, 5})
            m_list[i].target = 4;
        m_list[3].target = 6;
        target_who = 4;
        player->control = 4;
        doppleganger_idx = 4;
        track_monster_health(4);
    }
};

TEST_F(referenced_list, deleting_clears_every_reference_and_the_carried_objects) {
    s16 a = world.give(4), b = world.give(4);
    int rats_before = r_info[rat].cur_num, spiders_before = r_info[spiders].cur_num;
    // Taken before the deletion, because the spider swarm must leave both its race's count and the
    // count of breeders, while the rats' count stays.
    int breeders_before = breeder_count;
    delete_monster_idx(4);

    // A monster without a target holds -1, whereas the player's target, control, tracked monster
    // and doppleganger use 0 for none.
    for (int i : {1, 2, 5})
        EXPECT_EQ(m_list[i].target, -1) << i;
    EXPECT_EQ(m_list[3].target, 6);
    EXPECT_EQ(target_who, 0);
    EXPECT_EQ(player->control, 0);
    EXPECT_EQ(tracked_monster, 0);
    EXPECT_EQ(doppleganger_idx, 0);
    EXPECT_EQ(cave_grid[5][9].m_idx, 0);
    EXPECT_EQ(m_list[4].r_idx, 0);
    EXPECT_EQ(o_list[a].k_idx, 0);
    EXPECT_EQ(o_list[b].k_idx, 0);
    EXPECT_EQ(r_info[spiders].cur_num, spiders_before - 1);
    EXPECT_EQ(r_info[rat].cur_num, rats_before);
    EXPECT_EQ(breeder_count, breeders_before - 1);
    EXPECT_EQ(m_cnt, 5);
    EXPECT_TRUE(player->window & PW_M_LIST);
}

TEST_F(referenced_list, moving_re_points_every_reference_and_moves_the_private_race) {
    // Slot 4 has to be free before another record is moved into it, or the swarm's objects and
    // counts would be lost.
    delete_monster_idx(4);
    for (int i : {1, 2})
        m_list[i].target = 6;
    target_who = 6;
    player->control = 6;
    doppleganger_idx = 6;
    track_monster_health(6);
    s16 o = world.give(6);
    // The monster list releases this block itself, so it must come from mem_acquire and not from
    // new or the stack.
    auto* own = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *own = r_info[warden];
    m_list[6].own_race = own;
    m_list[6].aux_byte = static_cast<byte*>(mem_acquire(1));

    // The move has to reach the monster's grid, its carried objects and everything that names
    // number 6. Monster 3 has targeted 6 since SetUp, so it is checked with the other two.
    move_monster_record(6, 4);
    for (int i : {1, 2, 3})
        EXPECT_EQ(m_list[i].target, 4) << i;
    EXPECT_EQ(target_who, 4);
    EXPECT_EQ(player->control, 4);
    EXPECT_EQ(doppleganger_idx, 4);
    EXPECT_EQ(tracked_monster, 4);
    EXPECT_EQ(cave_grid[5][11].m_idx, 4);
    EXPECT_EQ(o_list[o].held_m_idx, 4);
    EXPECT_EQ(m_list[4].own_race, own);
    EXPECT_EQ(m_list[6].r_idx, 0);
    // The old slot must give up both pointers. If they stayed, two records would own the same
    // blocks and clearing the list would release them twice.
    EXPECT_EQ(m_list[6].own_race, nullptr);
    EXPECT_EQ(m_list[6].aux_byte, nullptr);
    // The private race stands in for the record's own race from now on.
    EXPECT_EQ(monster_effective_race(&m_list[4]), own);
    // The fixture's clearing releases both blocks once; ASan reports a leak or a double release.
}

// A damaged hoard that loops back on itself is still walked once.
TEST_F(monster_list, deleting_a_monster_with_a_circular_hoard_ends) {
    s16 m = world.add(rat, 3, 3);
    s16 a = world.give(m), b = world.give(m);
    o_list[a].next_o_idx = b; // b -> a -> b ...
    delete_monster_idx(m);
    EXPECT_EQ(o_list[a].k_idx, 0);
    EXPECT_EQ(o_list[b].k_idx, 0);
}

TEST_F(monster_list, race_counts_never_wrap) {
    s16 m = world.add(rat, 3, 3);
    // The deletion lowers the count by one, so starting from 0 it has to stop there instead of
    // going below or wrapping.
    r_info[rat].cur_num = 0; // a count already lost elsewhere
    delete_monster_idx(m);
    EXPECT_EQ(r_info[rat].cur_num, 0);
    EXPECT_EQ(breeder_count, 0);
}

TEST_F(monster_list, delete_at_only_inside_the_outer_ring) {
    s16 edge = world.add(rat, 0, 7);
    s16 inner = world.add(rat, 1, 7);
    // Row 0 belongs to the outer ring of the level, where the call does nothing; the same call one
    // row further in deletes the monster.
    delete_monster_at(0, 7);
    EXPECT_EQ(m_list[edge].r_idx, rat);
    delete_monster_at(1, 7);
    EXPECT_EQ(m_list[inner].r_idx, 0);
    delete_monster_at(2, 7); // an empty grid
    delete_monster_idx(0);   // scripts may pass anything
    delete_monster_idx(-3);
    // Numbers outside the list are ignored before any record is read. The monster on the edge is
    // the one that is left at the end.
    delete_monster_idx(max_m_idx + 5);
    EXPECT_EQ(m_cnt, 1);
}

struct death_case {
    const char* what;
    // 0 means that the module has no death dungeon. The surface is also dungeon 0, so comparing
    // the two numbers is not enough and the last case would otherwise end in a victory.
    int death_dungeon; // the module's
    int current;
    bool level_ready;
    bool leaves;
};

TEST_F(monster_list, emptying_the_death_dungeon) {
    const death_case cases[] = {
        {"last monster of the death dungeon", 2, 2, true, true},
        {"another dungeon keeps its empty level", 2, 1, true, false},
        {"the generator destroying a level is not a victory", 2, 2, false, false},
        {"a module without a death dungeon, on the surface", 0, 0, true, false},
    };
    for (const death_case& c : cases) {
        SCOPED_TRACE(c.what);
        DUNGEON_DEATH = c.death_dungeon;
        current_dungeon_idx = static_cast<s16>(c.current);
        dun_level = 7;
        // Reset for each case, as the first one sets it and the later ones must start from a
        // player who is staying.
        player->leaving = FALSE;
        level_ready = c.level_ready;
        shown_clear();
        // Two monsters, so that the first deletion leaves one behind and shows that the test is
        // for an empty level and not for any death.
        s16 a = world.add(rat, 4, 4), b = world.add(rat, 4, 5);
        delete_monster_idx(a);
        EXPECT_FALSE(player->leaving); // one is left
        delete_monster_idx(b);
        EXPECT_EQ(player->leaving != 0, c.leaves);
        // Leaving goes with a depth of 0; in the other cases the depth must not change.
        EXPECT_EQ(dun_level, c.leaves ? 0 : 7);
        EXPECT_EQ(shown().size(), c.leaves ? 1u : 0u);
        if (c.leaves) {
            EXPECT_EQ(shown()[0], "You overcome your fate, mortal!");
        }
    }
}

// Each row is one carried object and whether its artifact may be made again after the bearer is
// deleted. The three sorts keep their mark in different places: name1 points into a_info,
// TV_RANDART with its sval into random_artifacts, and a special kind has it in the kind itself.
struct artifact_case {
    const char* what;
    bool preserve;
    int tval;
    int name1;
    bool norm_art_kind;
    bool known;
    bool easy_and_aware;
    bool released;
};

TEST_F(monster_list, preserve_mode_makes_unknown_carried_artifacts_again) {
    const artifact_case cases[] = {
        {"fixed artifact", true, 23, 2, false, false, false, true},
        {"fixed artifact, preserve off", false, 23, 2, false, false, false, false},
        {"fixed artifact fully known", true, 23, 2, false, true, false, false},
        {"fixed artifact of an easily known kind", true, 23, 2, false, false, true, false},
        {"random artifact", true, TV_RANDART, 0, false, false, false, true},
        {"special kind", true, 40, 0, true, false, false, true},
        {"plain object", true, 23, 0, false, false, false, false},
    };
    for (const artifact_case& c : cases) {
        SCOPED_TRACE(c.what);
        player->birth_preserve = c.preserve;
        world.kinds[1] = object_kind{};
        world.kinds[1].flags3 = c.norm_art_kind ? TR3_NORM_ART : 0;
        // All three marks are set before every case, so whichever one is dropped was dropped by
        // this deletion and not by an earlier row.
        world.kinds[1].artifact = 1;
        world.kinds[1].easy_know = world.kinds[1].aware = c.easy_and_aware;
        a_info[2].cur_num = 1;
        random_artifacts[5].generated = TRUE;
        s16 m = world.add(rat, 6, 6);
        object_type* o = &o_list[world.give(m)];
        o->tval = static_cast<byte>(c.tval);
        o->sval = 5;
        o->name1 = static_cast<byte>(c.name1);
        // An artifact the player has fully identified counts as found and is not given back; the
        // same goes for a kind that is easily known and already aware.
        o->ident = c.known ? IDENT_KNOWN : 0;
        delete_monster_idx(m);
        // One cleared mark is enough to count as released, so the same line serves the three sorts
        // of artifact.
        bool released = a_info[2].cur_num == 0 || !random_artifacts[5].generated || !world.kinds[1].artifact;
        EXPECT_EQ(released, c.released);
    }
}

TEST_F(monster_list, clearing_forgets_every_monster_and_reference) {
    s16 a = world.add(spiders, 2, 2);
    world.add(rat, 2, 3);
    // Gives the monster a block of its own, so that clearing also has something to release.
    m_list[a].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[a].own_race = r_info[spiders];
    target_who = a;
    doppleganger_idx = a;
    player->control = a;
    track_monster_health(a);
    // Everything below must hold after this one call: the list, the race counts, the grids and the
    // four places that named the monster.
    clear_m_list();
    EXPECT_EQ(m_max, 1);
    EXPECT_EQ(m_cnt, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(target_who, 0);
    EXPECT_EQ(doppleganger_idx, 0);
    EXPECT_EQ(player->control, 0);
    EXPECT_EQ(tracked_monster, 0);
    EXPECT_EQ(cave_grid[2][2].m_idx, 0);
    EXPECT_EQ(cave_grid[2][3].m_idx, 0);
    EXPECT_EQ(r_info[spiders].cur_num, 0);
    EXPECT_EQ(m_list[a].r_idx, 0);
}

// The asked-for number is more than live on a small list: compaction used to go round for ever.
TEST_F(monster_list, compaction_on_a_small_list_ends) {
    // Wardens come at 0, 5, 10 and 15, so the list mixes 4 of them with 16 rats.
    for (int i = 0; i < 20; i++)
        world.add(i % 5 ? rat : warden, 10, 10 + i);
    // A quest monster is spared only for a time: 64 are asked for and there are 20, so in the end
    // it goes as well and the loop stops at the empty list.
    m_list[3].mflag |= MFLAG_QUEST;
    compact_m_list(64);
    EXPECT_EQ(m_cnt, 0);
    EXPECT_EQ(m_max, 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Compacting monsters..."});
}

TEST_F(monster_list, compaction_spares_quest_monsters_for_the_early_rounds) {
    for (u32 seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        s16 quest = world.add(rat, 3, 3);
        m_list[quest].mflag |= MFLAG_QUEST;
        for (int i = 0; i < 5; i++)
            world.add(rat, 4, 3 + i);
        // Five are asked for and five have no quest flag, so the rounds that spare quest monsters
        // must be enough to find them, whatever the seed.
        compact_m_list(5);
        ASSERT_EQ(m_cnt, 1);
        // Compaction also packs the list, so the survivor is looked for in slot 1.
        EXPECT_EQ(m_list[1].mflag & MFLAG_QUEST, MFLAG_QUEST);
        clear_m_list();
    }
}

TEST_F(monster_list, compaction_by_zero_only_packs) {
    for (int i = 0; i < 6; i++)
        world.add(rat, 8, 8 + i);
    // One hole in the middle and one at the top: monsters 1, 3, 4 and 5 remain, so packing must
    // bring m_max down to 5. With a size of 0 nobody is deleted and nothing is told.
    delete_monster_idx(2);
    delete_monster_idx(6);
    compact_m_list(0);
    EXPECT_EQ(m_cnt, 4);
    EXPECT_EQ(m_max, 5);
    EXPECT_TRUE(shown().empty());
}

// The level change keeps the list, clears it and brings companions back, twice; ASan checks that no
// private race is read after its release, released twice or lost.
TEST_F(monster_list, companions_keep_their_private_race_across_level_changes) {
    // As long as the monster list and filled with empty records; the loop below goes through it by
    // slot number in the same way.
    std::vector<monster_type> kept(max_m_idx);
    s16 c = world.add(spiders, 5, 5);
    // The loop below brings back the monsters with this status and leaves the rat behind.
    m_list[c].status = 4;
    m_list[c].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[c].own_race = r_info[warden];
    world.add(rat, 5, 6);
    for (int change = 0; change < 2; change++) {
        SCOPED_TRACE(change);
        // Has to come before the clearing, which wipes the records. The private race passes to the
        // kept copy here; if the list still held it, clearing would release it and the copy would
        // point at freed memory.
        keep_monsters_for_next_level(kept.data());
        clear_m_list();
        EXPECT_EQ(r_info[spiders].cur_num, 0);
        s16 back = 0;
        for (int i = 1; i < max_m_idx; i++)
            if (kept[i].r_idx && kept[i].status == 4) back = bring_kept_monster(&kept[i], 9, 9 + change);
        ASSERT_EQ(back, 1);
        EXPECT_EQ(cave_grid[9][9 + change].m_idx, back);
        EXPECT_EQ(m_list[back].fy, 9);
        // Reads through the private race after the original record was cleared, so a block
        // released too early shows up here.
        EXPECT_EQ(m_list[back].own_race->level, r_info[warden].level);
        // The private race has no breeding; the count follows the effective race.
        EXPECT_EQ(breeder_count, 0);
        // The count of living monsters goes by the record's own race number and not by the private
        // race, so it is the swarm's count that rises.
        EXPECT_EQ(r_info[spiders].cur_num, 1);
    }
    // The buffer is the test's own and frees only its records, so whatever private races they
    // still own must be released by this call.
    release_kept_monsters(kept.data());
}

// Random places, deletions, moves and compactions against a shadow of who is where and who names whom.
struct shadow_monster {
    // What the test itself knows about one monster. Its tag never changes, while its slot number
    // does whenever the list is packed. In target_tag a value of -1 stands for a target that has
    // since been deleted.
    int y, x;
    int target_tag; // 0 none
    std::vector<s16> objects;
};

TEST_F(monster_list, property_every_holder_names_the_right_monster) {
    for (u32 seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed * 7919);
        std::map<int, shadow_monster> shadow; // by tag, kept in the monster's exp
        int next_tag = 1;
        int target_tag = 0, control_tag = 0, tracked_tag = 0;
        // Finds a monster's present slot by the tag in its exp, which moves with the record. For a
        // tag no longer in the list it gives 0, which is never a monster's slot.
        auto index_of = [](int tag) {
            for (int i = 1; i < m_max; i++)
                if (m_list[i].r_idx && static_cast<int>(m_list[i].exp) == tag) return i;
            return 0;
        };
        for (int step = 0; step < 400; step++) {
            // 0 to 4 place a monster, 5 to 7 delete one, 8 packs the list and 9 compacts it by up
            // to two. When the list is full, 0 to 4 fall through to the deletion.
            int op = rand_div_int(10);
            if (op < 5 && m_cnt < max_m_idx - 1) {
                int y = 1 + rand_div_int(20), x = 1 + rand_div_int(60);
                if (cave_grid[y][x].m_idx) continue;
                s16 i = world.add(rand_div_int(2) ? rat : spiders, y, x);
                int tag = next_tag++;
                m_list[i].exp = static_cast<u32>(tag);
                shadow[tag] = {y, x, 0, {}};
                if (rand_div_int(3) == 0 && shadow.size() > 1) {
                    // The lowest tag belongs to the oldest monster still alive. At least two are
                    // in the shadow, so this cannot be the one just added, whose tag is the
                    // highest.
                    int other = shadow.begin()->first;
                    m_list[i].target = static_cast<s16>(index_of(other));
                    shadow[tag].target_tag = other;
                }
                if (rand_div_int(3) == 0) shadow[tag].objects.push_back(world.give(i));
                if (rand_div_int(4) == 0) {
                    target_who = i;
                    target_tag = tag;
                }
                if (rand_div_int(5) == 0) {
                    player->control = i;
                    control_tag = tag;
                }
                if (rand_div_int(5) == 0) {
                    track_monster_health(i);
                    tracked_tag = tag;
                }
            } else if (op < 8 && !shadow.empty()) {
                auto it = shadow.begin();
                std::advance(it, rand_div_int(static_cast<s32>(shadow.size())));
                int tag = it->first;
                delete_monster_idx(index_of(tag));
                for (s16 o : it->second.objects)
                    EXPECT_EQ(o_list[o].k_idx, 0);
                shadow.erase(it);
                // Whoever named the dead monster now has no target. The same follows for the
                // player's target, control and tracked monster, which go back to 0.
                for (auto& [t, s] : shadow)
                    if (s.target_tag == tag) s.target_tag = -1;
                if (target_tag == tag) target_tag = 0;
                if (control_tag == tag) control_tag = 0;
                if (tracked_tag == tag) tracked_tag = 0;
            } else if (op == 8) {
                compact_m_list(0);
                // After packing the highest slot must be in use, unless the list is empty.
                ASSERT_TRUE(m_max == 1 || m_list[m_max - 1].r_idx);
            } else if (!shadow.empty()) {
                int size = rand_div_int(3);
                compact_m_list(size);
                // Compaction deletes at random: take the survivors as the new shadow.
                std::map<int, shadow_monster> kept;
                for (auto& [t, s] : shadow)
                    if (index_of(t)) kept[t] = s;
                // The shadow of the lost monsters is dropped in the same way as after a deletion,
                // but only once the survivors are known.
                for (auto& [t, s] : shadow) {
                    if (kept.count(t)) continue;
                    for (auto& [t2, s2] : kept)
                        if (s2.target_tag == t) s2.target_tag = -1;
                    if (target_tag == t) target_tag = 0;
                    if (control_tag == t) control_tag = 0;
                    if (tracked_tag == t) tracked_tag = 0;
                }
                shadow.swap(kept);
            }

            // The invariants.
            ASSERT_EQ(m_cnt, static_cast<int>(shadow.size()));
            // Slots from m_max on must be empty, since loops over the list stop there and would
            // miss a monster beyond it.
            for (int i = m_max; i < max_m_idx; i++)
                ASSERT_EQ(m_list[i].r_idx, 0);
            for (auto& [tag, s] : shadow) {
                int i = index_of(tag);
                ASSERT_NE(i, 0);
                ASSERT_EQ(cave_grid[s.y][s.x].m_idx, i);
                ASSERT_EQ(m_list[i].fy, s.y);
                // The monster's target is compared as a slot number worked out afresh, so a move
                // that forgot to re-point it fails here. No target and a deleted target both read
                // as -1.
                int want_target = s.target_tag > 0 ? index_of(s.target_tag) : -1;
                if (s.target_tag == 0) want_target = -1;
                ASSERT_EQ(m_list[i].target, want_target);
                for (s16 o : s.objects)
                    ASSERT_EQ(o_list[o].held_m_idx, i);
            }
            ASSERT_EQ(target_who, target_tag ? index_of(target_tag) : 0);
            ASSERT_EQ(player->control, control_tag ? index_of(control_tag) : 0);
            ASSERT_EQ(tracked_monster, tracked_tag ? index_of(tracked_tag) : 0);
        }
        clear_m_list();
        // The next seed starts with no objects left over, since their numbers are handed out again
        // and checked against a new shadow.
        for (auto& o : world.objects)
            o = object_type{};
        target_who = 0;
    }
}

} // namespace
