// What some deaths leave beyond carried objects and corpses: the chosen drops of named races, the
// death explosion of a monster with an exploding blow, and the doppelganger's mark on the level.
#include <gtest/gtest.h>

#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/quarks.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "magic/project.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/monster_death.h"
#include "player/player_type.h"

namespace {

// Kills monsters in one hit and checks what the death leaves: floor objects, a burst, a cleared
// index or a new monster. SetUp fills in the object kinds and the artifact the drops need and
// keeps the player away from the deaths. A test names or flags a race where the death depends on
// it, places the monster, calls kill, and reads the floor, the recorder or the monster list.
// Renaming points the global name table at the fixture's own copy, so TearDown must restore the
// module's pointer before that copy is destroyed.
struct special_death : testing::Test {
    monster_fixture world{40};
    int rat = monster_fixture::race("Cave rat");
    char* module_names = r_name;
    std::vector<char> names;

    void SetUp() override {
        shown_start();
        world.floor(1, 1, 20, 40);
        player->py = 10, player->px = 30;
        player->lev = player->max_plv = 10;
        player->expfact = 100;
        // Kinds the drops are made of: a plain ring, a sword and the one artifact's base.
        world.kinds[1] = object_kind{};
        world.kinds[1].tval = TV_RING, world.kinds[1].sval = 5;
        world.kinds[2].tval = TV_SWORD, world.kinds[2].sval = 30;
        world.kinds[3].tval = TV_HAFTED, world.kinds[3].sval = 7;
        // Eighty blank entries make index 71 valid. The global pointer is taken after the
        // assignment, which may move the vector's storage, and max_a_idx must match the size.
        world.artifacts.assign(80, artifact_type{});
        a_info = world.artifacts.data();
        max_a_idx = 80;
        artifact_type& bane = world.artifacts[71];
        bane.tval = TV_HAFTED, bane.sval = 7, bane.to_h = 9, bane.dd = 4, bane.ds = 6, bane.weight = 180;
        bane.flags3 = TR3_CURSED;
    }
    void TearDown() override {
        r_name = module_names;
        wizard = false;
        shown_stop();
    }
    // Races renamed for the test: r_name points at a copy of the module's names with the new ones after.
    void rename(int r_idx, const char* name) {
        // The name table stores no length, so its end is found as the furthest offset plus name
        // length plus NUL over all races. Only the first rename copies the table; later ones
        // append, which keeps earlier new names valid.
        if (names.empty()) {
            size_t size = 0;
            for (int i = 0; i < max_r_idx; i++)
                size = std::max(size, r_info[i].name + std::strlen(module_names + r_info[i].name) + 1);
            names.assign(module_names, module_names + size);
        }
        // The size before the insertion is the offset at which the new name will start, so this
        // must run first.
        r_info[r_idx].name = u32(names.size());
        names.insert(names.end(), name, name + std::strlen(name) + 1);
        // Set again after each insertion, because a growing vector may move and leave the old
        // pointer dangling.
        r_name = names.data();
    }
    void kill(s16 m) {
        bool fear = false;
        // One hit point against 10 damage makes the death certain, whatever hit points the race
        // was given.
        m_list[m].hp = 1;
        ASSERT_TRUE(monster_take_hit(m, 10, &fear, nullptr));
    }
    // The objects lying on the floor, in list order.
    std::vector<const object_type*> floor_objects() {
        std::vector<const object_type*> out;
        // A zero k_idx marks a free slot, and an object with held_m_idx set is carried by a
        // monster, so neither lies on the floor.
        for (int i = 1; i < o_max; i++)
            if (o_list[i].k_idx && !o_list[i].held_m_idx) out.push_back(&o_list[i]);
        return out;
    }
};

TEST_F(special_death, ARingwraithLeavesTheRingNamedForIt) {
    int king = monster_fixture::race("Ulbar the Hollow King");
    // Checks the module's data first, so a race that lost the flag fails here and not as a
    // puzzling empty floor.
    ASSERT_TRUE(r_info[king].flags1 & RF1_DROP_CHOSEN);
    s16 m = world.add(king, 5, 5);
    kill(m);
    std::vector<const object_type*> drops = floor_objects();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->tval, TV_RING);
    EXPECT_EQ(drops[0]->sval, 5);
    // The ring's name is "of " followed by the full race name, so it changes with the race.
    EXPECT_STREQ(quark_str(drops[0]->art_name), "of Ulbar the Hollow King");
    EXPECT_EQ(drops[0]->found, OBJ_FOUND_MONSTER);
    EXPECT_EQ(drops[0]->found_aux1, king);
}

TEST_F(special_death, TheBlackBladeIsLeftCursedAndKnownSo) {
    // The drop is chosen by the race's name, so an ordinary rat under this name is enough to
    // produce the blade.
    rename(rat, "Stormbringer, the black blade");
    kill(world.add(rat, 5, 5));
    std::vector<const object_type*> drops = floor_objects();
    ASSERT_EQ(drops.size(), 1u);
    const object_type& o = *drops[0];
    EXPECT_EQ(o.tval, TV_SWORD);
    EXPECT_STREQ(quark_str(o.art_name), "'Stormbringer'");
    EXPECT_EQ(o.to_h, 16);
    EXPECT_EQ(o.dd, 6);
    EXPECT_TRUE(o.art_flags1 & TR1_VAMPIRIC);
    EXPECT_TRUE(o.art_flags3 & TR3_HEAVY_CURSE);
    // Passes when at least one of the two flags is set; it does not ask for both.
    EXPECT_TRUE(o.art_flags3 & (TR3_DRAIN_EXP | TR3_AGGRAVATE));
    EXPECT_TRUE(o.ident & IDENT_CURSED);
}

