// Necromancy's powers by skill, the Death word and the undead backlash, and the summoner's totems:
// full and partial extraction, a unique's always full, summons with and without room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view_plane.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/necromancy.h"
#include "magic/projection.h"
#include "magic/skill_powers.h"
#include "magic/summoner.h"
#include "objects/object_list.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

// The '@' is at row 2 and column 5, which PY and PX must match.
const std::vector<std::string> room = {
    "####################", "#..................#", "#....@.............#", "#..................#",
    "#..................#", "#..................#", "#..................#", "####################",
};
constexpr int PY = 2, PX = 5;
// The tests depend on how these races differ: the rat can move, the mould cannot, and the warden
// is a unique.
constexpr int RAT = 2, MOULD = 3, WARDEN = 7;

struct skill_world : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    void SetUp() override {
        shown_start();
        rand_seed_state(3);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        player->lev = 30;
        player->mhp = player->chp = 500;
        player->msp = player->csp = 200;
        player->lite = 1;
        cave_info_add(PY, PX, CAVE_GLOW | CAVE_SEEN);
        // All stats share one index, so the cases in a test differ by skill and not by stats.
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 37;
        // Kinds 1 to 3 become corpse, full totem and partial totem, so objects of these types have
        // a kind to be made from. Tests that need other objects overwrite these slots.
        level.world.kinds[1].tval = TV_CORPSE;
        level.world.kinds[1].sval = SV_CORPSE_CORPSE;
        level.world.kinds[2].tval = TV_TOTEM;
        level.world.kinds[2].sval = SV_TOTEM_FULL;
        level.world.kinds[3].tval = TV_TOTEM;
        level.world.kinds[3].sval = SV_TOTEM_PARTIAL;
        energy_use = 0;
        command_dir = 0;
    }
    void TearDown() override { shown_stop(); }
    void keys(const std::string& k) { test_keys::type_each(session.backend, k); }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // The slot is wiped before it is filled, so nothing of an earlier object remains. The caller
    // keeps k_idx in step with the kinds above. A corpse holds its race in pval2, a totem in pval.
    static object_type& carry(int slot, int k_idx, int tval, int sval, s32 pval, s32 pval2) {
        object_type& o = player->inventory_real[slot];
        o = object_type{};
        o.k_idx = s16(k_idx);
        o.tval = byte(tval);
        o.sval = byte(sval);
        o.pval = pval;
        o.pval2 = pval2;
        o.number = 1;
        return o;
    }
    static int monsters_of(int r_idx) {
        int n = 0;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx == r_idx) n++;
        return n;
    }
};

TEST_F(skill_world, horrify_by_skill) {
    level.monster(RAT, PY, PX + 3);
    struct horrify_case {
        int skill;
        const char* keys;
        int rad, y, x;
    };
    // Skill decides the form: aimed with radius 0 at 20, aimed with radius 7 at 45, and at 46 no
    // direction is asked because it goes to the rat's own grid, three columns east. The grid is
    // compared only in that last case.
    const horrify_case cases[] = {
        {20, "a6", 0, PY, PX + 99},
        {45, "a6", 7, PY, PX + 99},
        {46, "a", 0, PY, PX + 3},
    };
    for (const horrify_case& c : cases) {
        SCOPED_TRACE(c.skill);
        skills.set(SKILL_NECROMANCY, c.skill);
        projection_recorder rec(projection_seam::spells);
        // A direction kept from the previous round could answer the prompt, so it is cleared
        // before new keys are typed.
        command_dir = 0;
        keys(c.keys);
        do_cmd_necromancer();
        // One use makes two projections, the stun first and the fear second, and both must have
        // the same radius.
        ASSERT_EQ(rec.calls.size(), 2u);
        EXPECT_EQ(rec.calls[0].typ, GF_STUN);
        EXPECT_EQ(rec.calls[1].typ, GF_TURN_ALL);
        for (const recorded_projection& r : rec.calls) {
            EXPECT_EQ(r.rad, c.rad);
            if (c.skill == 46) {
                EXPECT_EQ(r.y, c.y);
                EXPECT_EQ(r.x, c.x);
            }
        }
    }
}

