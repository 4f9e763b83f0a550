// The projection's player pass: each effect type with and without the defences against it, dodging and
// reflection of a monster's bolt, the damage cap, knock-back and the text that names the killer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/startup_tables.h"
#include "magic/effect_types.h"
#include "magic/project_player.h"
#include "monsters/monster_list.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "player/derived_pools.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "gamedata/skill_info.h"
#include "support/glyph_world.h"
#include "support/shown_messages.h"

namespace {

// Names for every kind of source: the orc race, a feature, a trap, two dungeons and a god.
char race_names[] = "\0orc";
char feature_names[] = "\0lava";
char trap_names[] = "\0spiked pit";
char dungeon_names[] = "\0Wilderness\0Cold Stair";

struct player_pass : testing::Test {
    glyph_world world{{
        "##########",
        "#........#",
        "#.@....o.#",
        "#........#",
        "##########",
    }};
    std::vector<deity_type> gods = std::vector<deity_type>(3);
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(2);
    char* saved_r_name = r_name;
    char* saved_f_name = f_name;
    char* saved_tr_name = tr_name;
    char* saved_d_name = d_name;
    deity_type* saved_gods = deity_info;
    s32 saved_max_gods = max_gods;
    dungeon_info_type* saved_d_info = d_info;
    u16 saved_max_d = max_d_idx;
    int orc = 0;

