// Stock turnover: new stock objects, their quantities, the maintenance pass, owners who retire and the
// initial state of a store, and the black market's intake of stolen goods.
#include <algorithm>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/black_market.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "player/player_type.h"

namespace {

// Keeps the stock of the stores turning over. store_maintain points the shared globals at one
// store, thins its stock and then calls stock_create_item until a target count is reached. Each
// creation draws a kind, makes and checks the object, sets its quantity and discount, and hands it
// to store_add_item. Helpers such as stock_level and stock_create_item read current_store instead
// of taking a store, so it must be set before they run. Changes of owner and the first set-up of a
// store go through the same globals.
constexpr int STOCK_TRIES = 4;
// Bounds the loop in store_maintain, since a creation can fail all its tries and leave the stock
// count where it was.
constexpr int STOCK_CREATIONS_MAX = 100;
// A draw that keeps giving the present owner gives up: the store keeps its owner.
constexpr int NEW_OWNER_DRAWS = 64;
constexpr obj_theme STOCK_THEME = {.treasure = 100, .combat = 100, .magic = 100, .tools = 100};

const store_info_type* store_kind(const store_type* st) {
    return &st_info[st->type_index];
}

// An unknown kind counts as no artifact, so callers have to test kind_at themselves.
bool kind_is_artifact(int k_idx) {
    const object_kind* k = kind_at(k_idx);
    return k && (k->flags3 & (TR3_NORM_ART | TR3_INSTA_ART));
}

// Points the globals at a store of the player's town; false when the town has no such store.
bool point_at_store(int town, int store) {
    store_type* st = town_store(town, store);
    if (!st) return false;
    current_store_index = store;
    current_store = st;
    // An owner index past the table gives a null owner, which the price rule in stores.cpp treats
    // as a cost factor of 100.
    current_owner = st->owner < max_ow_idx ? &ow_info[st->owner] : nullptr;
    return true;
}

// The kind a stock-table entry or the allocation table gives, 0 for a failed try; *level is the
// stock level the kind was drawn at, which is also the level of its magic.
int stock_draw_kind(const store_info_type* si, int* level) {
    if (si->flags1 & SF1_ALL_ITEM) {
        set_object_theme(STOCK_THEME);
        *level = stock_level();
        return get_obj_num_filtered(kind_is_legal, *level);
    }
    if (!si->stock_table_num) return 0;
    // An entry up to 10000 names one kind. A higher one names a tval: 10023 asks for a kind of
    // tval 23, picked through stock_kind_filter.
    const store_stock_entry& e = si->stock_table[rand_div_int(si->stock_table_num)];
    if (e.kind <= 10000 && kind_is_artifact(e.kind)) return 0;
    // The chance is a percentage: at 40, rolls 0 to 39 pass and the rest fail this try.
    if (rand_div_int(100) >= e.chance) return 0;
    *level = stock_level();
    if (e.kind <= 10000) return e.kind;
    set_object_theme(STOCK_THEME);
    // Both filter globals must be set before the draw, because stock_kind_filter has no other way
    // to learn what is wanted.
    stock_filter_tval = e.kind - 10000;
    stock_filter_min_level = (si->flags1 & SF1_FORCE_LEVEL) ? *level : 0;
    return get_obj_num_filtered(stock_kind_filter, *level);
}

// One try of stock_create_item: the new object in o, or false.
bool stock_make_object(object_type* o, bool* scripted) {
    const store_info_type* si = store_kind(current_store);
    // The hook's level; the engine's own stock draws its level again with the kind.
    int level = stock_level();
    *scripted = process_hooks_results(HOOK_STORE_STOCK, "O", "(d,s,d)", int(current_store->type_index),
                                      store_type_name(current_store), level) &&
                hook_results[0].object;
    // A scripted object skips the kind draw and apply_magic, but it still has to pass the chest
    // and value tests below.
    if (*scripted) {
        object_copy(o, hook_results[0].object);
    } else {
        const int k = stock_draw_kind(si, &level);
        if (!k || !kind_at(k) || kind_is_artifact(k)) return false;
        object_prep(o, k);
        apply_magic(o, level, false, false, false);
        u32 f1, f2, f3, f4, f5, esp;
        object_flags(o, &f1, &f2, &f3, &f4, &f5, &esp);
        if (o->tval == TV_LITE && (f4 & TR4_FUEL_LITE)) o->timeout = s16(kind_at(k)->pval2);
    }
    object_known(o);
    o->ident |= IDENT_STOREB;
    if (o->tval == TV_CHEST) return false;
    if (si->flags1 & SF1_ALL_ITEM) return !is_black_market_junk(o) && object_value(o) >= 10;
    return object_value(o) > 0;
}

// The discount of a new stock object, in percent.
int stock_discount(s32 cost) {
    // Each roll is made only when the ones before it failed, so 25 percent comes up in 4 percent
    // of stacks, 50 percent in about 0.6, and the larger discounts more rarely still. About one
    // stack in 20 gets a discount.
    if (cost < 5) return 0;
    if (!rand_div_int(25)) return 25;
    if (!rand_div_int(150)) return 50;
    if (!rand_div_int(300)) return 75;
    if (!rand_div_int(500)) return 90;
    return 0;
}

// Extra objects of a new stock stack by tval and cost.
int stock_extra(const object_type* o, s32 cost) {
    // The cost limits add up, so cheap goods come in larger stacks. A potion costing 50 is within
    // both limits and gains 0 to 12 plus 0 to 4; one costing 100 gains only the 0 to 4.
    switch (o->tval) {
    case TV_LITE:
    case TV_FLASK:
    case TV_FOOD:
        return (cost <= 5 ? sum_of_rolls(3, 5) : 0) + (cost <= 20 ? sum_of_rolls(3, 5) : 0);
    case TV_SCROLL:
    case TV_POTION:
    case TV_POTION2:
        return (cost <= 60 ? sum_of_rolls(3, 5) : 0) + (cost <= 240 ? sum_of_rolls(1, 5) : 0);
    case TV_BOOK:
    case TV_SYMBIOTIC_BOOK:
    case TV_MUSIC_BOOK:
    case TV_DRUID_BOOK:
    case TV_DAEMON_BOOK:
        return (cost <= 50 ? sum_of_rolls(2, 3) : 0) + (cost <= 500 ? sum_of_rolls(1, 3) : 0);
    case TV_BOW:
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
    case TV_BOOTS:
    case TV_GLOVES:
    case TV_HELM:
    case TV_CROWN:
    case TV_SHIELD:
    case TV_CLOAK:
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
        // An object with name2 set is stocked singly, whatever its cost.
        if (o->name2) return 0;
        return (cost <= 10 ? sum_of_rolls(3, 5) : 0) + (cost <= 100 ? sum_of_rolls(3, 5) : 0);
    case TV_SPIKE:
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
        return (cost <= 5 ? sum_of_rolls(5, 5) : 0) + (cost <= 50 ? sum_of_rolls(5, 5) : 0) +
               (cost <= 500 ? sum_of_rolls(5, 5) : 0);
    case TV_STAFF:
    case TV_WAND:
    case TV_ROD:
        if (cost < 1601) return sum_of_rolls(1, 5);
        return cost < 3201 ? sum_of_rolls(1, 3) : 0;
    default:
        return 0;
    }
}

void put_on_sale(object_type* o) {
    // An object with art_name keeps the discount it has, in line with set_stock_quantity, which
    // gives such objects none.
    if (!o->art_name) o->discount = 50;
    o->ident &= byte(~IDENT_FIXED);
    o->note = u16(quark_add("on sale"));
}

} // namespace

