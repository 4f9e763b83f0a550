// The extra items and the essences the chosen artifact powers take from the pack.
#include "magic/alchemist_artifact_needs.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/format.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_power_costs.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"

namespace {

// Works out which pack items and essences the chosen artifact powers cost, and checks, lists or
// takes them. Amounts come from alchemist_flag_weight for each row of the power table; essences
// multiply that weight by the recipe's quantity. Taking follows a fixed order: essences are
// counted, items are checked, and then essences and items are removed. A chosen temporary power
// replaces all of this with the needs of its own row.
constexpr int ESSENCE_LAST = 18;
constexpr s32 TEMPORARY_FLAG = 128; // TR5_TEMPORARY's flag number
constexpr int LIST_FIRST_ROW = 1, LIST_LAST_ROW = 21, LIST_COL = 15;

const char* power_text(u32 offset) {
    return al_name && offset ? al_name + offset : "";
}

// Only the temporary row counts when it is chosen: a temporary power needs nothing else.
int temporary_row() {
    // Returns the row's index, or -1 when no temporary power is chosen, so callers must test with
    // >= 0 because row 0 is valid.
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++)
        if (a->group != ALCHEMY_GROUP_ACTIVATION && a->flag == TEMPORARY_FLAG &&
            alchemy_flag_state[size_t(i)] == ALCHEMY_CHOSEN)
            return i;
    return -1;
}

// Race flag numbers past the nine flag words are ignored.
bool race_has_flags(int r_idx, const s32* flags) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race& r = r_info[r_idx];
    const u32 words[9] = {r.flags1, r.flags2, r.flags3, r.flags4, r.flags5,
                          r.flags6, r.flags7, r.flags8, r.flags9};
    // The list holds up to six flag numbers and ends early at a 0. An empty list asks for nothing,
    // so any valid race passes.
    for (int i = 0; i < 6 && flags[i]; i++) {
        if (flags[i] < 0 || flags[i] >= ALCHEMY_RACE_FLAG_LIMIT) continue;
        // The number splits into word and bit: flag 70 is bit 6 of word 2, which is flags3. One
        // missing flag rejects the race.
        if (!((words[flags[i] / 32] >> (flags[i] % 32)) & 1)) return false;
    }
    return true;
}

bool item_fits(const art_power_type* a, const object_type& o) {
    // An rsval of 255 accepts any sval of the right tval.
    if (!o.k_idx || o.tval != a->rtval || (a->rsval != 255 && o.sval != a->rsval)) return false;
    // For a corpse, pval2 is the race index. A nonzero rpval demands that very race; otherwise the
    // race must have the flags listed in the row.
    if (o.tval == TV_CORPSE) return a->rpval ? o.pval2 == a->rpval : race_has_flags(o.pval2, a->rflags);
    if (!a->rpval) return true;
    // The sign gives the direction of the test: an rpval of 3 accepts a pval of 3 or more, an
    // rpval of -2 accepts -2 or less.
    return a->rpval > 0 ? o.pval >= a->rpval : o.pval <= a->rpval;
}

// The pieces still missing after taking (or counting) up to w of them.
int gather_item(const art_power_type* a, int w, bool take) {
    // Spreads the need over several stacks: for w = 5 with stacks of 3 and 4, it uses 3, then 2,
    // and returns 0. With take false the same walk just counts.
    for (int i = 0; i <= INVEN_PACK && w > 0; i++) {
        object_type& o = player->inventory_real[i];
        if (!item_fits(a, o)) continue;
        int n = std::min<int>(w, o.number);
        w -= n;
        if (take) inven_item_increase(i, -n);
    }
    return w;
}

void show_item_line(int& row, const art_power_type* a, int w, int missing, bool& all) {
    // The plural text is used when more than one piece is needed, the row has a quantity and a
    // plural exists; otherwise the singular serves.
    const char* text = w > 1 && a->rqty && a->item_descp ? power_text(a->item_descp) : power_text(a->item_desc);
    // The test of text[0] matters for an empty name, because strchr also finds the terminating
    // zero and would choose "an".
    const char* article = std::strchr("aeiouAEIOU", text[0]) && text[0] ? "an" : "a";
    // When the page is full, it waits for a key and starts again at the top row, writing over the
    // earlier lines. The prompt reflects what has been found up to this row.
    if (row > LIST_LAST_ROW) {
        char key;
        prompt_for_key(all ? "You have these needed items on hand:" : "You are missing some items:", &key);
        row = LIST_FIRST_ROW;
    }
    if (missing && w < 2)
        c_put_str(4, format_shared(" you are missing %s %s", article, text), row, LIST_COL);
    else if (missing)
        c_put_str(4, format_shared(" you are missing %d of the %d %s", missing, w, text), row, LIST_COL);
    else if (w < 2)
        c_put_str(5, format_shared(" you have %s %s", article, text), row, LIST_COL);
    else
        c_put_str(5, format_shared(" you have the %d %s", w, text), row, LIST_COL);
    row++;
}

int essence_held(int e) {
    int n = 0;
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_BATERIE && o.sval == e) n += o.number;
    }
    return n;
}