    void SetUp() override {
        shown_start();
        rand_seed_state(11);
        r_name = race_names;
        world.races[1].name = 1;
        world.races[1].level = 10;
        f_name = feature_names;
        world.features[FEAT_FLOOR].name = 1;
        tr_name = trap_names;
        world.traps[1].name = 1;
        d_name = dungeon_names;
        dungeons[1].name = 12;
        d_info = dungeons.data();
        max_d_idx = 2;
        current_dungeon_idx = 1;
        gods[2].name = "Tulkas";
        deity_info = gods.data();
        max_gods = 3;
        orc = world.add_monster(1, 2, 7);
        reset_player();
    }
    // A healthy level-1 character at its start grid, with nothing against any type.
    static void reset_player() {
        player_record_wipe();
        player->py = 2;
        player->px = 2;
        player_dead = FALSE;
        died_from[0] = 0;
        project_affect_self = 0;
        level_flags2 = 0;
        player->lev = 1;
        player->expfact = 100;
        player->exp = player->max_exp = 5;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = player->stat_max[s] = 15;
        // A timed state recalculates the pools: they must come out at 1000 again.
        calc_hp();
        player->hp_mod = s16(1000 - player->mhp);
        calc_hp();
        player->chp = player->mhp;
    }
    void TearDown() override {
        player_dead = FALSE;
        project_affect_self = 0;
        level_flags2 = 0;
        shown_stop();
        r_name = saved_r_name;
        f_name = saved_f_name;
        tr_name = saved_tr_name;
        d_name = saved_d_name;
        deity_info = saved_gods;
        max_gods = saved_max_gods;
        d_info = saved_d_info;
        max_d_idx = saved_max_d;
    }
    static bool said(const std::string& text) {
        std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // A bolt of the type on the player from the trap source, whose hit line is always shown.
    static bool hit(int typ, int dam, int who = -2) {
        return project_player(who, 0, player->py, player->px, dam, typ, 0);
    }
};

struct type_case {
    const char* name;
    int typ;
    std::function<void()> defence; // what the player has before the hit
    int loss_min, loss_max;        // hit points lost (negative: healed)
    std::function<bool()> after;   // the lasting effect the hit left, or its absence
    const char* message;           // one line the hit gave, beside the hit line
};

TEST_F(player_pass, each_type_with_and_without_its_defences) {
    const int dam = 30;
    player_type& p = *player;
    auto none = [] {};
    auto nothing = [] { return true; };
    const type_case cases[] = {
        {"lightning", GF_ELEC, none, 30, 30, nothing, "You are hit by lightning!"},
        {"fire immune", GF_FIRE, [&] { p.immune_fire = 1; }, 0, 0, nothing, "You are hit by fire!"},
        {"poison", GF_POIS, none, 30, 30, [&] { return p.poisoned > 0; }, "You are hit by poison!"},
        {"poison resisted twice", GF_POIS, [&] { p.resist_pois = 1, p.oppose_pois = 5; }, 4, 4,
         [&] { return p.poisoned == 0; }, nullptr},
        {"plasma stuns", GF_PLASMA, none, 30, 30, [&] { return p.stun > 0; },
         "You are hit by something *HOT*!"},
        {"plasma, sound resisted", GF_PLASMA, [&] { p.resist_sound = 1; }, 30, 30,
         [&] { return p.stun == 0; }, nullptr},
        {"water confuses", GF_WATER, none, 30, 30, [&] { return p.confused > 0 && p.stun > 0; }, nullptr},
        {"water, confusion resisted", GF_WATER, [&] { p.resist_conf = 1, p.resist_sound = 1; }, 30, 30,
         [&] { return p.confused == 0 && p.stun == 0; }, nullptr},
        {"light blinds", GF_LITE, none, 30, 30, [&] { return p.blind > 0; }, nullptr},
        {"light resisted", GF_LITE, [&] { p.resist_lite = 1; }, 10, 17, [&] { return p.blind == 0; },
         nullptr},
        {"light scorches", GF_LITE, [&] { p.sensible_lite = 1, p.resist_blind = 1; }, 90, 90,
         [&] { return p.blind == 0; }, "The light scorches your flesh!"},
        {"light ends the shadow form", GF_LITE, [&] { p.tim_wraith = 9, p.resist_blind = 1; }, 30, 30,
         [&] { return p.tim_wraith == 0; }, "The light forces you out of your incorporeal shadow form."},
        {"darkness heals the incorporeal", GF_DARK,
         [&] { p.wraith_form = 1, p.resist_blind = 1, p.chp = 500; }, -30, -30, nothing,
         "You feel much better."},
        {"shards cut", GF_SHARDS, none, 30, 30, [&] { return p.cut > 0; }, "You are hit by something sharp!"},
        {"shards resisted", GF_SHARDS, [&] { p.resist_shard = 1; }, 15, 25, [&] { return p.cut == 0; },
         nullptr},
        {"sound resisted", GF_SOUND, [&] { p.resist_sound = 1; }, 12, 21, [&] { return p.stun == 0; },
         nullptr},
        {"confusion", GF_CONFUSION, none, 30, 30, [&] { return p.confused > 0; }, nullptr},
        {"inertia slows", GF_INERTIA, none, 30, 30, [&] { return p.slow > 0; },
         "You are hit by something slow!"},
        {"chaos", GF_CHAOS, none, 30, 30, [&] { return p.image > 0 && p.exp == 0; },
         "You feel your life draining away!"},
        {"chaos resisted", GF_CHAOS, [&] { p.resist_chaos = 1, p.resist_conf = 1; }, 15, 25,
         [&] { return p.image == 0 && p.exp == 5 && p.confused == 0; }, nullptr},
        {"nether drains", GF_NETHER, none, 30, 30, [&] { return p.exp == 0; },
         "You are hit by nether forces!"},
        {"nether on the immune", GF_NETHER, [&] { p.immune_neth = 1; }, 0, 0, [&] { return p.exp == 5; },
         nullptr},
        {"nether on a firm hold", GF_NETHER, [&] { p.hold_life = 1; }, 30, 30, nothing, nullptr},
        {"time resisted", GF_TIME, [&] { p.resist_continuum = 1; }, 10, 17, nothing,
         "You feel as if time is passing you by."},
        {"gravity where nothing moves", GF_GRAVITY, [&] { level_flags2 = DF2_NO_TELEPORT; }, 0, 0, nothing,
         nullptr},
        {"healing", GF_OLD_HEAL, [&] { p.chp = 500; }, -30, -30, nothing, "You feel much better."},
        {"speed", GF_OLD_SPEED, none, 0, 0, [&] { return p.fast > 0; }, nullptr},
        {"sleep", GF_OLD_SLEEP, none, 0, 0, [&] { return p.paralyzed == 30; }, "You fall asleep!"},
        {"sleep on free action", GF_OLD_SLEEP, [&] { p.free_act = 1; }, 0, 0,
         [&] { return p.paralyzed == 0; }, nullptr},
        {"stasis", GF_STASIS, none, 0, 0, [&] { return p.paralyzed == 30; }, nullptr},
        {"rocket, shards resisted", GF_ROCKET, [&] { p.resist_shard = 1, p.resist_sound = 1; }, 15, 15,
         [&] { return p.cut == 0 && p.stun == 0; }, "There is an explosion!"},
        {"radiation, poison resisted", GF_NUKE, [&] { p.resist_pois = 1; }, 12, 12,
         [&] { return p.poisoned == 0; }, nullptr},
        {"protection", GF_MAKE_GLYPH, none, 0, 0, [&] { return p.shield == 30; }, nullptr},
        {"psionic energy", GF_PSI, none, 0, 0, [&] { return p.tim_esp == 30; }, nullptr},
        {"anti-death energy", GF_RAISE, [&] { p.exp = 2; }, 0, 0, [&] { return p.exp == 5; },
         "You feel your life energies returning."},
    };
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_player();
        shown_clear();
        c.defence();
        int before = p.chp;
        EXPECT_TRUE(hit(c.typ, dam));
        EXPECT_GE(before - p.chp, c.loss_min);
        EXPECT_LE(before - p.chp, c.loss_max);
        EXPECT_TRUE(c.after());
        if (c.message) {
            EXPECT_TRUE(said(c.message));
        }
    }
}

TEST_F(player_pass, a_firm_hold_on_life_mostly_keeps_it) {
    int kept = 0, slipped = 0;
    for (u32 seed = 1; seed <= 40; seed++) {
        rand_seed_state(seed);
        shown_clear();
        player->hold_life = 1;
        player->exp = 5000;
        hit(GF_NETHER, 10);
        kept += said("You keep hold of your life force!");
        slipped += said("You feel your life slipping away!");
    }
    EXPECT_GT(kept, slipped);
    EXPECT_GT(slipped, 0);
    EXPECT_EQ(kept + slipped, 40);
}

TEST_F(player_pass, the_players_own_projection_needs_affect_self) {
    EXPECT_FALSE(hit(GF_MISSILE, 20, 0));
    EXPECT_EQ(player->chp, 1000);
    project_affect_self = 1;
    EXPECT_TRUE(hit(GF_MISSILE, 20, 0));
    EXPECT_EQ(player->chp, 980);
    // Gravity cast on oneself is only a teleport of the damage's distance.
    int y = player->py, x = player->px;
    EXPECT_TRUE(hit(GF_GRAVITY, 3, 0));
    EXPECT_EQ(player->chp, 980);
    EXPECT_EQ(player->slow, 0);
    EXPECT_TRUE(player->py != y || player->px != x);
    // Another grid than the player's is never the player's.
    EXPECT_FALSE(project_player(-2, 0, 1, 1, 20, GF_MISSILE, 0));
}

TEST_F(player_pass, damage_is_capped_at_1600_before_the_ring_divides_it) {
    struct row {
        int dam, ring, loss;
    };
    const row rows[] = {{5000, 0, 1600}, {5000, 1, 800}, {1600, 0, 1600}, {30, 2, 10}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.dam * 10 + r.ring);
        player->mhp = player->chp = 30000;
        project_player(-2, r.ring, player->py, player->px, r.dam, GF_MISSILE, 1);
        EXPECT_EQ(30000 - player->chp, r.loss);
    }
}

