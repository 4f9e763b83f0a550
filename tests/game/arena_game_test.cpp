// The sample module's arena: every fight of the table has a challenger of the module's own, and a
// headless game fights its way past the second and back out through the gate each time.
#include <gtest/gtest.h>

#include <string>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "game/arena.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

int times_said(const std::string& text) {
    int n = 0;
    for (int age = 0; age < message_count(); age++)
        n += std::string(message_text_at(age)).find(text) != std::string::npos;
    return n;
}

std::string repeated(const std::string& keys, int n) {
    std::string all;
    for (int i = 0; i < n; i++)
        all += keys;
    return all;
}

// Each arena number names a race of the loaded module; none is drawn by chance, and each fight is at
// least as hard as the one before.
TEST(arena_game, every_fight_has_a_challenger_of_the_sample) {
    game_session game;
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    int level = 0;
    for (int w = 0; w < ARENA_MONSTERS; w++) {
        const int r = arena_monsters[w];
        SCOPED_TRACE(testing::Message() << "fight " << w + 1 << ", race " << r);
        ASSERT_GT(r, 0);
        ASSERT_LT(r, max_r_idx);
        const monster_race& race = r_info[r];
        EXPECT_NE(race.name, 0u) << "no record at this number";
        EXPECT_GT(race.hdice * race.hside, 0);
        if (w >= 2) {
            EXPECT_EQ(race.rarity, 0) << "an arena challenger turns up in the dungeon";
        }
        EXPECT_GE(race.level, level);
        level = race.level;
    }
}

// The swordsman's sword, as the first sitting starts, kills any of the first challengers with one blow
// and is wielded by its tag; the town's folk are sent away.
bool arm_the_swordsman(const char* fmt) {
    game_send_folk_away(fmt);
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type& o = player->inventory_real[i];
        if (o.tval != TV_SWORD) continue;
        o.dd = 40, o.ds = 10, o.to_h = 100;
        o.note = u16(quark_add("@w1"));
    }
    return false;
}

constexpr int FIGHTS = 6;

// Wield the sword, raise the character with the debug commands (experience doubled twenty times, every
// pool filled); south down the square and west to the arena's door. Each fight: enter, walk south
// along the column the challenger stands in, striking it on the way, to the arena's southern wall;
// back north to the gate and out, onto the arena's door in the town, and into the building again. At
// the end the board names the next challenger.
std::string arena_evening() {
    std::string keys = "w1{Ctrl+a}yx" + repeated("{Ctrl+a}x", 19) + "{Ctrl+a}a";
    keys += repeated("2", 21) + repeated("4", 13) + "2";
    for (int i = 0; i < FIGHTS; i++)
        keys += "e{Escape}" + repeated("2", 12) + repeated("8", 9) + "_";
    return keys + "b{Escape}";
}

TEST(arena_game, a_raised_swordsman_wins_six_fights_and_leaves_through_the_gate_each_time) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        game_session game;
        add_hook(HOOK_GAME_START, arm_the_swordsman, "test arm");
        EXPECT_EQ(game.play(arena_evening() + "{Ctrl+x}", seed), "");
        EXPECT_EQ(player->arena_wins, FIGHTS);
        EXPECT_EQ(times_said("Victorious! You're on your way to becoming Champion."), FIGHTS);
        EXPECT_EQ(player->inside_arena, 0);
        EXPECT_EQ(dun_level, 0);
        EXPECT_EQ(player->py, 55);
        EXPECT_EQ(player->px, 86);
        const std::string next = r_name + r_info[arena_monsters[FIGHTS]].name;
        EXPECT_EQ(times_said("Do I hear any challenges against: " + next), 1);
        del_hook(HOOK_GAME_START, arm_the_swordsman);
    }
}

} // namespace
