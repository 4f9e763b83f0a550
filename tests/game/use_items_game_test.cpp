// A headless game on the sample module: a wounded character by a fountain, with a rat at its side, eats,
// drinks from the fountain and fills bottles, quaffs a potion in the fight and reads two scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "monsters/monster_place.h"
#include "objects/consumable_svals.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

constexpr int RACE_CAVE_RAT = 2;
int start_y, start_x, start_rations;
s32 start_food;

int pack_count(int tval, int sval);

// Tagged "@1" to "@5", so each prompt picks its item by the tag's digit wherever the pack sorts it.
void give(int tval, int sval, int number, const char* tag) {
    object_type o;
    object_prep(&o, lookup_kind(tval, sval));
    o.number = static_cast<byte>(number);
    object_aware(&o);
    object_known(&o);
    o.note = static_cast<u16>(quark_add(tag));
    inven_carry(&o, false);
}

bool set_the_scene(const char*) {
    give(TV_FOOD, SV_FOOD_RATION, 2, "@1");
    give(TV_POTION, SV_POTION_CURE_LIGHT, 1, "@2");
    give(TV_SCROLL, SV_SCROLL_PHASE_DOOR, 1, "@3");
    give(TV_SCROLL, SV_SCROLL_WORD_OF_RECALL, 1, "@4");
    give(TV_BOTTLE, SV_BOTTLE_EMPTY, 2, "@5");
    cave_type& c = cave_grid[player->py][player->px];
    cave_set_feat(player->py, player->px, FEAT_FOUNTAIN);
    c.special = SV_POTION_CURE_SERIOUS;
    c.special2 = 3;
    start_y = player->py, start_x = player->px;
    start_food = player->food;
    start_rations = pack_count(TV_FOOD, SV_FOOD_RATION);
    player->chp = static_cast<s16>(player->mhp / 2);
    for (int d = 0; d < 8; d++) {
        static const int dy[8] = {0, 0, 1, -1, 1, 1, -1, -1}, dx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
        if (place_monster_one(player->py + dy[d], player->px + dx[d], RACE_CAVE_RAT, 0, false, MSTATUS_ENEMY))
            break;
    }
    return false;
}

int pack_count(int tval, int sval) {
    int n = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval && o.sval == sval) n += o.number;
    }
    return n;
}

TEST(use_items_game, eating_drinking_filling_and_reading_in_the_town) {
    game_session game;
    add_hook(HOOK_GAME_START, set_the_scene, "test use items");
    // Drink from the fountain, fill both bottles from the two draughts left, eat, quaff, then read.
    EXPECT_EQ(game.play("Hq"
                        "Hf5"
                        "2{Return}"
                        "E1"
                        "q2"
                        "r3"
                        "r4"
                        "{Ctrl+x}"),
              "");
    del_hook_name(HOOK_GAME_START, "test use items");
    EXPECT_EQ(cave_grid[start_y][start_x].feat, FEAT_EMPTY_FOUNTAIN);
    EXPECT_EQ(pack_count(TV_POTION, SV_POTION_CURE_SERIOUS), 2);
    EXPECT_EQ(pack_count(TV_BOTTLE, SV_BOTTLE_EMPTY), 0);
    EXPECT_EQ(pack_count(TV_FOOD, SV_FOOD_RATION), start_rations - 1);
    EXPECT_GT(player->food, start_food);
    EXPECT_EQ(pack_count(TV_POTION, SV_POTION_CURE_LIGHT), 0);
    EXPECT_EQ(pack_count(TV_SCROLL, SV_SCROLL_PHASE_DOOR), 0);
    EXPECT_EQ(pack_count(TV_SCROLL, SV_SCROLL_WORD_OF_RECALL), 0);
    EXPECT_TRUE(player->py != start_y || player->px != start_x); // phase door moved the character
    EXPECT_NE(player->word_recall, 0);
    const std::vector<std::string> told = shown();
    EXPECT_NE(std::find(told.begin(), told.end(), "That tastes good."), told.end());
}

} // namespace