// Rolls count from 0, so sum_of_rolls(3, 5) gives 0 to 12, not 3 to 15.
int sum_of_rolls(int n, int m) {
    int sum = 0;
    for (int i = 0; i < n; i++)
        sum += rand_div_int(m);
    return sum;
}

int stock_level() {
    const u32 f = store_flags(current_store);
    // The flags add to one another. SF1_DEEP_LEVEL alone gives 1 to 5 plus 45 to 89, so 46 to 94;
    // SF1_RANDOM drops the first part. Each call rolls anew, so a caller that needs the level
    // twice must keep it.
    int level = (f & SF1_RANDOM) ? 0 : 1 + rand_div_int(5);
    if (f & SF1_DEPEND_LEVEL) level += dun_level;
    if (f & SF1_SHALLOW_LEVEL) level += 5 + rand_div_int(5);
    if (f & SF1_MEDIUM_LEVEL) level += 25 + rand_div_int(25);
    if (f & SF1_DEEP_LEVEL) level += 45 + rand_div_int(45);
    if (f & SF1_ALL_ITEM) level += player->lev;
    return level;
}

bool stock_kind_filter(int k_idx) {
    const object_kind* k = kind_at(k_idx);
    if (!k || kind_is_artifact(k_idx) || !kind_is_legal(k_idx)) return false;
    // The minimum is halved: a stock level of 30 admits kinds from level 15 up.
    return k->tval == stock_filter_tval && k->level >= stock_filter_min_level / 2;
}

void set_stock_quantity(object_type* o) {
    const s32 cost = object_value(o);
    const int size = 1 + stock_extra(o, cost);
    int discount = stock_discount(cost);
    if (o->art_name && discount) {
        if (cheat_peek) msg_print("No discount on random artifacts.");
        discount = 0;
    }
    o->discount = byte(discount);
    // A discount also shrinks the stack: 12 objects at 25 percent become 9. The division rounds
    // down, so a single object stays 1 even at 90 percent.
    o->number = byte(std::clamp(size - size * discount / 100, 0, 255));
}

