// Whole headless games on the sample module: a character with mindcraft casts Neural Blast at a
// monster, and a player who controls the sample's golem makes it step and cast at a monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/skill_info.h"
#include "interface/map_panel.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/derived_pools.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/game_session.h"
#include "support/walled_pocket.h"

namespace {

// What the scene hook saw; the hooks take no context, so it lives here.
struct scene_watch {
    bool golem = false; // the scene: the golem under control, or mindcraft
    int keys = 0;
    s16 target = 0, servant = 0;
    int target_hp_least = 0;
    int servant_x_first = 0, servant_x_most = 0;
    std::vector<std::string> ring; // the messages at the last key, newest first
    bool said(const std::string& text) const {
        for (const std::string& line : ring)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
} watch;

s16 place(const char* race, int y, int x, int status) {
    if (!place_monster_aux(y, x, test_monster_name(race), false, false, status)) return 0;
    return cave_grid[y][x].m_idx;
}

// At the first key a sturdy rat stands four grids east of the player in a walled pocket; with the golem
// scene the golem stands between them, under the player's control. At every key after, the rat's hit
// points and the golem's column.
bool stage_the_scene(const char*) {
    player_type& p = *player;
    if (!watch.keys++) {
        p.chp = p.mhp = 30000;
        walled_pocket(p.py - 2, p.px - 2, p.py + 2, p.px + 8);
        watch.target = place("Cave rat", p.py, p.px + 5, MSTATUS_ENEMY);
        if (watch.target) m_list[watch.target].hp = m_list[watch.target].maxhp = 5000;
        watch.target_hp_least = 5000;
        if (watch.golem) {
            watch.servant = place("Clay golem", p.py, p.px + 1, MSTATUS_PET);
            if (watch.servant) {
                m_list[watch.servant].mflag |= MFLAG_CONTROL;
                p.control = watch.servant;
                watch.servant_x_first = watch.servant_x_most = m_list[watch.servant].fx;
            }
        } else {
            // Magic gives the character a mana pool to pay for its powers.
            s_info[SKILL_MINDCRAFT].value = 20 * SKILL_STEP;
            s_info[SKILL_MAGIC].value = 10 * SKILL_STEP;
            calc_mana();
            p.csp = p.msp;
        }
        verify_panel();
        p.update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE;
        return false;
    }
    watch.ring.clear();
    for (int age = 0; age < message_count(); age++)
        watch.ring.push_back(message_text_at(age));
    p.chp = p.mhp;
    if (!watch.golem) p.csp = p.msp;
    if (watch.target && m_list[watch.target].r_idx)
        watch.target_hp_least = std::min(watch.target_hp_least, int(m_list[watch.target].hp));
    if (watch.servant && m_list[watch.servant].r_idx)
        watch.servant_x_most = std::max(watch.servant_x_most, int(m_list[watch.servant].fx));
    return false;
}

std::string play_scene(bool golem, const std::string& keys, unsigned seed) {
    watch = scene_watch{};
    watch.golem = golem;
    game_session game;
    add_hook(HOOK_KEYPRESS, stage_the_scene, "test scene");
    return game.play(keys + "{Ctrl+x}", seed);
}

TEST(mind_powers_game, neural_blast_strikes_the_monster) {
    // Whether the power is cast or fails rests on the whole game's draws: a few seeds, the first that
    // blasts the rat.
    bool blasted = false;
    for (unsigned seed = 1; seed < 8 && !blasted; seed++) {
        SCOPED_TRACE(seed);
        const std::string keys = "m@Use mental powers{Return}b6" + std::string(4, '5');
        EXPECT_EQ(play_scene(false, keys, seed), "");
        ASSERT_NE(watch.target, 0);
        blasted = watch.target_hp_least < 5000;
        if (!blasted) {
            EXPECT_TRUE(watch.said("You failed to concentrate hard enough!"));
        }
    }
    EXPECT_TRUE(blasted);
}

TEST(mind_powers_game, the_golem_steps_and_casts_at_the_players_word) {
    // The golem's powers are Fire Bolt (a) and Magic Missile (b): it steps east, is told to cast, and
    // walks on toward the rat.
    bool cast = false;
    for (unsigned seed = 1; seed < 8 && !cast; seed++) {
        SCOPED_TRACE(seed);
        const std::string keys = ";6mna;6;6;6";
        EXPECT_EQ(play_scene(true, keys, seed), "");
        ASSERT_NE(watch.servant, 0);
        EXPECT_GT(watch.servant_x_most, watch.servant_x_first);
        cast = watch.target_hp_least < 5000 && watch.said("casts a fire bolt");
    }
    EXPECT_TRUE(cast);
}

} // namespace
