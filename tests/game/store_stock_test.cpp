// Store prices, stacking and sorting of stock, maintenance and owners.
#include <gtest/gtest.h>

#include <climits>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/black_market.h"
#include "game/stores.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "store_world.h"

namespace {

// Calls the store code directly, with no screen or keys, and checks prices, shelf order,
// restocking and owners. The fixture fills a small world with six object kinds whose tval, sval
// and cost decide the expected price and the place on the shelf. w.use(n) makes a store current
// and returns it, and the stock functions then work on that store through globals, so a store has
// to be selected before objects are added to it. Where the outcome is random, several tests run
// over a range of seeds and check bounds instead of one exact result.
constexpr int K_SWORD = 1, K_ARROW = 2, K_WAND = 3, K_POTION = 4, K_POTION_B = 5, K_RICH = 6;

struct store_test : ::testing::Test {
    store_world w;
    void SetUp() override {
        w.set_kind(K_SWORD, TV_SWORD, 200);
        w.set_kind(K_ARROW, TV_ARROW, 12);
        w.set_kind(K_WAND, TV_WAND, 300);
        w.set_kind(K_POTION, TV_POTION, 40);
        w.set_kind(K_POTION_B, TV_POTION, 40);
        // Close enough to INT_MAX that a markup of even one percent passes the 32-bit limit.
        w.set_kind(K_RICH, TV_SWORD, INT_MAX - 5);
        // The two potions share tval and cost, so the sval is what keeps them apart and orders
        // them.
        w.objects.kinds[K_POTION_B].sval = 9;
    }
};

// Selling charges greed percent of the value: 200 at 130 is 260. Buying pays as far below the
// value as selling is above it, 100 - 30 = 70 percent, so 140. The black market doubles the first
// to 520 and halves the second to 70. A greed of 255 would make the buying percentage negative,
// and the price then stops at 1.
TEST_F(store_test, prices_follow_greed_attitude_and_market) {
    struct row {
        const char* name;
        int store, kind, greed;
        bool buys;
        s32 price;
    } rows[] = {
        {.name = "sells at asking greed",
         .store = 1,
         .kind = K_SWORD,
         .greed = 130,
         .buys = false,
         .price = 260},
        {.name = "buys at final greed",
         .store = 1,
         .kind = K_SWORD,
         .greed = 130,
         .buys = true,
         .price = 140},
        {.name = "black market sells",
         .store = 6,
         .kind = K_SWORD,
         .greed = 130,
         .buys = false,
         .price = 520},
        {.name = "black market buys", .store = 6, .kind = K_SWORD, .greed = 130, .buys = true, .price = 70},
        // Arrows are bought on a fifth of their value: 12 / 5 = 2, at 70% is 1.
        {.name = "arrows bought on 2", .store = 1, .kind = K_ARROW, .greed = 130, .buys = true, .price = 1},
        {.name = "greed past 400 still 1",
         .store = 1,
         .kind = K_SWORD,
         .greed = 255,
         .buys = true,
         .price = 1},
        // Value near 2^31 times a markup of 2.6 once overflowed 32 bits.
        {.name = "huge value saturates",
         .store = 1,
         .kind = K_RICH,
         .greed = 130,
         .buys = false,
         .price = INT_MAX},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The market rule depends on the current store, so the store is selected before the price
        // is asked.
        w.use(r.store);
        object_type o = w.make(r.kind);
        EXPECT_EQ(store_price(&o, r.greed, r.buys), r.price);
    }
    object_type arrows = w.make(K_ARROW);
    // Without the cut to a fifth, 12 at 70 percent is 8.4, rounded down to 8, against 1 for the
    // same object as an arrow.
    arrows.tval = TV_SWORD; // the same value not taken as ammunition
    w.use(1);
    EXPECT_EQ(store_price(&arrows, 130, true), 8);
    object_type nothing = w.make(K_SWORD);
    // A worthless kind costs 0; the minimum price of 1 does not apply to it.
    w.objects.kinds[K_SWORD].cost = 0;
    EXPECT_EQ(store_price(&nothing, 130, false), 0);
}

// The owner's cost entry shifts the greed by its distance from 100. Neutral is 130 + 0, so 200
// sells at 260; the hated entry of 150 gives 180 percent, 360; the liked entry of 80 gives 110
// percent, 220. The last check leaves the class hated while the race becomes liked, so 220 shows
// that liking wins.
TEST_F(store_test, liked_and_hated_player_pays_the_liked_rate) {
    w.use(1);
    owner_type& o = w.owners[1];
    o.costs[0] = 150, o.costs[1] = 80, o.costs[2] = 100;
    player->prace = 3;
    player->pclass = 2;
    object_type s = w.make(K_SWORD);
    EXPECT_EQ(store_price(&s, 130, false), 260);
    // Likes and hates are bit masks indexed by number: bit 2 stands for class 2 here, and bit 3
    // below for race 3.
    o.hated_classes[0] = 1U << 2;
    EXPECT_EQ(store_price(&s, 130, false), 360);
    o.liked_races[0] = 1U << 3;
    EXPECT_EQ(store_price(&s, 130, false), 220);
}

// The return value of store_add_item is the slot the object landed in, so the four results follow
// the shelf as it grows. The discounted potion goes in at slot 1 and pushes the second potion kind
// and the sword down by one.
TEST_F(store_test, selling_store_sorts_and_merges) {
    store_type* st = w.use(1);
    object_type a = w.make(K_POTION), b = w.make(K_POTION_B), c = w.make(K_SWORD), d = w.make(K_POTION);
    d.discount = 25; // a different discount keeps its own entry
    // Falling tval, rising sval, then falling value (the discounted one after the full price).
    EXPECT_EQ(store_add_item(&a), 0);
    EXPECT_EQ(store_add_item(&b), 1);
    EXPECT_EQ(store_add_item(&c), 2);
    EXPECT_EQ(store_add_item(&d), 1);
    ASSERT_EQ(st->stock_count, 4);
    const int order[] = {K_POTION, K_POTION, K_POTION_B, K_SWORD};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(st->stock[i].k_idx, order[i]);
    EXPECT_EQ(st->stock[1].discount, 25);
    // Undiscounted, so it joins the full-price potion in slot 0. The 120 do not fit in one entry:
    // a selling store stops at 99 and lets the rest go.
    object_type many = w.make(K_POTION, 120);
    EXPECT_EQ(store_add_item(&many), 0);
    EXPECT_EQ(st->stock[0].number, 99);
    // Wands keep the charges of the whole stack in pval, so a merge has to add both fields: 10 + 4
    // charges and 2 + 1 wands.
    object_type w1 = w.make(K_WAND, 2), w2 = w.make(K_WAND, 1);
    w1.pval = 10, w2.pval = 4;
    ASSERT_TRUE(store_items_stack(&w1, &w2));
    store_stack_merge(&w1, &w2);
    EXPECT_EQ(w1.pval, 14);
    EXPECT_EQ(w1.number, 3);
}

// The home orders and merges by its own rules, through home_add_item. An unaware kind goes behind
// an aware one, whatever its sval.
TEST_F(store_test, home_puts_unaware_and_unknown_last_and_merges_whole_stacks) {
    store_type* st = w.use(STORE_HOME);
    w.objects.kinds[K_POTION_B].aware = 0;
    // The lowest sval there is, so rising sval cannot explain why this potion ends up behind the
    // other.
    w.objects.kinds[K_POTION_B].sval = 0;
    object_type unaware = w.make(K_POTION_B), aware = w.make(K_POTION);
    EXPECT_EQ(home_add_item(&unaware), 0);
    // Slot 0 again: the aware potion goes in front and moves the unaware one to slot 1.
    EXPECT_EQ(home_add_item(&aware), 0);
    EXPECT_EQ(st->stock[1].k_idx, K_POTION_B);
    // A stack that would pass 99 stays whole in its own entry rather than losing its excess.
    object_type big = w.make(K_POTION, 99);
    // 1 + 99 would be 100, one too many for a stack. The new entry lands right after its own kind,
    // and the two counts still add up to 100.
    EXPECT_EQ(home_add_item(&big), 1);
    EXPECT_EQ(st->stock_count, 3);
    EXPECT_EQ(st->stock[0].number + st->stock[1].number, 100);
}

// Potions sort before swords, so slot 0 is the potion although the sword went in first. Its count
// stops at 255 going up, and the large negative change empties it instead of wrapping round.
TEST_F(store_test, counts_clamp_and_compact) {
    store_type* st = w.use(1);
    object_type a = w.make(K_SWORD, 3), b = w.make(K_POTION);
    store_add_item(&a);
    store_add_item(&b);
    stock_change_count(0, 500);
    EXPECT_EQ(st->stock[0].number, 255);
    stock_change_count(0, -1000);
    // Changing the count leaves an emptied entry on the shelf; this call removes it. The sword
    // moves up to slot 0, and the slot it leaves is wiped.
    stock_compact(0);
    EXPECT_EQ(st->stock_count, 1);
    EXPECT_EQ(st->stock[0].k_idx, K_SWORD);
    EXPECT_EQ(st->stock[1].k_idx, 0);
}

// With a single slot in use, a second sword still has room because it stacks, while a potion would
// need a slot of its own. Adding it anyway returns -1.
TEST_F(store_test, room_counts_stacking_entries) {
    store_type* st = w.use(1);
    st->stock_size = 1;
    object_type a = w.make(K_SWORD), b = w.make(K_SWORD), c = w.make(K_POTION);
    store_add_item(&a);
    EXPECT_TRUE(store_has_room(&b));
    EXPECT_FALSE(store_has_room(&c));
    EXPECT_EQ(store_add_item(&c), -1);
}

// Starts each seed with three entries of a kind that is not in the stock table, then runs one
// maintenance pass and checks the size of the result, which varies with the seed.
TEST_F(store_test, maintenance_fills_from_three_to_six_to_twelve) {
    store_info_type& t = w.types[1];
    t.stock_table_num = 2;
    t.stock_table[0] = {.kind = K_SWORD, .chance = 100};
    t.stock_table[1] = {.kind = K_POTION, .chance = 100};
    for (u32 seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        store_type* st = w.use(1);
        for (int i = 0; i < 3; i++) {
            object_type o = w.make(K_RICH);
            o.pval2 = s16(i); // keeps them apart
            store_add_item(&o);
        }
        store_maintain(1, 1);
        EXPECT_EQ(st->insults, 0);
        // Three is raised to a removal target of 6, so nothing goes; creation aims at 6 to 12.
        EXPECT_GE(st->stock_count, 6);
        EXPECT_LE(st->stock_count, 12);
        // Emptied by hand so that the next seed starts from three entries again and not from this
        // pass's leftovers.
        for (int i = 0; i < st->stock_size; i++)
            st->stock[i] = object_type{};
        st->stock_count = 0;
    }
}

TEST_F(store_test, black_market_drops_its_junk_and_takes_stolen_goods) {
    store_type* bm = w.use(STORE_BLACK_MARKET);
    object_type plain = w.make(K_SWORD), good = w.make(K_SWORD);
    // The bonus does two jobs: it stops the sword from stacking with the plain one, and it marks
    // it as goods the black market keeps.
    good.to_h = 3;
    store_add_item(&plain);
    store_add_item(&good);
    ASSERT_EQ(bm->stock_count, 2);
    store_maintain(1, STORE_BLACK_MARKET);
    for (int i = 0; i < bm->stock_count; i++)
        EXPECT_TRUE(bm->stock[i].to_h > 0 || bm->stock[i].name2);
    // A theft while another store is in use leaves that store in the globals.
    store_type* armoury = w.use(1);
    // A potion, unlike the swords put in above, so it needs an entry of its own and the count must
    // rise by exactly one.
    object_type stolen = w.make(K_POTION);
    const int before = bm->stock_count;
    give_to_black_market(&stolen);
    EXPECT_EQ(current_store, armoury);
    EXPECT_EQ(current_store_index, 1);
    // Handing the object over wipes the caller's copy, also when there is no store to receive it,
    // as the town 0 case below shows.
    EXPECT_EQ(stolen.k_idx, 0);
    EXPECT_EQ(bm->stock_count, before + 1);
    // A town without stores loses the object without touching memory it does not own.
    player->town_num = 0;
    object_type lost = w.make(K_POTION);
    give_to_black_market(&lost);
    EXPECT_EQ(lost.k_idx, 0);
}

TEST_F(store_test, owners_retire_and_put_all_on_sale) {
    // Retirement is a random draw, so it is tried 200 times: an owner with no different successor
    // must stay each time. The comma expression selects the store again before each draw.
    for (int i = 0; i < 200; i++)
        ASSERT_FALSE((w.use(1), owner_retires())); // four equal owners
    // Gives this store type one owner that differs from the others, so a change of owner can only
    // end at 5.
    w.types[2].owners[1] = 5;
    store_type* st = w.use(2);
    object_type a = w.make(K_SWORD);
    a.ident |= IDENT_FIXED;
    store_add_item(&a);
    // Set to nonzero values first, so the zeros checked below come from the new owner's fresh
    // start.
    st->insults = 2, st->good_buys = 9, st->opening_turn = 99;
    store_new_owner(2);
    EXPECT_EQ(st->owner, 5);
    EXPECT_EQ(current_owner, &w.owners[5]);
    // The sale halves prices and clears the fixed mark together.
    EXPECT_EQ(st->stock[0].discount, 50);
    EXPECT_FALSE(st->stock[0].ident & IDENT_FIXED);
    EXPECT_EQ(st->insults + st->good_buys + st->opening_turn, 0);
    // Four equal owners: the bounded draw keeps the owner rather than looping.
    store_new_owner(1);
    EXPECT_EQ(w.stores[1][1].owner, 1);
}

// A count starts at 1 and each price column that applies adds to it. One column for food adds at
// most 12, so food of 20 ends at 13 at the most, and cheap food at 1 + 12 + 12 = 25. The costs sit
// just on or past a limit: 20 against 21 for food, 1601 and 3201 for rods.
TEST_F(store_test, stock_quantity_by_tval_and_cost) {
    struct row {
        const char* name;
        int tval;
        s32 cost;
        int lo, hi;
    } rows[] = {
        {.name = "cheap food scores both", .tval = TV_FOOD, .cost = 3, .lo = 1, .hi = 25},
        {.name = "food of 20 one column", .tval = TV_FOOD, .cost = 20, .lo = 1, .hi = 13},
        {.name = "dear food stays 1", .tval = TV_FOOD, .cost = 21, .lo = 1, .hi = 1},
        {.name = "ammunition all three", .tval = TV_ARROW, .cost = 5, .lo = 1, .hi = 61},
        {.name = "rod of 1601 gets 0..2", .tval = TV_ROD, .cost = 1601, .lo = 1, .hi = 3},
        {.name = "rod of 3201 none", .tval = TV_ROD, .cost = 3201, .lo = 1, .hi = 1},
        {.name = "other tvals 1", .tval = TV_CHEST, .cost = 2, .lo = 1, .hi = 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The same kind slot is rewritten for each row; only its tval and cost matter to the
        // quantity.
        w.set_kind(K_SWORD, r.tval, r.cost);
        int top = 0;
        for (u32 seed = 1; seed <= 300; seed++) {
            rand_seed_state(seed);
            object_type o = w.make(K_SWORD);
            set_stock_quantity(&o);
            // Scales a discounted count back up: 6 left at a discount of 25 gives 600 / 75 = 8.
            const int size = o.discount ? o.number * 100 / (100 - o.discount) : o.number;
            ASSERT_GE(size + 1, r.lo);
            ASSERT_LE(o.number, r.hi);
            top = std::max(top, int(o.number));
        }
        // The upper bound alone would also hold if the count were stuck at 1, so a row with a
        // range must have reached at least 2 on some seed.
        EXPECT_GE(top, r.hi > 1 ? 2 : 1);
    }
}

// The stock hook sees the first level draw; here it also sends the player 100 levels down, so the
// level drawn again with the kind is at least 101 and the first at most 5.
int stock_hook_level = -1, stock_magic_level = -1;
// The arguments are read in order, so the store type has to be taken before the level. Returning
// false lets the creation go on to draw a kind and reach the magic hook.
bool deepen_after_stock_hook(const char* fmt) {
    hook_arg_int(fmt); // the store type
    stock_hook_level = hook_arg_int(fmt);
    dun_level = 100;
    return false;
}
bool note_magic_level(const char* fmt) {
    stock_magic_level = hook_arg_int(fmt);
    return true;
}

// New stock took its magic from the level drawn for the stock hook, not from the level its kind was
// drawn at.
TEST_F(store_test, new_stock_takes_its_magic_from_the_level_of_its_kind) {
    const s16 saved_depth = dun_level;
    store_info_type& t = w.types[1];
    t.flags1 = SF1_DEPEND_LEVEL;
    t.stock_table_num = 1;
    t.stock_table[0] = {.kind = K_POTION, .chance = 100};
    add_hook(HOOK_STORE_STOCK, deepen_after_stock_hook, "test deepen");
    add_hook(HOOK_APPLY_MAGIC, note_magic_level, "test magic level");
    for (u32 seed = 1; seed <= 5; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        // The hook leaves the depth at 100, so it goes back to 0 for each seed; otherwise the
        // first level would be drawn deep as well.
        dun_level = 0;
        stock_hook_level = stock_magic_level = -1;
        store_type* st = w.use(1);
        stock_create_item();
        EXPECT_LE(stock_hook_level, 5);
        // A level of at least 101 less the 7 gives 94, far above the first draw's 5, so the two
        // levels cannot be confused.
        EXPECT_GE(stock_magic_level, 101 - 7); // the player's luck moves it by up to 7
        for (int i = 0; i < st->stock_size; i++)
            st->stock[i] = object_type{};
        st->stock_count = 0;
    }
    // Hooks live outside the fixture and would otherwise still run in later tests.
    del_hook(HOOK_APPLY_MAGIC, note_magic_level);
    del_hook(HOOK_STORE_STOCK, deepen_after_stock_hook);
    t.flags1 = 0;
    dun_level = saved_depth;
}

TEST_F(store_test, init_store_starts_empty_with_an_owner_of_its_type) {
    // With all four choices the same, the random pick of an owner has one possible result.
    w.types[3].owners[0] = w.types[3].owners[1] = w.types[3].owners[2] = w.types[3].owners[3] = 4;
    store_type* st = w.use(3);
    object_type a = w.make(K_SWORD);
    store_add_item(&a);
    init_store(1, 3);
    EXPECT_EQ(st->owner, 4);
    EXPECT_EQ(st->stock_count, 0);
    EXPECT_EQ(st->stock[0].k_idx, 0);
    // A time long before turn 0, so the first visit counts as long overdue and gets its catch-up
    // maintenance.
    EXPECT_EQ(st->last_visit_turn, -100000);
}

} // namespace
