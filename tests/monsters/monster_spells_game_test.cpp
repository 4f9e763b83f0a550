// Whole headless games on the sample module where monsters cast: the cinder imp's fire bolts and
// blinks, the drake's breath, the warcaller's summons, the warden of the Cold Stair's frost and heals,
// the hit points those spells take through the player's projection pass, the caster named when one
// kills, and the recall of what the player saw.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/name_lookups.h"
#include "interface/map_panel.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_recall.h"
#include "player/blow_projection.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/headless_session.h"

namespace {

constexpr int turns = 60;

// Walls all round the rectangle's rim, lit floor inside (whatever the hour), nobody in it.
void walled_pocket(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            cave_type& c = cave_grid[y][x];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            bool rim = y == y0 || y == y1 || x == x0 || x == x1;
            c.feat = rim ? FEAT_WALL_EXTRA : FEAT_FLOOR;
            c.info |= CAVE_GLOW;
        }
}

// What the hook saw; the hooks take no context, so it lives here.
struct caster_watch {
    const char* race = nullptr;
    int keys = 0;
    int r_idx = 0;
    s16 m_idx = 0;
    u32 lore5 = 0, lore6 = 0;
    std::string recall;
    bool fragile = false; // every spell of the race at the player finds it at one hit point
    int spell_hits = 0;   // spells of the race that took hit points from the player
    bool killed_by_spell = false;
    bool died = false;             // the game ended in the character's death
    std::vector<std::string> said; // the message ring at the last key
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : said)
            n += line.find(text) != std::string::npos;
        return n;
    }
} watch;

// At the first key the watched race stands awake and hurt three grids east of a sturdy player, the two
// walled in together; at every key after, what the player has learnt of the race, and at the last key
// the race's recall as the screen shows it.
bool watch_the_caster(const char*) {
    player_type& p = *player;
    if (!watch.keys++) {
        p.chp = p.mhp = 30000;
        walled_pocket(p.py - 2, p.px - 2, p.py + 2, p.px + 6);
        watch.r_idx = test_monster_name(watch.race);
        cave_type& c = cave_grid[p.py][p.px + 3];
        // The warden is a guardian made only where the module says: this test allows it here.
        const byte allowed = m_allow_special[watch.r_idx];
        m_allow_special[watch.r_idx] = 1;
        if (place_monster_aux(p.py, p.px + 3, watch.r_idx, false, false, MSTATUS_ENEMY)) {
            watch.m_idx = c.m_idx;
            m_list[c.m_idx].hp = m_list[c.m_idx].maxhp / 2;
        }
        m_allow_special[watch.r_idx] = allowed;
        // The pocket changed the map: the panel and the view follow before the monsters act.
        verify_panel();
        p.update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
        return false;
    }
    if (player_dead) return false;
    p.chp = p.mhp;
    watch.lore5 = r_info[watch.r_idx].r_flags5;
    watch.lore6 = r_info[watch.r_idx].r_flags6;
    if (watch.keys == turns) {
        Term_save();
        show_monster_recall(watch.r_idx, 0, 0);
        watch.recall = term_text(Term);
        Term_load();
        for (int age = 0; age < message_count(); age++)
            watch.said.push_back(message_text_at(age));
    }
    return false;
}

// The real projection, measuring what the watched race's spells at the player take from its hit points.
bool measured_project(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    const bool at_player =
        who > 0 && m_list[who].r_idx == watch.r_idx && y == player->py && x == player->px && !player_dead;
    if (at_player && watch.fragile) player->chp = 1;
    const int before = player->chp;
    const bool seen = project(who, rad, y, x, dam, typ, flg);
    if (at_player && player->chp < before) {
        watch.spell_hits++;
        watch.killed_by_spell = player_dead;
    }
    return seen;
}