// A chosen artifact is made once: a second death of the race leaves nothing.
TEST_F(special_death, AChosenArtifactIsLeftOnce) {
    rename(rat, "Durin's Bane");
    r_info[rat].flags1 |= RF1_DROP_CHOSEN;
    wizard = true; // the artifact's chance always comes up
    kill(world.add(rat, 5, 5));
    std::vector<const object_type*> drops = floor_objects();
    ASSERT_EQ(drops.size(), 1u);
    // name1 is the artifact's index. The to-hit of 9 and the weight of 180 below are those given
    // to entry 71 in SetUp, which shows that the drop took its values from the table.
    EXPECT_EQ(drops[0]->name1, 71);
    EXPECT_EQ(drops[0]->to_h, 9);
    EXPECT_EQ(drops[0]->weight, 180);
    EXPECT_TRUE(drops[0]->ident & IDENT_CURSED);
    EXPECT_EQ(a_info[71].cur_num, 1);
    // cur_num is already 1, so the floor still holds just the object from the first death.
    kill(world.add(rat, 6, 6));
    EXPECT_EQ(floor_objects().size(), 1u);
}

TEST_F(special_death, TheFirstExplodingBlowBurstsOverTheGrid) {
    struct row {
        const char* name;
        int effect;
        int typ;
    };
    const row rows[] = {
        {"poison", RBE_POISON, GF_POIS},
        {"disease", RBE_DISEASE, GF_POIS},
        {"shatter", RBE_SHATTER, GF_ROCKET},
        {"disenchant", RBE_UN_BONUS, GF_DISENCHANT},
        {"drain charges", RBE_UN_POWER, GF_MISSILE},
        {"fire", RBE_FIRE, GF_FIRE},
        {"hallucination", RBE_HALLU, GF_CONFUSION},
        {"no element", RBE_HURT, GF_MISSILE},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new recorder for each row starts with an empty call list, so the count of one refers
        // to this death alone.
        projection_recorder projections;
        s16 m = world.add(rat, 5, 5);
        // Slot 0 does not explode and slot 2 is a second explosion, so just slot 1 may burst. A
        // wrong choice would show up as the acid or cold type. The blows are set on the monster
        // and leave the race alone.
        m_list[m].blow[0] = monster_blow{RBM_BITE, RBE_ACID, 1, 1};
        m_list[m].blow[1] = monster_blow{RBM_EXPLODE, byte(r.effect), 4, 4};
        m_list[m].blow[2] = monster_blow{RBM_EXPLODE, RBE_COLD, 4, 4};
        kill(m);
        ASSERT_EQ(projections.calls.size(), 1u);
        const recorded_projection& c = projections.calls[0];
        EXPECT_EQ(c.who, m); // from the dying monster, still in the list
        EXPECT_EQ(c.rad, 3);
        EXPECT_EQ(c.y, 5);
        EXPECT_EQ(c.x, 5);
        // The damage is rolled from the blow's own 4d4, hence 4 to 16.
        EXPECT_GE(c.dam, 4);
        EXPECT_LE(c.dam, 16);
        EXPECT_EQ(c.typ, r.typ);
        EXPECT_EQ(c.flg, u32(PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL));
    }
}

TEST_F(special_death, TheSampleModulesPuffballBursts) {
    // No blow is set by hand here, so this checks that the race's own data gives the placed
    // monster its exploding blow.
    projection_recorder projections;
    kill(world.add(monster_fixture::race("Swollen puffball"), 5, 5));
    ASSERT_EQ(projections.calls.size(), 1u);
    EXPECT_EQ(projections.calls[0].typ, GF_POIS);
}

TEST_F(special_death, OnlyTheDoppelgangersDeathClearsItsMark) {
    s16 other = world.add(rat, 6, 6);
    s16 twin = world.add(rat, 5, 5);
    doppleganger_idx = twin;
    // The flag set below belongs to the race, which both rats share, so the ordinary one has to
    // die before it is set.
    kill(other); // an ordinary rat
    EXPECT_EQ(doppleganger_idx, twin);
    r_info[rat].flags9 |= RF9_DOPPLEGANGER;
    kill(twin);
    EXPECT_EQ(doppleganger_idx, 0);
}

// The wyrm that protected the dead monster takes its place nearby, on its side.
TEST_F(special_death, AGreatWyrmAvengesItsWard) {
    // The index is looked up before the renaming, as the race no longer bears this name
    // afterwards.
    int wyrm = monster_fixture::race("Cave bear");
    rename(wyrm, "Great Wyrm of Power");
    r_info[rat].flags9 |= RF9_WYRM_PROTECT;
    s16 ward = world.add(rat, 5, 5);
    // A status other than enemy, so that the wyrm's matching status shows it was taken from the
    // ward.
    m_list[ward].status = MSTATUS_NEUTRAL;
    kill(ward);
    EXPECT_EQ(shown().back(), "This monster was under the protection of a great wyrm of power!");
    int found = 0;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (m.r_idx != wyrm) continue;
        found++;
        // The larger of the row and column distances may be at most 6: grid (11, 8) would pass,
        // (12, 5) would not.
        EXPECT_LE(std::max(std::abs(m.fy - 5), std::abs(m.fx - 5)), 6);
        EXPECT_EQ(m.status, MSTATUS_NEUTRAL);
    }
    EXPECT_EQ(found, 1);
}

} // namespace
