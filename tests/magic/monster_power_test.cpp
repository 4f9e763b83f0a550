// The monster power table and its menu on a small room: which rows a race offers, every usable row
// performed once, summons as pets, Teleport To, the levels without teleportation, and a body's mana.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "interface/map_panel.h"
#include "magic/monster_power_menu.h"
#include "magic/monster_power_table.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

// The '@' marks the start grid, row 3 and column 10, so PY and PX below have to change together
// with this picture. The open floor runs over rows 1 to 6 and columns 1 to 28.
const std::vector<std::string> room = {
    "##############################", "#............................#", "#............................#",
    "#.........@..................#", "#............................#", "#............................#",
    "#............................#", "##############################",
};
// Level 30 sets the numbers expected below: 30 / 20 + 1 gives radius 2, 30 / 15 + 1 gives radius
// 3, and the energy for Teleport To is 60 - 30 = 30.
constexpr int PY = 3, PX = 10, LEV = 30;
// A power's row is its bit number plus the offset of its flag word: flags4 starts at row 0, flags5
// at 32 and flags6 at 64. Bit 26 of flags5 is therefore row 58. The argument must stay within 0 to
// 31, as a longer shift of a 32-bit value is undefined.
constexpr u32 RF_BIT4(int n) {
    return 1u << n;
}
constexpr u32 RF_BIT5(int n) {
    return 1u << n;
}
constexpr u32 RF_BIT6(int n) {
    return 1u << n;
}
// Rows that are not offered even when their flag is set. By the offsets these are bits 9 to 11 of
// flags5 and bits 11, 13, 14 and 31 of flags6.
const int unusable_rows[] = {41, 42, 43, 75, 77, 78, 95};

// Members are built in the order written, so the session exists before the level and the skills
// are set up on it. The race index in body is looked up last, and the tests pass it to the power
// functions as the form being used.
struct monster_powers : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    int body = monster_fixture::race("Cave rat");
    void SetUp() override {
        shown_start();
        // A fixed seed makes the rolled damage, durations and landing grids repeat from run to
        // run.
        rand_seed_state(4);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        player->lev = LEV;
        player->mhp = player->chp = 500;
        player->msp = player->csp = 100;
        energy_use = 0;
        level_flags2 = 0;
        dun_level = 5;
        // The race starts with no powers, so a test that needs the menu has to grant its own
        // first.
        give_powers(0, 0, 0);
    }
    void TearDown() override {
        level_flags2 = 0;
        summon_kin_type = 0;
        shown_stop();
    }
    // This writes to the race record, not to one monster, so it replaces the powers of all
    // monsters of that race at once. The flags2 word is left alone.
    void give_powers(u32 f4, u32 f5, u32 f6) {
        r_info[body].flags4 = f4;
        r_info[body].flags5 = f5;
        r_info[body].flags6 = f6;
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    int pets() {
        // Slot 0 stands for no monster, so counting starts at 1. A slot whose r_idx is zero is
        // empty and is skipped even if an old status remains in it.
        int n = 0;
        for (int i = 1; i < m_max; i++)
            n += m_list[i].r_idx && m_list[i].status == MSTATUS_PET;
        return n;
    }
};