// A character the hit killed is spared the rest of the row: no poison, no corruption.
TEST_F(player_pass, the_row_stops_when_the_hit_kills) {
    struct row {
        const char* name;
        int typ;
    };
    const row rows[] = {{"poison", GF_POIS}, {"radiation", GF_NUKE}, {"plasma", GF_PLASMA}, {"ice", GF_ICE}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (u32 seed = 1; seed <= 10; seed++) {
            rand_seed_state(seed);
            player_dead = FALSE;
            player->chp = 5;
            player->poisoned = player->stun = player->cut = 0;
            player->stat_cur[A_STR] = 15;
            player->stat_cur[A_CHR] = 8;
            hit(r.typ, 500);
            EXPECT_TRUE(player_dead);
            EXPECT_EQ(player->poisoned, 0);
            EXPECT_EQ(player->stun, 0);
            EXPECT_EQ(player->cut, 0);
            EXPECT_EQ(player->stat_cur[A_STR], 15);
            EXPECT_EQ(player->stat_cur[A_CHR], 8);
        }
    }
}

TEST_F(player_pass, the_killer_is_named_for_each_source) {
    struct row {
        const char* name;
        int who;
        std::function<void()> setup;
        const char* killer;
    };
    const row rows[] = {
        {"a monster", 0, nullptr, "an orc"},
        {"a trap", -2, [] { cave_grid[player->py][player->px].t_idx = 1; }, "spiked pit"},
        {"no god", -99, [] { player->pgod = GOD_NONE; }, "Divine Wrath"},
        {"a god", -99, [] { player->pgod = 2; }, "Tulkas"},
        {"the dungeon", -100, nullptr, "Cold Stair"},
        {"a feature", -101, nullptr, "lava"},
        // Indexes that name nothing give a plain word instead of reading past their tables.
        {"a trap index past the table", -2, [] { cave_grid[player->py][player->px].t_idx = 7; }, "something"},
        {"a god past the table", -99, [] { player->pgod = 9; }, "something"},
        {"a dungeon past the table", -100, [] { current_dungeon_idx = 5; }, "something"},
        {"a dead monster", 3, nullptr, "something"},
        {"the player's own", -1, nullptr, "yourself"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player_dead = FALSE;
        died_from[0] = 0;
        current_dungeon_idx = 1;
        cave_grid[player->py][player->px].t_idx = 0;
        player->chp = 1;
        if (r.setup) r.setup();
        // A ball, so the monster's bolt is neither dodged nor reflected.
        project_player(r.who ? r.who : orc, 0, player->py, player->px, 50, GF_MISSILE, 1);
        EXPECT_TRUE(player_dead);
        EXPECT_STREQ(died_from, r.killer);
    }
}

TEST_F(player_pass, force_from_a_monster_knocks_the_player_back) {
    struct row {
        const char* name;
        const char* wall; // where a wall is put, relative to the player: "" none, "1" next, "12" both
        int who;          // 0: the orc
        int dx;           // where the player ends, relative to the start
        int loss;
        const char* message;
    };
    const row rows[] = {
        {"two free grids", "", 0, -2, 20, "You are knocked back!"},
        {"one free grid", "2", 0, -1, 26, "You are knocked back and crushed!"},
        {"against a wall", "12", 0, 0, 30, "You are severely crushed!"},
        {"from a trap", "", -2, 0, 20, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        player->px = 4;
        cave_grid[2][3].feat = cave_grid[2][2].feat = FEAT_FLOOR;
        for (const char* w = r.wall; *w; w++)
            cave_grid[2][4 - (*w - '0')].feat = FEAT_WALL_EXTRA;
        player->chp = 1000;
        player->stun = 0;
        hit(GF_FORCE, 20, r.who ? r.who : orc);
        EXPECT_EQ(player->px, 4 + r.dx);
        EXPECT_EQ(1000 - player->chp, r.loss);
        EXPECT_GT(player->stun, 0);
        if (r.message) {
            EXPECT_TRUE(said(r.message));
        } else {
            EXPECT_FALSE(said("You are knocked back!"));
        }
    }
}

// Counts the times the message was given by bolts from the orc at the player, one per seed.
int said_over_seeds(const char* text, int shots) {
    int count = 0;
    for (u32 seed = 1; seed <= u32(shots); seed++) {
        rand_seed_state(seed);
        shown_clear();
        player->chp = 1000;
        // A bolt sent back hurts the caster, and this small world has no view to keep it seen.
        m_list[1].hp = m_list[1].maxhp = 30000;
        m_list[1].ml = TRUE;
        project(1, 0, player->py, player->px, 10, GF_MISSILE, PROJECT_STOP | PROJECT_KILL | PROJECT_HIDE);
        for (const std::string& s : shown())
            count += s == text;
    }
    return count;
}

TEST_F(player_pass, a_monster_bolt_can_be_dodged) {
    std::vector<skill_type> skills(SKILL_DODGE + 1);
    skill_type* saved_skills = s_info;
    u16 saved_max = max_s_idx;
    s_info = skills.data();
    max_s_idx = u16(skills.size());
    // (300 - 10 * 5 / 6) / 3: 97 in 100 with the skill, never without it.
    player->dodge_chance = 300;
    EXPECT_EQ(said_over_seeds("You dodge a magical attack!", 20), 0);
    skills[SKILL_DODGE].value = 10 * SKILL_STEP;
    EXPECT_GE(said_over_seeds("You dodge a magical attack!", 20), 17);
    // A ball is not dodged, nor the bolt of a trap.
    shown_clear();
    project_player(orc, 0, player->py, player->px, 10, GF_MISSILE, 1);
    EXPECT_FALSE(said("You dodge a magical attack!"));
    hit(GF_MISSILE, 10);
    EXPECT_FALSE(said("You dodge a magical attack!"));
    s_info = saved_skills;
    max_s_idx = saved_max;
}

TEST_F(player_pass, a_reflected_bolt_goes_back_to_its_caster) {
    player->reflect = 1;
    // Nine in ten come back unhurt; the rest hit.
    int bounced = said_over_seeds("The attack bounces!", 20);
    EXPECT_GE(bounced, 14);
    EXPECT_LT(bounced, 20);
    // A reflecting caster sends the returned bolt back again: the bolt reached it.
    world.races[1].flags2 = RF2_REFLECTING;
    EXPECT_GT(said_over_seeds("The attack bounces!", 20), 20);
    // Blind, the player only knows that something bounced.
    player->blind = 5;
    EXPECT_GT(said_over_seeds("Something bounces!", 5), 0);
    // A trap's bolt has no caster to go back to.
    shown_clear();
    player->blind = 0;
    player->chp = 1000;
    hit(GF_MISSILE, 10);
    EXPECT_EQ(player->chp, 990);
}

// Two mirrors facing each other: the nesting of returned bolts is bounded, and the player is hit at last.
TEST_F(player_pass, two_mirrors_end) {
    player->reflect = 1;
    world.races[1].flags2 = RF2_REFLECTING;
    int longest = 0;
    for (u32 seed = 1; seed <= 60; seed++) {
        rand_seed_state(seed);
        shown_clear();
        project(1, 0, player->py, player->px, 10, GF_MISSILE, PROJECT_STOP | PROJECT_KILL | PROJECT_HIDE);
        int bounces = 0;
        for (const std::string& s : shown())
            bounces += s == "The attack bounces!";
        longest = std::max(longest, bounces);
    }
    EXPECT_GT(longest, 2);
    EXPECT_LE(longest, 2 * 8 + 2);
}

} // namespace
