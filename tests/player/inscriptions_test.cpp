// Floor inscriptions: engraving, the grid's mana, and what the chasm takes and leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "game/game_state.h"
#include "magic/effect_types.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/floor.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

namespace {

// Engraves floor inscriptions and sets them off on a small fixture floor, checking what they cost,
// cast and destroy. One test goes through the engrave command with typed keys; the others call
// activate_inscription directly on grid (5, 5), away from the player at (10, 10). An activation
// first has to be paid from the grid's own mana, and its result tells whether the one who stepped
// there goes on. The table of known inscriptions is global, so SetUp copies the flags and TearDown
// puts them back.
struct inscriptions : testing::Test {
    monster_fixture f;
    headless_session session;
    bool known[MAX_INSCRIPTIONS];
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        player->py = player->px = 10;
        cave_grid[10][10].m_idx = 0;
        energy_use = 0;
        for (int i = 0; i < MAX_INSCRIPTIONS; i++)
            known[i] = inscription_info[i].know;
    }
    void TearDown() override {
        for (int i = 0; i < MAX_INSCRIPTIONS; i++)
            inscription_info[i].know = known[i];
        shown_stop();
    }
    // A match anywhere inside a message is enough, so a case may name just a part of it.
    bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(inscriptions, engraving_takes_a_known_name_and_costs_300_energy) {
    // Words that name nothing, or a kind not yet known, still cost the full 300 energy and leave
    // the grid blank. Escape and an empty line cost nothing.
    struct {
        const char* keys;
        bool kind_known;
        int kind_after;
        int energy;
        const char* said;
    } cases[] = {
        {"no such words{Return}", false, 0, 300, nullptr},
        {"lomi gimli{Return}", false, 0, 300, "You can't use this inscription for now."},
        // Kind 2 also fires when engraved: its darkness takes 10 of the grid's 50.
        {"lomi gimli{Return}", true, 2, 300, "The inscription is enveloped in a dark aura!"},
        {"{Escape}", true, 0, 0, nullptr},
        {"{Return}", true, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        shown_clear();
        // Inscription and mana are set again for each case, since an engraving that succeeds
        // changes both.
        cave_grid[10][10].inscription = 0;
        cave_grid[10][10].mana = 50;
        inscription_info[2].know = c.kind_known;
        energy_use = 0;
        test_keys::type_keys(session.backend, c.keys);
        do_cmd_engrave();
        EXPECT_EQ(cave_grid[10][10].inscription, c.kind_after);
        EXPECT_EQ(energy_use, c.energy);
        if (c.said) {
            EXPECT_TRUE(said(c.said));
        }
        EXPECT_EQ(cave_grid[10][10].mana, c.kind_after == 2 ? 40 : 50);
    }
}

TEST_F(inscriptions, the_grid_pays_the_cost_or_nothing_happens) {
    // The rows sit on both sides of each price: kind 3 costs 40, so 39 stays 39 and 40 becomes 0;
    // kind 4 costs 8; kind 7 costs 60, so 255 becomes 195. Too little mana is not spent in part.
    struct {
        int kind, mana;
        bool holds_back;
        int mana_after;
        size_t blasts;
    } cases[] = {
        {3, 39, false, 39, 0}, {3, 40, false, 0, 1}, {4, 7, false, 7, 0},
        {4, 8, true, 0, 0},    {7, 59, false, 59, 0}, {7, 255, false, 195, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mana " << c.mana);
        // Made anew in the loop, so its calls are those of this case alone.
        projection_recorder blasts(projection_seam::spells);
        cave_grid[5][5].mana = byte(c.mana);
        // False means that the walker is held back; of these rows it is only kind 4 with its price
        // paid. Too little mana returns true, and the step goes on.
        EXPECT_EQ(activate_inscription(c.kind, 5, 5), !c.holds_back);
        EXPECT_EQ(cave_grid[5][5].mana, c.mana_after);
        ASSERT_EQ(blasts.calls.size(), c.blasts);
        if (c.blasts) {
            EXPECT_EQ(blasts.calls[0].rad, 3);
            EXPECT_EQ(blasts.calls[0].typ, c.kind == 3 ? GF_ELEC : GF_HELL_FIRE);
        }
    }
}

TEST_F(inscriptions, the_chasm_takes_walkers_and_objects_but_not_flyers_uniques_or_artifacts) {
    int race = f.race("Cave rat");
    struct {
        const char* what;
        u32 flags1, flags7;
        bool monster_stays;
    } cases[] = {
        {"a walker falls", 0, 0, false},
        {"a flyer flies over", 0, RF7_CAN_FLY, true},
        {"a unique stands over it", RF1_UNIQUE, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_clear();
        // The same race plays all three parts, with its flags overwritten before the monster is
        // placed.
        r_info[race].flags1 = c.flags1;
        r_info[race].flags7 = c.flags7;
        cave_grid[5][5].feat = FEAT_FLOOR;
        cave_grid[5][5].mana = 50;
        s16 m = f.add(race, 5, 5);
        // Three objects in the pile, the artifact between two plain ones: the walk goes past each deletion.
        std::vector<s16> pile;
        for (int i = 0; i < 3; i++) {
            object_type o{};
            object_prep(&o, 1);
            // A nonzero name1 makes the middle object an artifact.
            if (i == 1) o.name1 = 1;
            pile.push_back(floor_carry(5, 5, &o));
            ASSERT_NE(pile.back(), 0);
        }
        EXPECT_TRUE(activate_inscription(6, 5, 5));
        EXPECT_EQ(cave_grid[5][5].feat, FEAT_DARK_PIT);
        // A deleted monster has race index 0 in its record, and its grid must no longer point at
        // it.
        EXPECT_EQ(m_list[m].r_idx != 0, c.monster_stays);
        EXPECT_EQ(cave_grid[5][5].m_idx, c.monster_stays ? m : 0);
        // The artifact must now head the pile and, with a next index of 0, also end it; links to
        // either deleted neighbour would show here.
        EXPECT_EQ(cave_grid[5][5].o_idx, pile[1]);
        EXPECT_EQ(o_list[pile[1]].next_o_idx, 0);
        EXPECT_EQ(o_list[pile[0]].k_idx, 0);
        EXPECT_EQ(o_list[pile[2]].k_idx, 0);
        // Clears away what survived, so that the next case starts with an empty grid. A monster
        // that fell is already deleted and must not be deleted twice.
        if (m_list[m].r_idx) delete_monster_idx(m);
        delete_object_idx(pile[1]);
    }
}

TEST_F(inscriptions, only_the_monster_kinds_fire_for_monsters) {
    // Runs one step past both ends of the table, so -1 and MAX_INSCRIPTIONS must answer false and
    // not read outside it.
    for (int kind = -1; kind <= MAX_INSCRIPTIONS; kind++) {
        SCOPED_TRACE(kind);
        bool expected = kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7;
        EXPECT_EQ(inscription_fires_for_monsters(kind), expected);
    }
    // A kind outside the table does nothing, whatever the grid's mana.
    cave_grid[5][5].mana = 200;
    EXPECT_TRUE(activate_inscription(MAX_INSCRIPTIONS, 5, 5));
    EXPECT_EQ(cave_grid[5][5].mana, 200);
}

} // namespace