TEST_F(monster_powers, the_rows_a_race_offers) {
    give_powers(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    const std::vector<int> all = monster_power_rows(body, true);
    // The size and the absence of the seven rows are checked together: with only the size, one
    // usable row could be lost in exchange for an unusable one.
    EXPECT_EQ(all.size(), size_t(MONSTER_POWER_COUNT - std::size(unusable_rows)));
    for (int row : unusable_rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(std::count(all.begin(), all.end(), row), 0);
    }
    for (int row : monster_power_rows(body, false))
        EXPECT_FALSE(monster_power_table[row].great) << row;
    // Bits 10, 2, 26 and 6 become rows 10, 32 + 2 = 34, 32 + 26 = 58 and 64 + 6 = 70. Row 70 is
    // marked great, so it drops out when the second argument is false.
    give_powers(RF_BIT4(10), RF_BIT5(2) | RF_BIT5(26), RF_BIT6(6));
    EXPECT_EQ(monster_power_rows(body, true), (std::vector<int>{10, 34, 58, 70}));
    EXPECT_EQ(monster_power_rows(body, false), (std::vector<int>{10, 34, 58}));
}

TEST_F(monster_powers, every_aimed_row_once) {
    for (int row = 0; row < MONSTER_POWER_COUNT; row++) {
        const monster_power& p = monster_power_table[row];
        // The range test relies on the order of the kind values: the aimed kinds must stay
        // together between MPK_BOLT and MPK_BREATH.
        if (p.kind < MPK_BOLT || p.kind > MPK_BREATH) continue;
        SCOPED_TRACE(p.name);
        level_flags2 = 0;
        // A new recorder for each row keeps calls down to that row's projections, so index 0 is
        // the one just made.
        projection_recorder rec(projection_seam::spells);
        keys("6");
        EXPECT_TRUE(monster_power_perform(row, body));
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.typ, p.typ);
        EXPECT_EQ(r.who, 0);
        // The lowest damage takes 1 on each die and 0 from the random part. For a row with lev_mul
        // 1, plus 5, two six-sided dice, lev_div 3 and rand_mul 1 it would be 30 + 5 + 2 + 10 =
        // 47.
        const int least = LEV * p.lev_mul + p.plus + p.dice + (p.lev_div ? LEV / p.lev_div : 0);
        // The highest damage swaps the minimum dice for full ones and adds the top of the random
        // part, which stops one short of its limit. The same row would give 47 - 2 + 12 + 29 = 86.
        const int most = least - p.dice + p.dice * p.sides + (p.rand_mul ? LEV * p.rand_mul - 1 : 0);
        EXPECT_GE(r.dam, least);
        EXPECT_LE(r.dam, most);
        // Bolts and beams keep radius 0. A breath grows with level, and a ball does so only when
        // its row holds MP_RAD_LEVEL instead of a plain radius.
        int rad = 0;
        if (p.kind == MPK_BREATH) {
            rad = LEV / 20 + 1;
        } else if (p.kind == MPK_BALL) {
            rad = p.rad == MP_RAD_LEVEL ? LEV / 20 + 1 : p.rad;
        }
        EXPECT_EQ(r.rad, rad);
        EXPECT_EQ((r.flg & PROJECT_BEAM) != 0, p.kind == MPK_BEAM);
    }
}

TEST_F(monster_powers, breaths_grow_for_a_powerful_race_and_the_poison_ball_does_not) {
    // The flag raises the breath radius from 30 / 20 + 1 = 2 to 30 / 15 + 1 = 3. One recorder
    // spans both powers, so call 0 is the breath and call 1 the ball.
    r_info[body].flags2 |= RF2_POWERFUL;
    projection_recorder rec(projection_seam::spells);
    keys("6");
    monster_power_perform(10, body);
    keys("6");
    monster_power_perform(36, body);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].rad, LEV / 15 + 1);
    EXPECT_EQ(rec.calls[0].dam, LEV * 5);
    EXPECT_LE(rec.calls[1].dam, 24);
}

TEST_F(monster_powers, the_rows_with_effects_of_their_own) {
    // The sleeper stands two rows down and six columns across, away from the player, so waking it
    // shows that the effect reaches beyond adjacent grids.
    const s16 sleeper = level.monster(body, PY + 2, PX + 6);
    m_list[sleeper].csleep = 100;
    EXPECT_TRUE(monster_power_perform(0, body)); // Aggravate Monster
    EXPECT_EQ(m_list[sleeper].csleep, 0);

    // From zero, level 30 allows 31 to 80 turns of haste. The second use starts from what the
    // first one left and adds only 1 to 5, so the two uses must stay in this order.
    player->fast = 0;
    EXPECT_TRUE(monster_power_perform(64, body)); // Haste Self
    EXPECT_GE(player->fast, LEV + 1);
    EXPECT_LE(player->fast, 2 * LEV + 20);
    const int hasted = player->fast;
    EXPECT_TRUE(monster_power_perform(64, body)); // already hasted: a little longer
    EXPECT_GE(player->fast, hasted + 1);
    EXPECT_LE(player->fast, hasted + 5);

    // Eight five-sided dice heal 8 to 40 points, hence 108 to 140. Starting far below the maximum
    // of 500 keeps the cap from hiding part of the roll.
    player->chp = 100;
    EXPECT_TRUE(monster_power_perform(66, body)); // Healing: 8d5
    EXPECT_GE(player->chp, 108);
    EXPECT_LE(player->chp, 140);

    struct recorded_case {
        int row;
        const char* keys;
        int who, rad, typ;
    };
    // A typ of -1 leaves the projection type unchecked. An empty key string means that the power
    // has to work without asking for a direction.
    const recorded_case recorded[] = {
        {59, "6", 0, 0, -1},           // Scare: a bolt of fear at the aimed direction
        {73, "", -1, 3, GF_DARK_WEAK}, // Darkness: from the player, around the player
        {74, "", 0, 1, -1},            // Create Traps: next to the player
    };
    for (const recorded_case& c : recorded) {
        SCOPED_TRACE(monster_power_table[c.row].name);
        projection_recorder rec(projection_seam::spells);
        keys(c.keys);
        EXPECT_TRUE(monster_power_perform(c.row, body));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].who, c.who);
        EXPECT_EQ(rec.calls[0].rad, c.rad);
        if (c.typ >= 0) {
            EXPECT_EQ(rec.calls[0].typ, c.typ);
        }
    }

    for (int row : {68, 69}) { // Phase Door, Teleport
        SCOPED_TRACE(monster_power_table[row].name);
        // The position is read again on each pass because the first teleport has already moved the
        // player. Row times 256 plus column folds both into one number, so a change in either is
        // noticed.
        const int y = player->py, x = player->px;
        EXPECT_TRUE(monster_power_perform(row, body));
        EXPECT_NE(player->py * 256 + player->px, y * 256 + x);
    }
}