TEST_F(skill_world, the_death_word_leaves_the_player_undead) {
    skills.set(SKILL_NECROMANCY, 40);
    // Refusing the confirmation still costs 100 mana and the turn, but the player stays alive and
    // is not marked undead.
    keys("fn");
    do_cmd_necromancer();
    EXPECT_EQ(player->necro_flags & NECRO_UNDEAD, 0u);
    EXPECT_EQ(player->csp, 100);
    EXPECT_EQ(energy_use, 100);
    // Eleven seeds try the random number of kills, which must stay within 30 to 49. Flags and mana
    // are restored each time, so no round leans on the one before.
    for (u32 seed = 1; seed < 12; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        player->necro_flags = 0;
        player->csp = 200;
        command_dir = 0;
        projection_recorder rec(projection_seam::spells);
        keys("fy6");
        do_cmd_necromancer();
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].typ, GF_DEATH);
        EXPECT_NE(player->necro_flags & NECRO_UNDEAD, 0u);
        EXPECT_GE(player->necro_state, 30u);
        EXPECT_LE(player->necro_state, 49u);
        // Hit points are compared with the maximum as it stands after the change, so the player
        // has to come back at full health.
        EXPECT_EQ(player->chp, player->mhp);
    }
}

TEST_F(skill_world, becoming_undead_says_the_kills_needed) {
    // A count of 1 takes the singular and 24 the plural. The count is also what necro_state keeps.
    necro_become_undead(1);
    EXPECT_TRUE(said("You have to kill 1 monster to be brought back to life."));
    necro_become_undead(24);
    EXPECT_TRUE(said("You have to kill 24 monsters to be brought back to life."));
    EXPECT_EQ(player->necro_state, 24u);
}

TEST_F(skill_world, extracting_totems) {
    skills.set(SKILL_SUMMON, 15);
    struct extract_case {
        const char* label;
        int race;
        const char* keys;
        int sval;
    };
    // The keys are the extract command, the corpse's slot and, where asked, y or n for a partial
    // totem. The unique's script has no answer, as that question must not come up.
    const extract_case cases[] = {
        {"a unique is never asked about and always full", WARDEN, "ea", SV_TOTEM_FULL},
        {"a partial totem when asked", RAT, "eay", SV_TOTEM_PARTIAL},
        {"a full one when refused", MOULD, "ean", SV_TOTEM_FULL},
    };
    for (const extract_case& c : cases) {
        SCOPED_TRACE(c.label);
        // The whole pack is emptied so that the totem of the last round cannot pass for the new
        // one.
        for (int i = 0; i <= INVEN_PACK; i++)
            player->inventory_real[i] = object_type{};
        carry(0, 1, TV_CORPSE, SV_CORPSE_CORPSE, 0, c.race);
        energy_use = 0;
        keys(c.keys);
        do_cmd_summoner();
        EXPECT_TRUE(said("You extract a totem from the dead corpse."));
        // The totem takes the slot that the corpse leaves, and the empty second slot shows that
        // nothing else was added. The race moves from the corpse's pval2 to the totem's pval.
        const object_type& totem = player->inventory_real[0];
        EXPECT_EQ(totem.tval, TV_TOTEM);
        EXPECT_EQ(totem.sval, c.sval);
        EXPECT_EQ(totem.pval, c.race);
        EXPECT_EQ(player->inventory_real[1].k_idx, 0);
        EXPECT_EQ(energy_use, 100);
    }
}

TEST_F(skill_world, a_corpse_of_no_known_race_keeps_the_corpse) {
    skills.set(SKILL_SUMMON, 15);
    // Race 30000 lies outside the race table. The extraction must fail before the corpse is used
    // up or a turn is spent.
    carry(0, 1, TV_CORPSE, SV_CORPSE_CORPSE, 0, 30000);
    keys("ea");
    do_cmd_summoner();
    EXPECT_TRUE(said("You failed to extract a totem."));
    EXPECT_EQ(player->inventory_real[0].tval, TV_CORPSE);
    EXPECT_EQ(energy_use, 0);
}

TEST_F(skill_world, summons_from_totems) {
    skills.set(SKILL_SUMMON, 10);
    carry(0, 3, TV_TOTEM, SV_TOTEM_PARTIAL, RAT, 0);
    keys("sa");
    do_cmd_summoner();
    // This has to stop the test on failure, since the loop below would pass without checking
    // anything if no rat had come.
    ASSERT_EQ(monsters_of(RAT), 1);
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx == RAT) {
            EXPECT_EQ(m_list[i].status, MSTATUS_PET);
            EXPECT_NE(m_list[i].mflag & MFLAG_PARTIAL, 0u);
        }
    // At skill 10 the totem survives this summon, and the seed from SetUp keeps that outcome
    // repeatable.
    EXPECT_EQ(player->inventory_real[0].tval, TV_TOTEM);
    EXPECT_EQ(energy_use, 100);
    // Without the skill the call once divided by zero; now it always spends the totem.
    skills.set(SKILL_SUMMON, 0);
    // A different race is used here because the first rat is still on the level and would blur the
    // count.
    carry(0, 2, TV_TOTEM, SV_TOTEM_FULL, MOULD, 0);
    keys("sa");
    do_cmd_summoner();
    EXPECT_EQ(monsters_of(MOULD), 1);
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
}

