// A whole headless game on the sample module: a Wyrmling breathes fire at a monster from the power
// command's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "gamedata/name_lookups.h"
#include "gamedata/startup_tables.h"
#include "interface/map_panel.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/power_numbers.h"
#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/walled_pocket.h"

namespace {

// The sample's Wyrmling (its fourth race), Classical, a Warrior of the first speciality; no god
// question, so 'c' answers the options.
const std::string wyrmling =
    "bdaaac" + character_keys::random_quests() + character_keys::no_minimums() + character_keys::finish();

struct breath_scene {
    int keys = 0;
    s16 target = 0;
    s32 target_hp = 0;
    bool owned = false;
    int race = -1;
    std::vector<std::string> said;
} scene;

// At the first key a goblin stands awake three grids east of a player grown to the breath's level, the
// two walled in together; at the last key, what the game said.
bool breath_at_a_goblin(const char*) {
    player_type& p = *player;
    if (!scene.keys++) {
        p.lev = p.max_plv = 20;
        p.stat_cur[A_CON] = 118;
        p.msp = p.csp = 60;
        p.chp = p.mhp = 500;
        walled_pocket(p.py - 2, p.px - 2, p.py + 2, p.px + 6);
        if (place_monster_aux(p.py, p.px + 3, test_monster_name("Tunnel goblin"), false, false,
                              MSTATUS_ENEMY)) {
            scene.target = cave_grid[p.py][p.px + 3].m_idx;
            m_list[scene.target].maxhp = m_list[scene.target].hp = 1000;
        }
        verify_panel();
        p.update |= PU_VIEW | PU_MONSTERS | PU_DISTANCE | PU_POWERS;
        return false;
    }
    scene.race = p.prace;
    scene.owned = p.powers[PWR_BR_FIRE];
    if (scene.target) scene.target_hp = m_list[scene.target].hp;
    scene.said.clear();
    for (int age = 0; age < message_count(); age++)
        scene.said.push_back(message_text_at(age));
    return false;
}

bool heard(const std::string& text) {
    for (const std::string& line : scene.said)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(innate_power_game, a_wyrmling_breathes_fire_at_a_goblin) {
    bool burnt = false;
    for (unsigned seed = 1; seed <= 6 && !burnt; seed++) {
        SCOPED_TRACE(seed);
        scene = breath_scene{};
        game_session game;
        game.creation_keys = wyrmling;
        add_hook(HOOK_KEYPRESS, breath_at_a_goblin, "test breath");
        // A key to set the scene, the power list, the first power, aimed east; then a rest key.
        EXPECT_EQ(game.play("5Ua65{Ctrl+x}", seed), "");
        ASSERT_EQ(scene.race, 3);
        ASSERT_TRUE(scene.owned);
        ASSERT_NE(scene.target, 0);
        // A failed use roll spends the turn without a breath: the next seed tries again.
        if (heard("You've failed to concentrate hard enough.")) continue;
        EXPECT_TRUE(heard("You breathe fire...")) << testing::PrintToString(scene.said);
        burnt = scene.target_hp < 1000;
    }
    EXPECT_TRUE(burnt);
}

} // namespace