std::string play_against(const char* race, unsigned seed, bool fragile = false) {
    watch = caster_watch{};
    watch.race = race;
    watch.fragile = fragile;
    game_session game;
    add_hook(HOOK_KEYPRESS, watch_the_caster, "test caster");
    const blow_project_fn was = blow_project;
    blow_project = measured_project;
    std::string ended = game.play(std::string(turns + 5, '5') + "{Ctrl+x}", seed);
    blow_project = was;
    watch.died = player_dead;
    return ended;
}

TEST(monster_spells_game, the_samples_casters_cast_their_spells) {
    struct row {
        const char* race;
        std::vector<std::string> said;
    };
    const row rows[] = {
        {"Cinder imp", {"casts a fire bolt.", "blinks away."}},
        {"Cave drake", {"breathes fire."}},
        {"Kobold warcaller", {"magically summons his kin.", "makes a high pitched shriek."}},
    };
    // What a caster does in a few turns rests on the draws of the whole game, which every change to the
    // sample's tables moves: a few seeds, each spell seen in at least one of them.
    for (const row& r : rows) {
        SCOPED_TRACE(r.race);
        std::vector<bool> seen(r.said.size());
        for (unsigned seed = 4; seed < 20 && std::find(seen.begin(), seen.end(), false) != seen.end(); seed++) {
            EXPECT_EQ(play_against(r.race, seed), "");
            ASSERT_NE(watch.m_idx, 0);
            for (size_t i = 0; i < r.said.size(); i++)
                seen[i] = seen[i] || watch.count(r.said[i]) > 0;
        }
        for (size_t i = 0; i < r.said.size(); i++)
            EXPECT_TRUE(seen[i]) << r.said[i];
    }
    // The imp is invisible: the player hears of its spells by their words, and learns nothing of it.
    EXPECT_EQ(play_against("Cinder imp", 4), "");
    EXPECT_EQ(watch.lore5, 0u);
}

TEST(monster_spells_game, the_warden_casts_frost_and_heals_and_the_recall_shows_it) {
    EXPECT_EQ(play_against("Warden of the Cold Stair", 4), "");
    ASSERT_NE(watch.m_idx, 0);
    EXPECT_GT(watch.count("casts a frost b"), 0);
    EXPECT_GT(watch.count("concentrates on his wounds."), 0);
    EXPECT_TRUE(watch.lore5 & (RF5_BO_COLD | RF5_BA_COLD));
    EXPECT_TRUE(watch.lore6 & RF6_HEAL);
    EXPECT_NE(watch.recall.find("Warden of the Cold Stair ('p')"), std::string::npos) << watch.recall;
    EXPECT_NE(watch.recall.find("He is magical, casting spells"), std::string::npos) << watch.recall;
    EXPECT_NE(watch.recall.find("heal-self"), std::string::npos) << watch.recall;
}

TEST(monster_spells_game, the_casters_spells_hurt_the_player_and_name_the_caster_that_kills) {
    struct row {
        const char* race;
        const char* killer;
    };
    const row rows[] = {
        {"Cinder imp", "a Cinder imp"},
        {"Warden of the Cold Stair", "Warden of the Cold Stair"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.race);
        // The first of a few seeds in which a spell lands (which rests on the whole game's draws).
        unsigned seed = 4;
        for (; seed < 20; seed++) {
            EXPECT_EQ(play_against(r.race, seed), "");
            ASSERT_NE(watch.m_idx, 0);
            EXPECT_FALSE(watch.died);
            if (watch.spell_hits > 0) break;
        }
        ASSERT_LT(seed, 20u) << "no spell landed";
        // At one hit point the first spell that lands kills, and the cause of death names its caster.
        EXPECT_EQ(play_against(r.race, seed, true), "");
        EXPECT_TRUE(watch.died);
        EXPECT_TRUE(watch.killed_by_spell);
        EXPECT_EQ(watch.spell_hits, 1);
        EXPECT_STREQ(died_from, r.killer);
    }
}

} // namespace