TEST_F(skill_world, a_summon_without_room_keeps_the_totem) {
    // Walls fill rows 1 to 6 and columns 1 to 9 apart from the player's grid. Floor remains from
    // column 10 on, but the player is cut off from it.
    for (int y = 1; y < 7; y++)
        for (int x = 1; x < 10; x++)
            if (y != PY || x != PX) cave_set_feat(y, x, FEAT_WALL_EXTRA);
    skills.set(SKILL_SUMMON, 30);
    carry(0, 2, TV_TOTEM, SV_TOTEM_FULL, RAT, 0);
    keys("sa");
    do_cmd_summoner();
    EXPECT_TRUE(said("The summoning fails due to lack of room."));
    EXPECT_EQ(monsters_of(RAT), 0);
    EXPECT_EQ(player->inventory_real[0].tval, TV_TOTEM);
    // The failed attempt takes the turn although the totem is kept.
    EXPECT_EQ(energy_use, 100);
}

TEST_F(skill_world, hypnotising_only_never_moving_pets) {
    skills.set(SKILL_SYMBIOTIC, 20);
    // Kind 1 is changed from the corpse to the object that hypnosis leaves behind.
    level.world.kinds[1].tval = TV_HYPNOS;
    level.world.kinds[1].sval = 1;
    struct hypnosis_case {
        const char* label;
        int race, status;
        const char* message; // null: hypnotised
    };
    const hypnosis_case cases[] = {
        {"a wandering pet", RAT, MSTATUS_PET, "You can only hypnotise monsters that cannot move."},
        {"a hostile mould", MOULD, MSTATUS_ENEMY, "You can only hypnotise pets and companions."},
        {"a pet mould", MOULD, MSTATUS_PET, nullptr},
    };
    for (const hypnosis_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        const s16 m = level.monster(c.race, PY, PX + 1);
        ASSERT_NE(m, 0);
        // The status is set after placing, so the same call serves for both pets and enemies.
        m_list[m].status = s16(c.status);
        m_list[m].hp = 7;
        energy_use = 0;
        command_dir = 0;
        keys("a6");
        do_cmd_symbiotic();
        EXPECT_EQ(energy_use, 100);
        if (c.message) {
            EXPECT_TRUE(said(c.message));
            EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, m);
            // A refused monster stays on its grid and must be removed before the next case places
            // one there.
            delete_monster_idx(m);
            continue;
        }
        EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, 0);
        // A hypnotised monster becomes an object on its own grid, with the race in pval and its 7
        // hit points in pval2. Index 0 means that the grid holds no object.
        const s16 held = cave_grid[PY][PX + 1].o_idx;
        ASSERT_NE(held, 0);
        EXPECT_EQ(o_list[held].tval, TV_HYPNOS);
        EXPECT_EQ(o_list[held].pval, MOULD);
        EXPECT_EQ(o_list[held].pval2, 7);
    }
}

TEST_F(skill_world, shots_come_from_rubble_only) {
    // The three shot kinds, sval 0 to 2, replace the corpse and totem kinds for this test.
    for (int k = 1; k <= 3; k++) {
        level.world.kinds[k].tval = TV_SHOT;
        level.world.kinds[k].sval = byte(k - 1);
    }
    cave_set_feat(PY, PX - 1, FEAT_RUBBLE);
    skills.set(SKILL_ARCHERY, 5);
    // East is plain floor, so nothing is made. The rubble lies to the west and is reached with 4
    // in the second try.
    keys("s6");
    do_cmd_create_ammo();
    EXPECT_FALSE(said("You make some ammo."));
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    // Clearing the direction keeps the east of the first try from being used again.
    command_dir = 0;
    keys("s4");
    do_cmd_create_ammo();
    EXPECT_TRUE(said("You make some ammo."));
    // The rubble is used up: its grid turns to floor, and 15 to 30 shots arrive in the first slot.
    EXPECT_EQ(cave_grid[PY][PX - 1].feat, FEAT_FLOOR);
    EXPECT_EQ(player->inventory_real[0].tval, TV_SHOT);
    EXPECT_GE(player->inventory_real[0].number, 15);
    EXPECT_LE(player->inventory_real[0].number, 30);
    EXPECT_EQ(energy_use, 0);
}

} // namespace
