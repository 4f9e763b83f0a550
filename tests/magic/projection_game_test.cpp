// Whole headless games on the sample module where projections reach monsters: a pet and a hostile
// monster trading elemental bites, a dying puffball's burst, and the module's own spore type.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "gamedata/name_lookups.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

constexpr int plenty = 500;

// A monster of the named race and side at the grid, made floor first; its slot or 0.
s16 put_monster(const char* race, int y, int x, int status, int hp) {
    cave_type& c = cave_grid[y][x];
    if (c.m_idx) delete_monster_idx(c.m_idx);
    c.feat = FEAT_FLOOR;
    if (!place_monster_aux(y, x, test_monster_name(race), false, false, status)) return 0;
    monster_type& m = m_list[c.m_idx];
    m.hp = m.maxhp = hp;
    return c.m_idx;
}

// Walls all round the rectangle's rim, floor inside.
void walled_pocket(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            cave_type& c = cave_grid[y][x];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            bool rim = y == y0 || y == y1 || x == x0 || x == x1;
            c.feat = rim ? FEAT_WALL_EXTRA : FEAT_FLOOR;
        }
}

bool ring_has(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (message_text_at(age) == text) return true;
    return false;
}

// What the hooks saw; the hooks take no context, so it lives here.
struct fight_watch {
    bool placed = false;
    s16 pet = 0, foe = 0;
    s32 pet_hp = plenty, foe_hp = plenty;
} fight;

// At the first key a pet Frost hound and a hostile Fire beetle stand walled in together, away from the
// player; at every key after, how hurt each is.
bool watch_the_fight(const char*) {
    const player_type& p = *player;
    if (!fight.placed) {
        fight.placed = true;
        walled_pocket(p.py - 1, p.px + 3, p.py + 1, p.px + 6);
        fight.pet = put_monster("Frost hound", p.py, p.px + 4, MSTATUS_PET, plenty);
        fight.foe = put_monster("Fire beetle", p.py, p.px + 5, MSTATUS_ENEMY, plenty);
        return false;
    }
    if (fight.pet && m_list[fight.pet].r_idx) fight.pet_hp = m_list[fight.pet].hp;
    if (fight.foe && m_list[fight.foe].r_idx) fight.foe_hp = m_list[fight.foe].hp;
    return false;
}

TEST(projection_game, a_pet_and_a_foe_trade_elemental_bites) {
    game_session game;
    fight = fight_watch{};
    add_hook(HOOK_KEYPRESS, watch_the_fight, "test fight");
    EXPECT_EQ(game.play(std::string(40, '5') + "{Ctrl+x}", 3), "");
    ASSERT_NE(fight.pet, 0);
    ASSERT_NE(fight.foe, 0);
    // The hound's cold bites the beetle, the beetle's burning jaws the hound; neither is immune to the other.
    EXPECT_LT(fight.pet_hp, plenty);
    EXPECT_LT(fight.foe_hp, plenty);
}

struct burst_watch {
    bool placed = false;
    bool puffball_gone = false;
    s16 puffball = 0, near = 0, far = 0;
    s32 near_hp = plenty, far_hp = plenty;
} burst;

// At the first key a puffball about to burst stands east of the player with rats beside and behind it.
bool watch_the_burst(const char*) {
    const player_type& p = *player;
    if (!burst.placed) {
        burst.placed = true;
        burst.puffball = put_monster("Swollen puffball", p.py, p.px + 1, MSTATUS_ENEMY, 1);
        burst.near = put_monster("Cave rat", p.py - 1, p.px + 2, MSTATUS_ENEMY, plenty);
        burst.far = put_monster("Cave rat", p.py, p.px + 3, MSTATUS_ENEMY, plenty);
        return false;
    }
    burst.puffball_gone = !m_list[burst.puffball].r_idx;
    if (m_list[burst.near].r_idx) burst.near_hp = m_list[burst.near].hp;
    if (m_list[burst.far].r_idx) burst.far_hp = m_list[burst.far].hp;
    return false;
}

TEST(projection_game, a_dying_puffballs_burst_reaches_its_neighbours) {
    game_session game;
    burst = burst_watch{};
    add_hook(HOOK_KEYPRESS, watch_the_burst, "test burst");
    // One blow bursts it; then the player only waits, so whatever hurts the rats is the burst.
    EXPECT_EQ(game.play("65555{Ctrl+x}", 5), "");
    ASSERT_NE(burst.puffball, 0);
    EXPECT_TRUE(burst.puffball_gone);
    ASSERT_NE(burst.near, 0);
    ASSERT_NE(burst.far, 0);
    EXPECT_LT(burst.near_hp, plenty);
    EXPECT_LT(burst.far_hp, plenty);
}

struct spore_watch {
    bool cast = false;
    s16 pet = 0, foe = 0;
    s32 foe_hp = 0;
    int pet_status = 0;
} spores;

// At the first key the module's spore type is sent at a hostile rat and at a pet one.
bool cast_spores(const char*) {
    if (spores.cast) return false;
    spores.cast = true;
    const player_type& p = *player;
    spores.foe = put_monster("Cave rat", p.py, p.px + 2, MSTATUS_ENEMY, plenty);
    spores.pet = put_monster("Cave rat", p.py + 1, p.px, MSTATUS_PET, plenty);
    constexpr u32 flags = PROJECT_STOP | PROJECT_KILL | PROJECT_HIDE;
    project(0, 0, p.py, p.px + 2, 20, 200, flags);
    project(0, 0, p.py + 1, p.px, 20, 200, flags);
    spores.foe_hp = m_list[spores.foe].hp;
    spores.pet_status = m_list[spores.pet].status;
    return false;
}

TEST(projection_game, the_modules_spores_are_its_scripts_to_decide) {
    game_session game;
    spores = spore_watch{};
    add_hook(HOOK_KEYPRESS, cast_spores, "test spores");
    EXPECT_EQ(game.play("5{Ctrl+x}", 9), "");
    ASSERT_NE(spores.foe, 0);
    EXPECT_EQ(spores.foe_hp, plenty - 20);
    EXPECT_EQ(spores.pet_status, MSTATUS_PET); // the script says the spores anger nobody
    EXPECT_TRUE(ring_has("The Cave rat chokes on the spores."));
    EXPECT_TRUE(ring_has("Your Cave rat chokes on the spores."));
}

} // namespace
