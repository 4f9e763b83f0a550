// What a store takes, how its stock stacks and sorts, and how entries are counted and removed.
#include <algorithm>
#include <cstring>

#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/object_value.h"
#include "player/player_type.h"

// Decides which objects a store will hold, where they go in its stock, and how entries are merged,
// counted and removed, always on current_store. Selling stores stack by the strict test here and
// refuse worthless objects, while the home and museums use the pack's own object_similar. Adding
// tries a merge first, then needs a free place and inserts in sorted order. Removal takes two
// steps: stock_change_count lowers the number, and stock_compact closes the gap once it is 0.
// Indexes held across an insertion or a compaction may point at another entry afterwards.
bool store_items_stack(const object_type* a, const object_type* b) {
    if (a == b || a->k_idx != b->k_idx) return false;
    // Wands may differ in pval because store_stack_merge adds the charges together; for other
    // objects a merge would lose the difference.
    if (a->tval != TV_WAND && a->pval != b->pval) return false;
    if (a->pval2 != b->pval2 || a->pval3 != b->pval3) return false;
    if (a->to_h != b->to_h || a->to_d != b->to_d || a->to_a != b->to_a) return false;
    if (a->name1 != b->name1 || a->name2 != b->name2 || a->name2b != b->name2b) return false;
    if (a->art_name || b->art_name) return false;
    if (a->art_flags1 != b->art_flags1 || a->art_flags2 != b->art_flags2 || a->art_flags3 != b->art_flags3)
        return false;
    if (a->xtra1 || b->xtra1) return false;
    // Lights stack when their timeouts are equal. For the rest any running timeout refuses the
    // stack, even if both are the same.
    if (a->tval == TV_LITE ? a->timeout != b->timeout : (a->timeout || b->timeout)) return false;
    if (a->ac != b->ac || a->dd != b->dd || a->ds != b->ds) return false;
    if (a->tval == TV_CHEST) return false;
    return a->discount == b->discount;
}

void store_stack_merge(object_type* a, const object_type* b) {
    // The sum is limited before it is narrowed to a byte; units above the stack limit are not
    // kept.
    a->number = byte(std::min(int(a->number) + b->number, MAX_STACK_SIZE));
    if (a->tval == TV_WAND) a->pval += b->pval;
}

namespace {

bool keeps_everything(const store_type* st) {
    return current_store_index == STORE_HOME || store_is_museum(st);
}

// Known in the home's sense: identified, or of an easy-to-know kind the player is aware of.
bool home_knows(const object_type* o) {
    const object_kind* k = object_kind_of(o);
    return (o->ident & IDENT_KNOWN) || (k->easy_know && k->aware);
}

// Opens a gap at index i by moving the entries from i up one place, and stores the object there.
int stock_insert_at(int i, const object_type* o) {
    store_type* st = current_store;
    // The move starts at the top so that no entry is overwritten before it is copied. With 5
    // entries and i = 2, places 4, 3 and 2 move to 5, 4 and 3. The caller must have made sure of a
    // free place.
    for (int k = st->stock_count; k > i; k--)
        st->stock[k] = st->stock[k - 1];
    object_copy(&st->stock[i], o);
    st->stock_count++;
    return i;
}

// Where a selling store puts the object: falling tval, rising sval, rising rod timeout, falling value.
int store_insert_place(const object_type* o, s32 value) {
    for (int i = 0; i < current_store->stock_count; i++) {
        const object_type* j = &current_store->stock[i];
        if (o->tval > j->tval) return i;
        if (o->tval < j->tval) continue;
        if (o->sval < j->sval) return i;
        if (o->sval > j->sval) continue;
        if (o->tval == TV_ROD_MAIN) {
            if (o->timeout < j->timeout) return i;
            if (o->timeout > j->timeout) continue;
        }
        // Equal values do not stop the search, so a new object goes behind its equals: 300 into
        // 500, 300, 100 lands at index 2.
        if (value > object_value(j)) return i;
    }
    return current_store->stock_count;
}

// The home's order: as a selling store's, with unaware kinds and unknown objects after the rest.
int home_insert_place(const object_type* o, s32 value) {
    const bool aware = object_kind_of(o)->aware;
    const bool known = home_knows(o);
    for (int i = 0; i < current_store->stock_count; i++) {
        const object_type* j = &current_store->stock[i];
        if (o->tval > j->tval) return i;
        if (o->tval < j->tval) continue;
        // An object of an unaware kind passes every entry of its tval and stops at the first lower
        // tval, so it ends its group and its sval is not given away by its place.
        if (!aware) continue;
        if (!object_kind_of(j)->aware) return i;
        if (o->sval < j->sval) return i;
        if (o->sval > j->sval) continue;
        if (!known) continue;
        if (!home_knows(j)) return i;
        if (o->tval == TV_ROD_MAIN) {
            if (o->timeout < j->timeout) return i;
            if (o->timeout > j->timeout) continue;
        }
        if (value > object_value(j)) return i;
    }
    return current_store->stock_count;
}

} // namespace