void stock_create_item() {
    if (current_store->stock_count >= current_store->stock_size) return;
    for (int tries = 0; tries < STOCK_TRIES; tries++) {
        object_type o{};
        bool scripted = false;
        if (!stock_make_object(&o, &scripted)) continue;
        set_stock_quantity(&o);
        // A wand stack holds the charges of all its wands in one pval, so 3 wands of 8 charges get
        // 24. This needs the final number and so follows set_stock_quantity; a scripted wand keeps
        // its own pval.
        if (!scripted && o.tval == TV_WAND)
            o.pval = s32(std::clamp<s64>(s64(o.pval) * o.number, 0, INT32_MAX));
        store_add_item(&o);
        return;
    }
}

void store_maintain(int town, int store) {
    // Saved here and put back at the end, so making stock leaves the rating of the player's level
    // unchanged.
    const s16 old_rating = level_rating;
    // The home is turned away before the globals move; a museum is recognised only after they
    // point at it.
    if (store == STORE_HOME || !point_at_store(town, store) || store_is_museum(current_store)) return;
    store_type* st = current_store;
    st->insults = 0;
    if (store_flags(st) & SF1_ALL_ITEM) {
        // Walks from the end, so closing the gap left by a removed entry does not shift entries
        // still to be checked.
        for (int i = st->stock_count - 1; i >= 0; i--) {
            if (!is_black_market_junk(&st->stock[i])) continue;
            stock_change_count(i, -255);
            stock_compact(i);
        }
    }
    // This is the count to keep, not the number to remove. 24 objects with a roll of 4 would leave
    // 20 and are cut to 18; 10 with a roll of 7 would leave 3 and are held at 6. A stock of 6 or
    // fewer loses nothing.
    const int removal = std::max(std::min(st->stock_count - (1 + rand_div_int(9)), 18), 6);
    while (st->stock_count > removal)
        stock_remove_random();
    // An empty store aims for 6 to 9 objects. A stock of 18 or more gets no new ones.
    int target = std::max(std::min(st->stock_count + 1 + rand_div_int(9), 18), 6);
    // Stops one short of the capacity, so a slot stays free after restocking.
    target = std::min(target, st->stock_size - 1);
    for (int n = 0; st->stock_count < target && n < STOCK_CREATIONS_MAX; n++)
        stock_create_item();
    level_rating = old_rating;
}

bool owner_retires() {
    const s16* owners = store_kind(current_store)->owners;
    // With the same owner in all four places there is nobody to take over. Otherwise the chance is
    // 1 in 21.
    if (owners[0] == owners[1] && owners[1] == owners[2] && owners[2] == owners[3]) return false;
    return !rand_div_int(21);
}

void store_new_owner(int store) {
    if (store == STORE_HOME || !point_at_store(player->town_num, store) || store_is_museum(current_store))
        return;
    store_type* st = current_store;
    const s16* owners = store_kind(st)->owners;
    for (int n = 0; n < NEW_OWNER_DRAWS; n++) {
        const s16 o = owners[rand_div_int(4)];
        if (o != st->owner && o >= 0 && o < max_ow_idx) {
            st->owner = u16(o);
            break;
        }
    }
    // point_at_store set this from the old owner, so it has to follow the change.
    current_owner = &ow_info[st->owner];
    st->insults = 0;
    // A closure that began under the old owner ends here, since a store is locked only while
    // opening_turn has not yet passed.
    st->opening_turn = 0;
    st->good_buys = 0;
    st->bad_buys = 0;
    for (int i = 0; i < st->stock_count; i++)
        put_on_sale(&st->stock[i]);
}

void init_store(int town, int store) {
    store_type* st = town_store(town, store);
    if (!st) return;
    current_store_index = store;
    current_store = st;
    // A store type past the table cannot be asked for its owners, so owner 0 is used.
    const s16 o = st->type_index < max_st_idx ? store_kind(st)->owners[rand_div_int(4)] : 0;
    st->owner = u16(o >= 0 && o < max_ow_idx ? o : 0);
    current_owner = st->owner < max_ow_idx ? &ow_info[st->owner] : nullptr;
    st->opening_turn = 0;
    st->insults = 0;
    st->good_buys = 0;
    st->bad_buys = 0;
    st->stock_count = 0;
    st->last_visit_turn = -100000;
    // Wipes up to the capacity, not the count, so no old record is left in an unused slot.
    for (int i = 0; i < st->stock_size; i++)
        object_wipe(&st->stock[i]);
}

// The globals are put back: a theft can happen while no store screen is open, or while another
// store's is.
void give_to_black_market(object_type* o) {
    store_type* market = town_store(player->town_num, STORE_BLACK_MARKET);
    if (market) {
        store_type* const old_store = current_store;
        const int old_index = current_store_index;
        // store_add_item takes no store and works on current_store, hence the switch around the
        // call.
        current_store = market;
        current_store_index = STORE_BLACK_MARKET;
        o->ident |= IDENT_STOREB;
        store_add_item(o);
        current_store = old_store;
        current_store_index = old_index;
    }
    // The caller's object is used up in either case, even when the town has no black market.
    object_wipe(o);
}