TEST_F(monster_powers, a_refused_direction_does_nothing) {
    projection_recorder rec(projection_seam::spells);
    // Escape at the direction prompt must make the power return false before any projection is
    // made.
    keys("{Escape}");
    EXPECT_FALSE(monster_power_perform(50, body));
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(monster_powers, summons_come_as_pets) {
    for (int row : {82, 83}) {
        SCOPED_TRACE(row);
        const int before = pets();
        EXPECT_TRUE(monster_power_perform(row, body));
        EXPECT_GT(pets(), before);
        // This may demand that each live monster is a pet because the test itself places none that
        // is not.
        for (int i = 1; i < m_max; i++) {
            if (!m_list[i].r_idx) continue;
            EXPECT_EQ(m_list[i].status, MSTATUS_PET);
        }
    }
    // Only the kin symbol is checked here, not whether anything arrived. It must be the display
    // character of the body's race, and TearDown clears it again.
    monster_power_perform(80, body);
    EXPECT_EQ(summon_kin_type, r_info[body].d_char);
}

TEST_F(monster_powers, the_teleports_on_a_level_without_teleportation) {
    level_flags2 = DF2_NO_TELEPORT;
    for (int row : {68, 69, 70, 71, 72}) {
        SCOPED_TRACE(row);
        // Without clearing, the message from the previous row would satisfy the check for this
        // one.
        shown_clear();
        projection_recorder rec(projection_seam::spells);
        // No keys are queued, so the refusal has to come before row 70 asks for a destination.
        EXPECT_FALSE(monster_power_perform(row, body));
        EXPECT_TRUE(said("No teleport on special levels..."));
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(player->py, PY);
        EXPECT_EQ(player->px, PX);
    }
}

TEST_F(monster_powers, teleport_to_a_sound_grid_and_to_a_vault) {
    player->energy = 500;
    // Three steps east and a Space choose the grid at column 13. The landing may be up to two
    // steps off, counted as rows plus columns.
    keys("666{Space}");
    EXPECT_TRUE(monster_power_perform(70, body));
    EXPECT_TRUE(said("You go between."));
    EXPECT_EQ(player->energy, 500 - (60 - LEV));
    EXPECT_NE(player->py * 256 + player->px, PY * 256 + PX);
    EXPECT_LE(std::abs(player->px - (PX + 3)) + std::abs(player->py - PY), 2);

    // A vault grid is refused: more energy lost, and ten grids at random instead.
    shown_clear();
    // The vault grid is taken relative to the landing place, which is not exactly known, and the
    // two 4 keys move the cursor back to it. The cost is then 30 + 100, leaving 370 of 500.
    const int vy = player->py, vx = player->px - 2;
    cave_info_add(vy, vx, CAVE_ICKY);
    player->energy = 500;
    keys("44{Space}");
    EXPECT_TRUE(monster_power_perform(70, body));
    EXPECT_TRUE(said("You fail to show the destination correctly!"));
    EXPECT_EQ(player->energy, 500 - (60 - LEV) - 100);
    EXPECT_FALSE(player->py == vy && player->px == vx);
}

TEST_F(monster_powers, the_menu_without_powers_with_escape_and_counting) {
    EXPECT_EQ(use_monster_powers(body, true, false, false), 0);
    EXPECT_TRUE(said("You have no powers you can use."));
    EXPECT_EQ(energy_use, 0);
    // A symbiote's race comes from an object's value: one outside the races has no powers.
    for (int bad : {-1, 0, int(max_r_idx), 30000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(use_monster_powers(bad, false, false, true), 0);
    }
    // Two powers are granted, and with the third argument true the call returns their number
    // without reading a key.
    give_powers(RF_BIT4(10), RF_BIT5(26), 0);
    EXPECT_EQ(use_monster_powers(body, true, true, false), 2);
    // The stale 100 shows that leaving the menu resets the energy, so backing out costs no turn.
    energy_use = 100;
    keys("{Escape}");
    EXPECT_EQ(use_monster_powers(body, true, false, false), -1);
    EXPECT_EQ(energy_use, 0);
}

TEST_F(monster_powers, the_menu_picks_by_label_and_refuses_other_keys) {
    give_powers(RF_BIT4(10), RF_BIT5(26), 0);
    projection_recorder rec(projection_seam::spells);
    // '!' lies below '0': it names no power (once it named entry 11).
    keys("!c{Escape}");
    EXPECT_EQ(use_monster_powers(body, true, false, true), -1);
    EXPECT_TRUE(rec.calls.empty());
    // A capital letter picks the same entry but asks first. The n refuses and returns to the menu,
    // which still needs the Escape.
    keys("Bn{Escape}");
    EXPECT_EQ(use_monster_powers(body, true, false, true), -1);
    // Rows are listed in ascending order, so a is row 10 and b is row 58, the missile. B selects
    // it, y confirms and 6 aims.
    keys("By6");
    EXPECT_EQ(use_monster_powers(body, true, false, true), 2);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].typ, GF_MISSILE);
    give_powers(0, RF_BIT5(26), 0);
    keys("{Return}6");
    EXPECT_EQ(use_monster_powers(body, true, false, true), 1);
    // The recorder has been alive since the start of the test, so this second missile brings its
    // total to 2.
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST_F(monster_powers, keys_from_zero_reach_the_powers_past_the_letters) {
    give_powers(0, 0xFFFFFFFF, 0);
    const std::vector<int> rows = monster_power_rows(body, true);
    // The guard makes rows[26] a valid index. All of flags5 less its three unusable bits leaves 29
    // rows.
    ASSERT_GT(rows.size(), 27u);
    EXPECT_EQ(monster_power_label(26), '0');
    projection_recorder rec(projection_seam::spells);
    // Entries 0 to 25 use the letters, so '0' is entry 26. With rows 41 to 43 left out, that entry
    // is row 61. The 6 then gives the direction.
    keys("06");
    use_monster_powers(body, true, false, true);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].typ, monster_power_table[rows[26]].typ);
}