bool store_has_room(const object_type* o) {
    store_type* st = current_store;
    // A full store can still take an object that joins an existing entry. The test used must match
    // the one the later add uses, or an accepted object would find no place.
    if (st->stock_count < st->stock_size) return true;
    const bool home = keeps_everything(st);
    for (int i = 0; i < st->stock_count; i++) {
        if (home ? object_similar(&st->stock[i], o) : store_items_stack(&st->stock[i], o)) return true;
    }
    return false;
}

// Also serves as the filter of the item prompt when the player sells, so it must work on one
// object at a time without changing it.
bool store_accepts_item(const object_type* o) {
    if (keeps_everything(current_store)) return true;
    if (object_value(o) <= 0) return false;
    // The hook call takes a pointer that is not const; the scripts decide by store type, and the
    // low byte of their first result is the answer.
    object_type* arg = const_cast<object_type*>(o);
    if (!process_hooks_results(HOOK_STORE_BUY, "d", "(d,s,O)", int(current_store->type_index),
                               store_type_name(current_store), arg))
        return false;
    return (hook_results[0].num & 0xFF) != 0;
}

bool is_blessed(const object_type* o) {
    u32 f1, f2, f3, f4, f5, esp;
    // Asks for the known flags only, so a blessing the player has not discovered gives false.
    object_flags_known(o, &f1, &f2, &f3, &f4, &f5, &esp);
    return (f3 & TR3_BLESSED) != 0;
}

// Returns the entry's index, or -1 if the object is worthless or finds no place. The object itself
// is changed: it becomes fully identified and loses its note before it is stored.
int store_add_item(object_type* o) {
    const s32 value = object_value(o);
    if (value <= 0) return -1;
    o->ident |= IDENT_MENTAL;
    o->note = 0;
    store_type* st = current_store;
    for (int i = 0; i < st->stock_count; i++) {
        if (store_items_stack(&st->stock[i], o)) {
            store_stack_merge(&st->stock[i], o);
            return i;
        }
    }
    if (st->stock_count >= st->stock_size) return -1;
    return stock_insert_at(store_insert_place(o, value), o);
}

// Merges only what fits whole: object_similar refuses a stack that would pass the stack limit, so
// no part of the object is lost in the merge.
int home_add_item(object_type* o) {
    store_type* st = current_store;
    for (int i = 0; i < st->stock_count; i++) {
        if (object_similar(&st->stock[i], o) && st->stock[i].number + o->number <= MAX_STACK_SIZE) {
            object_absorb(&st->stock[i], o);
            return i;
        }
    }
    if (st->stock_count >= st->stock_size) return -1;
    return stock_insert_at(home_insert_place(o, object_value(o)), o);
}

void stock_change_count(int i, int change) {
    object_type* o = &current_store->stock[i];
    // The count stays within 0 and 255, so taking 5 from 3 gives 0 instead of wrapping round. The
    // empty entry remains until stock_compact is called.
    o->number = byte(std::clamp(int(o->number) + change, 0, 255));
}

void stock_compact(int i) {
    store_type* st = current_store;
    if (!st->stock[i].k_idx || st->stock[i].number) return;
    // The count drops first so the loop can read one place past it. With 4 entries and i = 1,
    // places 2 and 3 move to 1 and 2, and the old place 3 is wiped.
    st->stock_count--;
    for (int k = i; k < st->stock_count; k++)
        st->stock[k] = st->stock[k + 1];
    object_wipe(&st->stock[st->stock_count]);
}

bool is_black_market_junk(const object_type* o) {
    // Ego items and anything with a positive bonus are never junk; a plain object is junk if
    // another trading store of the town stocks its kind.
    if (o->name2 || o->to_a > 0 || o->to_h > 0 || o->to_d > 0) return false;
    for (int s = 0;; s++) {
        const store_type* st = town_store(player->town_num, s);
        // Store numbers are tried in turn until town_store has none, which ends the search.
        if (!st) return false;
        if (s == STORE_HOME || store_is_museum(st)) continue;
        for (int i = 0; i < st->stock_count; i++)
            if (st->stock[i].k_idx == o->k_idx) return true;
    }
}

void stock_remove_random() {
    store_type* st = current_store;
    if (!st->stock_count) return;
    const int i = rand_div_int(st->stock_count);
    object_type* o = &st->stock[i];
    int n = o->number;
    // The two draws combine: from a stack of 9, one is removed half the time, 5 a quarter of the
    // time and all 9 a quarter of the time.
    if (rand_div_int(100) < 50) n = (n + 1) / 2;
    if (rand_div_int(100) < 50) n = 1;
    // Wand charges leave in proportion, and the sum needs the old number, so it comes before the
    // count changes. Taking 1 of 4 wands with 20 charges removes 5.
    if (o->tval == TV_WAND && o->number) o->pval -= s32(s64(o->pval) * n / o->number);
    stock_change_count(i, -n);
    stock_compact(i);
}
