// The store screen on a headless terminal: the second page, prices the player cannot pay, buying from
// it by the page's letter, a locked door, and the first visit's stock.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "store_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_SWORD = 1, K_DEAR = 2;

struct store_screen : ::testing::Test {
    store_world w;
    headless_session session;
    bool saved_auto = false, saved_graph = false;

    void SetUp() override {
        shown_start();
        saved_auto = auto_haggle, saved_graph = show_store_graph;
        auto_haggle = TRUE;
        show_store_graph = FALSE;
        w.set_kind(K_SWORD, TV_SWORD, 100);
        w.set_kind(K_DEAR, TV_SWORD, 1000);
        w.objects.kinds[K_DEAR].sval = 9; // after the cheap ones
        turn = 50000;
    }
    void TearDown() override {
        auto_haggle = saved_auto, show_store_graph = saved_graph;
        shown_stop();
    }
    // Thirteen entries that do not stack: twelve cheap ones, the dear one last on page 2.
    void fill() {
        w.use(1);
        for (int i = 0; i < 12; i++) {
            object_type o = w.make(K_SWORD);
            o.pval2 = s16(i + 1);
            store_add_item(&o);
        }
        object_type dear = w.make(K_DEAR);
        store_add_item(&dear);
    }
    std::string row(int r) {
        std::string text = term_text(session.term()) + "\n";
        size_t at = 0;
        for (int i = 0; i < r; i++)
            at = text.find('\n', at) + 1;
        return text.substr(at, text.find('\n', at) - at);
    }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(store_screen, page_two_letters_and_dark_prices) {
    fill();
    ASSERT_EQ(current_store->stock_count, 13);
    player->au = 500;
    list_top = 12;
    show_store_screen();
    EXPECT_NE(row(5).find("(Page 2)"), std::string::npos) << row(5);
    EXPECT_EQ(row(6).substr(0, 3), "a) ");
    EXPECT_NE(row(19).find("Gold Remaining:"), std::string::npos);
    // Entry 12 (the dear sword, 1,100 with auto_haggle's tenth) costs more than the 500 gold held.
    byte a = 0;
    char c = 0;
    Term_peek_cell(76, 6, &a, &c);
    EXPECT_EQ(a, TERM_L_DARK) << row(6);
    player->au = 5000;
    show_stock_page();
    Term_peek_cell(76, 6, &a, &c);
    EXPECT_EQ(a, TERM_WHITE);
    // 'a' on page 2 is entry 12: the message names it 'm', and it is bought at its final price.
    test_keys::type_each(session.backend, "a{Return}");
    store_cmd_purchase();
    EXPECT_TRUE(said("(m)."));
    EXPECT_EQ(player->au, 5000 - 1430);
    EXPECT_EQ(current_store->stock_count, 12);
}

TEST_F(store_screen, locked_doors_and_the_first_visit) {
    cave_grid[player->py][player->px].feat = FEAT_SHOP;
    cave_grid[player->py][player->px].special = 1;
    store_info_type& t = w.types[1];
    t.stock_table_num = 1;
    t.stock_table[0] = {.kind = K_SWORD, .chance = 100};
    store_type* st = &w.stores[1][1];
    st->opening_turn = turn;
    do_cmd_enter_store();
    EXPECT_TRUE(said("The doors are locked."));
    EXPECT_EQ(st->last_visit_turn, 0);
    st->opening_turn = 0;
    st->last_visit_turn = -100000;
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_enter_store();
    EXPECT_EQ(st->last_visit_turn, turn);
    EXPECT_GT(st->stock_count, 0);
    // A grid whose store index the town does not have is no store.
    cave_grid[player->py][player->px].special = 40;
    shown_clear();
    do_cmd_enter_store();
    EXPECT_TRUE(said("You see no store here."));
}

} // namespace
