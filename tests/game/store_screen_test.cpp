// The store screen on a headless terminal: the second page, prices the player cannot pay, buying from
// it by the page's letter, a locked door, the first visit's stock, the catch-up passes of a visit, and
// both pages as text goldens (tests/data/store; regenerate on purpose with VYRE_UPDATE_GOLDENS=1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "store_world.h"
#include "support/golden_picture.h"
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
    list_top = 0;
    show_store_screen();
    list_top = 12;
    show_stock_page();
    EXPECT_NE(row(5).find("(Page 2)"), std::string::npos) << row(5);
    // The first page's "-more-" under its twelfth entry stayed beside the second page's own.
    EXPECT_EQ(row(18).find("-more-"), std::string::npos) << row(18);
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

// Names for the screen's titles and entries, put back when the test ends.
struct store_names {
    char text[80] = "\0Broad Sword\0Blade of Ages\0Weaponsmith\0Grimbold the Fair";
    char *saved_k = k_name, *saved_st = st_name, *saved_ow = ow_name;
    explicit store_names(store_world& w) {
        k_name = st_name = ow_name = text;
        w.objects.kinds[K_SWORD].name = 1;
        w.objects.kinds[K_DEAR].name = 13;
        w.types[1].name = 27;
        w.owners[1].name = 39;
    }
    ~store_names() { k_name = saved_k, st_name = saved_st, ow_name = saved_ow; }
    store_names(const store_names&) = delete;
    store_names& operator=(const store_names&) = delete;
};

TEST_F(store_screen, both_pages_as_text) {
    store_names names(w);
    fill();
    player->au = 500;
    struct row {
        const char* golden;
        int list_top;
    } rows[] = {
        {.golden = "page_one", .list_top = 0},
        {.golden = "page_two", .list_top = 12},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.golden);
        list_top = r.list_top;
        show_store_screen();
        check_golden_in("store", r.golden, term_text(session.term()) + "\n");
    }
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

// What a run of maintenance leaves: every entry's kind, number and discount (the visit's screen draws
// from the generator too, so its state after the visit says nothing).
std::vector<int> after_upkeep(const store_type* st) {
    std::vector<int> seen;
    for (int i = 0; i < st->stock_count; i++) {
        seen.push_back(st->stock[i].k_idx);
        seen.push_back(st->stock[i].number);
        seen.push_back(st->stock[i].discount);
    }
    return seen;
}

// The same draws every time from the main generator (seeding mixes in the table's index, which earlier
// draws moved).
void reseed() {
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(11);
}

TEST_F(store_screen, a_visit_catches_up_one_pass_per_ten_thousand_turns_at_most_ten) {
    constexpr int K_MACE = 3, K_AXE = 4;
    const byte saved_quick = Rand_quick;
    w.set_kind(K_MACE, TV_HAFTED, 60);
    w.set_kind(K_AXE, TV_POLEARM, 250);
    cave_grid[player->py][player->px].feat = FEAT_SHOP;
    cave_grid[player->py][player->px].special = 1;
    store_info_type& t = w.types[1];
    t.stock_table_num = 4;
    t.stock_table[0] = {.kind = K_SWORD, .chance = 100};
    t.stock_table[1] = {.kind = K_DEAR, .chance = 100};
    t.stock_table[2] = {.kind = K_MACE, .chance = 100};
    t.stock_table[3] = {.kind = K_AXE, .chance = 100};
    struct row {
        const char* name;
        s32 last_visit_turn;
        int passes;
    } rows[] = {
        {.name = "the first visit", .last_visit_turn = -100000, .passes = 10},
        {.name = "a visit after 25,000 turns", .last_visit_turn = 50000 - 25000, .passes = 2},
        {.name = "a visit after 9,999 turns", .last_visit_turn = 50000 - 9999, .passes = 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        store_type* st = &w.stores[1][1];
        st->opening_turn = 0;
        st->stock_count = 0;
        st->last_visit_turn = r.last_visit_turn;
        reseed();
        test_keys::type_each(session.backend, "{Escape}");
        do_cmd_enter_store();
        EXPECT_EQ(st->last_visit_turn, r.passes ? turn : r.last_visit_turn);
        const std::vector<int> visited = after_upkeep(st);
        // The same start given passes - 1, passes and passes + 1 maintenance runs by hand.
        for (int n = std::max(r.passes - 1, 0); n <= r.passes + 1; n++) {
            SCOPED_TRACE(n);
            w.use(1);
            st->stock_count = 0;
            reseed();
            for (int i = 0; i < n; i++)
                store_maintain(1, 1);
            if (n == r.passes)
                EXPECT_EQ(after_upkeep(st), visited);
            else
                EXPECT_NE(after_upkeep(st), visited);
        }
    }
    Rand_quick = saved_quick;
}

} // namespace
