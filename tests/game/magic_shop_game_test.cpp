// A headless game on the sample module: the character walks to the first town's Magic shop, buys the
// wand it sells and aims it at a monster outside.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/wilderness.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "game/store_type.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

constexpr int magic_shop = 5;
constexpr int blue_mould = 3;

// What the scene hook left: the mould that stands in the road outside the shop.
struct scene_watch {
    s16 mould = 0;
} scene;

// The folk are sent away, the character gets the gold for a wand, and a blue mould (it never moves)
// stands four grids east of the grid north of the Magic shop's door.
bool mould_outside_the_magic_shop(const char* any) {
    game_send_folk_away(any);
    player->au = 100000;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].feat == FEAT_SHOP && cave_grid[y][x].special == magic_shop &&
                place_monster_one(y - 1, x + 4, blue_mould, 0, false, MSTATUS_ENEMY))
                scene.mould = cave_grid[y - 1][x + 4].m_idx;
    return false;
}

// From the arrival grid south down the square to the road along the Arena, east and south onto the
// Magic shop's door (the last building on the right).
const std::string to_the_magic_shop = std::string(21, '2') + std::string(6, '6') + "2";
// Out of the shop, a step north onto the road, and the wand (the pack's only one) aimed east three
// times, since a warrior's hand fails a device now and then.
const std::string aim_east = "{Escape}8a{Return}6a{Return}6a{Return}6";

bool said_starting(const std::string& start) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).rfind(start, 0) == 0) return true;
    return false;
}

// The wand in the pack, or null.
const object_type* carried_wand() {
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].tval == TV_WAND) return &player->inventory_real[i];
    return nullptr;
}

// The label of the Magic shop's first stock entry of the tval on its first page, or 0.
char stock_label(int tval, int* number) {
    const store_type& shop = town_info[1].store[magic_shop];
    for (int i = 0; i < shop.stock_count && i < 12; i++)
        if (shop.stock[i].tval == tval) {
            *number = shop.stock[i].number;
            return static_cast<char>('a' + i);
        }
    return 0;
}

// The Magic shop is the one store of the sample that sells its wand; before it stood in a town, the
// wand could not be bought at all.
TEST(magic_shop_game, a_character_buys_the_wand_and_aims_it_at_a_monster) {
    bool aimed = false;
    for (unsigned seed = 1; seed <= 8 && !aimed; seed++) {
        SCOPED_TRACE(seed);
        // A first visit shows the stock this seed makes; the second game of the same seed buys from it.
        char label = 0;
        int number = 0;
        {
            game_session look;
            add_hook(HOOK_GAME_START, mould_outside_the_magic_shop, "test mould");
            EXPECT_EQ(look.play(to_the_magic_shop + "{Escape}{Ctrl+x}", seed), "");
            label = stock_label(TV_WAND, &number);
        }
        if (!label) continue;
        scene = scene_watch{};
        game_session game;
        add_hook(HOOK_GAME_START, mould_outside_the_magic_shop, "test mould");
        const std::string buy = std::string("p") + label + (number > 1 ? "{Return}" : "") + "{Return}";
        EXPECT_EQ(game.play(to_the_magic_shop + buy + aim_east + "{Ctrl+x}", seed), "");
        const object_type* wand = carried_wand();
        ASSERT_NE(wand, nullptr) << "the wand was not bought";
        ASSERT_NE(scene.mould, 0);
        const monster_type& mould = m_list[scene.mould];
        // A seed whose three aims all failed proves nothing: the next one is tried.
        if (mould.r_idx == blue_mould && mould.hp == mould.maxhp) continue;
        aimed = true;
        EXPECT_TRUE(said_starting("You bought "));
    }
    EXPECT_TRUE(aimed) << "no seed bought the wand and hit the mould with it";
}

} // namespace
