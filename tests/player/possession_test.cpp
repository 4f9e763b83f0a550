// Leaving the body, the corpse kept by chance, and incarnating into a corpse on the floor.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "monsters/monster_flags.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Drives the leave-body and incarnate commands on a small floor with the player at 10,10, then
// checks the player, the grid and the messages. The two kinds share a tval and differ in sval,
// which is how a whole corpse is told from a skeleton. A corpse carries its race in pval2 and its
// hit points in pval3; the leaving test reads those fields and the incarnating test fills them in.
constexpr int CORPSE_KIND = 2, SKELETON_KIND = 3;

struct possession : testing::Test {
    monster_fixture f;
    headless_session session;
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        f.floor(1, 1, 20, 20);
        f.kinds[CORPSE_KIND].tval = TV_CORPSE;
        f.kinds[CORPSE_KIND].sval = 1;
        f.kinds[SKELETON_KIND].tval = TV_CORPSE;
        f.kinds[SKELETON_KIND].sval = 2;
        player->py = player->px = 10;
        // Draws must come from the state table that seed() fills, or the roll in the leaving test
        // could not be predicted. TearDown switches this back.
        Rand_quick = FALSE;
    }
    void TearDown() override {
        // The incarnating test raises this entry to 100; later tests must not inherit it.
        player_hp_table[0] = 0;
        Rand_quick = TRUE;
        shown_stop();
    }
    // Compares whole messages, not parts of them, so the punctuation has to match as well.
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
    // Resets the position along with the state, so the same seed replays the same draws from the
    // start.
    static void seed(u32 s) {
        rand_state_table.index = 0;
        rand_seed_state(s);
    }
};

TEST_F(possession, leaving_keeps_the_corpse_at_the_skills_chance) {
    int rat = f.race("Cave rat");
    int soul = f.race("Lost soul");
    int kept = 0;
    const int tries = 200;
    for (u32 s = 1; s <= tries; s++) {
        SCOPED_TRACE(s);
        // Undoes the previous round, which left the player a spirit in the soul's body.
        player->disembodied = FALSE;
        player->body_monster = u16(rat);
        player->chp = 7;
        // Draws the roll ahead of the command, then seeds again so the command meets the same
        // number. Rolls 0 to 24 keep the corpse. This holds only while the keeping roll is the
        // command's first draw; a draw added before it breaks the prediction.
        seed(s);
        bool keeps = rand_div_int(100) < 25; // no Possession or Preservation: 0 + 0 + 25
        seed(s);
        EXPECT_TRUE(do_cmd_leave_body(true));
        EXPECT_TRUE(player->disembodied);
        EXPECT_EQ(player->body_monster, soul);
        s16 o = cave_grid[10][10].o_idx;
        EXPECT_EQ(o != 0, keeps);
        if (o) {
            kept++;
            EXPECT_EQ(o_list[o].tval, TV_CORPSE);
            EXPECT_EQ(o_list[o].sval, 1);
            EXPECT_EQ(o_list[o].pval2, rat);
            EXPECT_EQ(o_list[o].pval3, 7);
            EXPECT_TRUE(o_list[o].ident & IDENT_STOREB);
            // Empties the grid; a corpse left lying would make the next round look as if it had
            // kept one.
            delete_object_idx(o);
        } else {
            EXPECT_TRUE(said("You do not manage to keep the corpse from rotting away."));
        }
    }
    // A chance of 25 in 100 over 200 seeds gives about 50 corpses. The wide bounds just prove that
    // both outcomes occurred.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, tries / 2);
}

TEST_F(possession, a_spirit_or_a_cursed_worn_object_stays) {
    player->disembodied = TRUE;
    EXPECT_FALSE(do_cmd_leave_body(false));
    EXPECT_TRUE(said("You are already disembodied."));

    player->disembodied = FALSE;
    object_type& ring = player->inventory_real[INVEN_WIELD];
    object_prep(&ring, 1);
    ring.ident |= IDENT_CURSED;
    // body_slots counts from the first equipment slot, so index 0 stands for INVEN_WIELD, and a
    // non-zero entry means the body has that slot.
    player->body_slots[0] = INVEN_WIELD;
    EXPECT_FALSE(do_cmd_leave_body(false));
    EXPECT_TRUE(said("A cursed object is preventing you from leaving your body."));
    // A slot the body lacks holds nobody back.
    player->body_slots[0] = 0;
    // The object is still worn and still cursed; only the missing slot lets the player go.
    EXPECT_TRUE(do_cmd_leave_body(false));
}

TEST_F(possession, a_spirit_takes_a_whole_corpse_from_the_floor) {
    int rat = f.race("Cave rat");
    EXPECT_FALSE(do_cmd_incarnate());
    EXPECT_TRUE(said("You are already in a body"));

    player->disembodied = TRUE;
    player->wraith_form = 5;
    player->lev = 1;
    player_hp_table[0] = 100; // the new body holds more than the corpse kept
    object_type bones{};
    object_prep(&bones, SKELETON_KIND);
    s16 skeleton = floor_carry(10, 10, &bones);
    // Queued before the command runs, because its item prompt reads the key at once; "-" picks
    // from the floor.
    test_keys::type_each(session.backend, "-");
    EXPECT_FALSE(do_cmd_incarnate());
    EXPECT_TRUE(said("You must select a corpse"));
    // Clears the grid so that the next "-" can only mean the corpse.
    delete_object_idx(skeleton);

    object_type body{};
    object_prep(&body, CORPSE_KIND);
    body.pval2 = s16(rat);
    body.pval3 = 12;
    s16 corpse = floor_carry(10, 10, &body);
    ASSERT_NE(corpse, 0);
    test_keys::type_each(session.backend, "-");
    EXPECT_TRUE(do_cmd_incarnate());
    EXPECT_FALSE(player->disembodied);
    EXPECT_EQ(player->wraith_form, 0);
    EXPECT_EQ(player->body_monster, rat);
    // The corpse's 12 hit points carry over, not the new body's larger maximum.
    EXPECT_EQ(player->chp, 12);
    EXPECT_EQ(cave_grid[10][10].o_idx, 0);
    EXPECT_TRUE(said("Your spirit is incarnated in your new body."));
}

} // namespace