TEST_F(monster_powers, the_list_stays_on_the_screen) {
    give_powers(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    keys("*{Escape}");
    // Drawing calls made before the menu opens are thrown away, so the search below sees only what
    // the menu draws.
    session.take_calls();
    EXPECT_EQ(use_monster_powers(body, true, false, true), -1);
    bool drew_last_row = false;
    for (const std::string& call : session.take_calls()) {
        EXPECT_EQ(call.find("Summon Wraith"), std::string::npos);
        // The result is gathered over all calls, because the text needs to turn up in just one of
        // them.
        drew_last_row |= call.find(") Breathe Plasma") != std::string::npos;
    }
    EXPECT_TRUE(drew_last_row) << "the second column is drawn";
}

TEST_F(monster_powers, a_body_power_costs_mana_by_skill_and_wisdom) {
    struct mana_case {
        const char* label;
        u32 f5, f6; // one power: Raise the Dead (cost 400) or Magic Missile (cost 1)
        int skill, wis_index, msp;
        int loss;                  // what a paid use takes
        int paid_least, paid_most; // of five uses
    };
    const mana_case cases[] = {
        {"unskilled: a tenth of the cost", 0, RF_BIT6(12), 0, 0, 100, 40, 4, 5},
        {"never more than the pool", 0, RF_BIT6(12), 0, 0, 3, 3, 4, 5},
        {"a cheap power is free to a master", RF_BIT5(26), 0, 50, 37, 100, 1, 0, 0},
    };
    r_info[body].level = 0;
    // Each case counts how many of five seeded uses cost mana. A tenth of 400 is 40, but a pool of
    // 3 limits the loss to 3. The unskilled cases allow one free use in five, and the master's
    // none that is paid.
    for (const mana_case& c : cases) {
        SCOPED_TRACE(c.label);
        give_powers(0, c.f5, c.f6);
        int paid = 0;
        for (int seed = 1; seed <= 5; seed++) {
            rand_seed_state(seed);
            skills.set(SKILL_POSSESSION, c.skill);
            player->stat_ind[A_WIS] = s16(c.wis_index);
            player->msp = s16(c.msp);
            // Current mana is 50 even where the maximum is 3, so a loss of 3 shows that the limit
            // comes from msp and not from csp.
            player->csp = 50;
            keys("a6");
            EXPECT_EQ(use_monster_powers(body, true, false, false), 1);
            // Unchanged mana marks a free use, so the loss is compared only for uses that were
            // paid.
            if (player->csp == 50) continue;
            paid++;
            EXPECT_EQ(50 - player->csp, c.loss);
        }
        EXPECT_GE(paid, c.paid_least);
        EXPECT_LE(paid, c.paid_most);
    }
}

} // namespace