void take_essence(int e, int n) {
    // Goes from the last slot to the first and stops once n reaches 0, so a need of 0 touches
    // nothing.
    for (int i = INVEN_PACK; i >= 0 && n > 0; i--) {
        object_type& o = player->inventory_real[i];
        if (!o.k_idx || o.tval != TV_BATERIE || o.sval != e) continue;
        int t = std::min<int>(n, o.number);
        n -= t;
        // The amount was fixed in t beforehand, since this call changes the stack's count; the
        // description that follows then reports what remains.
        inven_item_increase(i, -t);
        inven_item_describe(i);
    }
}

const char* essence_name(int e) {
    s16 k = lookup_kind(TV_BATERIE, e);
    // Kind 0 means the lookup failed, so a placeholder is returned in place of a name.
    return k ? k_name + k_info[k].name : "???";
}

// Totals are indexed by essence number, leaving slot 0 unused. The 64-bit type keeps the product
// of quantity and weight from overflowing.
std::array<s64, ESSENCE_LAST + 1> essences_needed(s32 new_pval, s32 old_pval) {
    std::array<s64, ESSENCE_LAST + 1> need{};
    for (int r = 0; r < max_al_idx; r++) {
        const alchemist_recipe& rec = al_info[r];
        // Recipes with a tval are passed over; in the remaining ones sval holds the power's flag
        // number. The range test on essence also guards the array index below.
        if (rec.tval || !rec.qty || rec.essence < 1 || rec.essence > ESSENCE_LAST) continue;
        // Every matching power row adds its share: a recipe needing 2 of essence 4, at a weight of
        // 3, adds 6 to need[4].
        for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++)
            if (a->group != ALCHEMY_GROUP_ACTIVATION && a->flag == rec.sval)
                need[size_t(rec.essence)] += s64(rec.qty) * alchemist_flag_weight(i, new_pval, old_pval);
    }
    return need;
}

} // namespace

bool alchemist_artifact_items(s32 new_pval, s32 old_pval, int mode) {
    int only = temporary_row();
    bool all = true;
    int row = LIST_FIRST_ROW;
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++) {
        // With a temporary power chosen, the other rows are skipped, whatever they would need.
        if (only >= 0 && i != only) continue;
        int w = alchemist_flag_weight(i, new_pval, old_pval);
        if (!a->rtval || w <= 0) continue;
        // Counted before anything is taken, so a row that cannot be met in full loses none of its
        // pieces.
        int missing = gather_item(a, w, false);
        if (mode == ALCHEMY_ITEMS_TAKE && !missing) gather_item(a, w, true);
        if (missing) {
            all = false;
            // A check ends at the first shortage, whereas taking marks that power as too hard and
            // carries on with the next row.
            if (mode == ALCHEMY_ITEMS_CHECK) return false;
            if (mode == ALCHEMY_ITEMS_TAKE) alchemy_flag_state[size_t(i)] = ALCHEMY_TOO_HARD;
        }
        if (mode == ALCHEMY_ITEMS_SHOW) show_item_line(row, a, w, missing, all);
    }
    if (mode == ALCHEMY_ITEMS_SHOW) {
        // Blanks the rest of the column down to the last row, where lines of an earlier page or
        // list may remain.
        for (; row <= LIST_LAST_ROW; row++)
            c_put_str(5, "                            ", row, LIST_COL);
        char key;
        prompt_for_key(all ? "You have these needed items on hand:" : "You are missing some items:", &key);
    }
    return all;
}

bool alchemist_artifact_essences(s32 new_pval, s32 old_pval, bool take) {
    // A temporary power costs no essences, so the item routine decides alone and its result is
    // returned.
    if (temporary_row() >= 0)
        return alchemist_artifact_items(new_pval, old_pval, take ? ALCHEMY_ITEMS_TAKE : ALCHEMY_ITEMS_SHOW);
    auto need = essences_needed(new_pval, old_pval);
    bool held = true;
    for (int e = 1; e <= ESSENCE_LAST; e++)
        held &= need[size_t(e)] <= essence_held(e);
    // The items are checked before any essence is removed, so a missing item leaves the essences
    // in the pack.
    if (held && take && alchemist_artifact_items(new_pval, old_pval, ALCHEMY_ITEMS_CHECK)) {
        for (int e = 1; e <= ESSENCE_LAST; e++)
            take_essence(e, int(need[size_t(e)]));
        alchemist_artifact_items(new_pval, old_pval, ALCHEMY_ITEMS_TAKE);
        return true;
    }
    // Reached when something is missing, but also when take is false; then the lists are shown
    // even if everything is on hand, and the result is false.
    int row = LIST_FIRST_ROW;
    for (int e = 1; e <= ESSENCE_LAST; e++) {
        // Essences that are not needed get no line. At most 18 lines fit below the top row, so
        // this list needs no paging.
        if (!need[size_t(e)]) continue;
        s64 have = essence_held(e);
        if (have < need[size_t(e)])
            c_put_str(4, format_shared("%d of the required %d essences of %s", int(need[size_t(e)] - have),
                                       int(need[size_t(e)]), essence_name(e)), row++, LIST_COL);
        else
            c_put_str(5, format_shared("you have the needed %d essences of %s", int(need[size_t(e)]),
                                       essence_name(e)), row++, LIST_COL);
    }
    // Without an essence line there is nothing to read yet, so the pause is skipped and the item
    // list follows directly.
    if (row > LIST_FIRST_ROW) {
        c_put_str(5, "                              ", row, LIST_COL);
        char key;
        prompt_for_key("You are currently missing:", &key);
    }
    alchemist_artifact_items(new_pval, old_pval, ALCHEMY_ITEMS_SHOW);
    return false;
}
