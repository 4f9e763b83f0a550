// Trap effects on what the player carries: thefts, scattering, drops, drains and swaps.
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/trap_effects.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "objects/equipment_slots.h"
#include "objects/floor.h"
#include "objects/item_labels.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/stat_tables.h"

namespace {

// The fixed artifact traps never move.
constexpr int unmovable_artifact = 13;
// Random grids tried for an object sent away before it stays where it is.
constexpr int teleport_tries = 1000;

// Pack and worn equipment share this array, so the index may run past INVEN_PACK up to INVEN_TOTAL
// - 1.
object_type* pack_slot(int i) {
    return &player->inventory_real[i];
}

// Monster traps are excluded by name, even where their feature carries the floor flag. The grid
// must already be known to be in bounds.
bool floor_grid(int y, int x) {
    const cave_type* c = &cave_grid[y][x];
    return (f_info[c->feat].flags1 & FF1_FLOOR) && c->feat != FEAT_MON_TRAP;
}

// Drops the object on a random floor grid; true when it lies there. *ny, *nx: the grid aimed at.
bool drop_far(object_type* o_ptr, int* ny, int* nx) {
    // Bounded, so that a level with hardly any floor cannot hold the game up. Draws that hit no
    // floor are skipped; the first floor grid found decides the outcome.
    for (int i = 0; i < teleport_tries; i++) {
        int ty = rand_div_int(cur_hgt), tx = rand_div_int(cur_wid);
        if (!in_bounds(ty, tx) || !floor_grid(ty, tx)) continue;
        *ny = ty, *nx = tx;
        // A floor that refuses the object means the level has no room left for it: trying on is futile.
        return drop_near_placed(o_ptr, 0, ty, tx);
    }
    return false;
}

// Sends the object away; true when it left (its record is the caller's to remove), *id as the
// player noticed it.
bool send_away(object_type* o_ptr, int y, int x, bool* id) {
    *id = false;
    // An empty record and the fixed artifact traps stay, and the player is told nothing.
    if (!o_ptr->k_idx || o_ptr->name1 == unmovable_artifact) return false;
    int ny = y, nx = x;
    if (!drop_far(o_ptr, &ny, &nx)) return false;
    // A blind player hears the object go, so it counts as moved, but *id remains false because
    // nothing was seen.
    if (player->blind) {
        msg_print("You hear something move");
        return true;
    }
    // The grid left behind is refreshed in either case; the new one is drawn only when it is in
    // view, which also picks the message.
    remember_grid(y, x);
    redraw_grid(y, x);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, 0, 0);
    if (trap_grid_in_view(ny, nx)) {
        redraw_grid(ny, nx);
        msg_printf("The %s suddenly stands elsewhere", name);
    } else {
        msg_printf("You suddenly don't see the %s anymore!", name);
    }
    *id = true;
    return true;
}

// Covers three kinds of artifact: random ones by tval, those object_is_artifact knows, and
// ordinary kinds whose flags include TR3_NORM_ART. The pickpocket and the charge drain pass over
// all of them.
bool pack_artifact(const object_type* o_ptr) {
    if (o_ptr->tval == TV_RANDART || object_is_artifact(o_ptr)) return true;
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(o_ptr, &f1, &f2, &f3, &f4, &f5, &esp);
    return (f3 & TR3_NORM_ART) != 0;
}

void pack_changed() {
    player->notice |= PN_COMBINE | PN_REORDER;
}

// Takes the whole stack out of the pack slot.
void pack_remove_stack(int i) {
    // Subtracting the slot's own count brings it to zero, and the optimize call then clears the
    // emptied slot. After that the slot must not be read as the old item, so callers work from a
    // copy made earlier.
    inven_item_increase(i, -pack_slot(i)->number);
    inven_item_optimize(i);
    pack_changed();
}

// Takes a single item from the stack, not the whole of it. The item is named while the slot still
// holds it.
void steal_one(int i, int y, int x, bool* id) {
    object_type* o_ptr = pack_slot(i);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, 0, 3);
    msg_printf("%sour %s (%c) was stolen!", o_ptr->number > 1 ? "One of y" : "Y", name, index_to_label(i));
    // The share is what one item takes along from its stack. It is kept apart from the copy that
    // is sent away, and is charged to the stack only after that copy has landed and before the
    // count drops.
    const object_type share = object_stack_share(o_ptr, 1);
    object_type copy = share;
    bool seen;
    // Only what reached the floor leaves the pack.
    if (!send_away(&copy, y, x, &seen)) return;
    *id |= seen;
    object_stack_give_share(o_ptr, &share);
    inven_item_increase(i, -1);
    inven_item_optimize(i);
}

} // namespace

bool teleport_object_away(object_type* o_ptr, int y, int x) {
    bool id;
    send_away(o_ptr, y, x, &id);
    return id;
}

bool trap_teleport_pile(int y, int x) {
    bool id = false;
    // The indexes are collected first because sending and excising rewrites the next_o_idx links
    // that a direct walk would follow. The size limit stops the walk should the chain run in a
    // circle.
    std::vector<s16> pile;
    for (s16 o = cave_grid[y][x].o_idx; o > 0 && pile.size() < max_o_idx; o = o_list[o].next_o_idx)
        pile.push_back(o);
    for (s16 o : pile) {
        // Off the pile while it is sent, so it cannot merge back into itself.
        excise_object_idx(o);
        // A copy travels while the original record waits. On success the original is deleted; on
        // failure it is linked back in at the top of the pile, so the object is neither lost nor
        // doubled.
        object_type copy;
        object_copy(&copy, &o_list[o]);
        bool seen;
        if (send_away(&copy, y, x, &seen)) {
            delete_object_idx(o);
        } else {
            o_list[o].next_o_idx = cave_grid[y][x].o_idx;
            cave_grid[y][x].o_idx = o;
        }
        id |= seen;
    }
    return id;
}

bool trap_pickpocket(int y, int x) {
    int dex_safe = adj_dex_safe[player->stat_ind[A_DEX]];
    // A paralysed player gets no chance to resist. Otherwise dexterity and level add up against
    // 160: a dex_safe of 10 at level 30 resists 40 times in 160, a quarter of the time.
    if (!player->paralyzed && rand_div_int(160) < dex_safe + player->lev) {
        msg_print("Your backpack seems to vibrate strangely!");
        return false;
    }
    bool id = false;
    // The bound is drawn again on each pass, so the thief stops sooner than a single draw would
    // suggest: the first pass happens nine times in ten, the second follows it eight in ten, and
    // there are nine at most. A pass that hits an empty slot or an artifact is spent.
    for (int n = 0; n < rand_div_int(10); n++) {
        int i = rand_div_int(INVEN_PACK);
        object_type* o_ptr = pack_slot(i);
        if (!o_ptr->k_idx || pack_artifact(o_ptr)) continue;
        steal_one(i, y, x, &id);
    }
    return id;
}

bool trap_gold_theft() {
    // A tenth of the purse plus 1 to 25, at least 2. Above 5000 the sum is worked out anew as a
    // twentieth plus 1 to 3000: 100000 gold loses 5001 to 8000 instead of over 10000.
    s32 gold = player->au / 10 + rand_div_int(25) + 1;
    if (gold < 2) gold = 2;
    if (gold > 5000) gold = player->au / 20 + rand_div_int(3000) + 1;
    // The cap comes last because the minimum of 2 can exceed the purse. With 1 coin that coin is
    // lost and the purse is empty; with 0 the theft becomes 0 and ends below in the touching
    // message.
    if (gold > player->au) gold = player->au;
    player->au -= gold;
    player->redraw |= PR_GOLD;
    if (gold <= 0) {
        msg_print("You feel something touching you.");
        return false;
    }
    if (player->au > 0) {
        msg_print("Your purse feels lighter.");
        msg_printf("%ld coins were stolen!", gold);
    } else {
        msg_print("Your purse feels empty.");
        msg_print("All of your coins were stolen!");
    }
    return true;
}

// Works against recall in two stages: scrolls are burnt and rods have their timeout set to 0. Only
// if neither was found is a recall already under way cancelled.
bool trap_recall_disruption() {
    bool id = false;
    for (int i = 0; i <= INVEN_PACK; i++) {
        object_type* o_ptr = pack_slot(i);
        if (o_ptr->tval == TV_SCROLL && o_ptr->sval == SV_SCROLL_WORD_OF_RECALL) {
            pack_remove_stack(i);
            combine_pack();
            reorder_pack();
            // id tells whether something was already hit, so a later stack of scrolls gets the
            // shorter message.
            msg_print(id ? "The fire hasn't finished."
                         : "A small fire works its way through your backpack. Some scrolls are burnt.");
            id = true;
        } else if (o_ptr->tval == TV_ROD_MAIN && o_ptr->pval == SV_ROD_RECALL) {
            o_ptr->timeout = 0;
            if (!id) msg_print("You feel the air stabilize around you.");
            id = true;
        }
    }
    if (!id && player->word_recall) {
        msg_print("You feel like staying around.");
        player->word_recall = 0;
        id = true;
    }
    return id;
}

// Exchanges worn items with pack items that fit the same slot. Permanently cursed equipment is not
// taken off.
bool trap_equipment_swap() {
    bool id = false;
    for (int e = INVEN_WIELD; e <= INVEN_TOOL; e++) {
        object_type* worn = pack_slot(e);
        if (!worn->k_idx) continue;
        u32 f1, f2, f3, f4, f5, esp;
        object_flags(worn, &f1, &f2, &f3, &f4, &f5, &esp);
        if (f3 & TR3_PERMA_CURSE) continue;
        // The slot is worked out once for the item worn at the start. What replaces it has passed
        // the same slot test, so the value holds for the rest of the pack scan.
        int s = wield_slot(worn);
        for (int i = 0; i <= INVEN_PACK; i++) {
            object_type* o_ptr = pack_slot(i);
            // The swap moves whole records, so stacks of more than one are passed over; otherwise
            // the entire stack would end up worn.
            if (!o_ptr->k_idx || o_ptr->number > 1 || wield_slot(o_ptr) != s) continue;
            // id counts as 0 or 1 here, so a fitting item is swapped 80 times in 100 until the
            // first swap and 40 in 100 after it, for the later equipment slots as well.
            if (rand_div_int(100) >= 80 - 40 * id) continue;
            std::swap(*worn, *o_ptr);
            id = true;
        }
    }
    if (id) {
        player->update |= PU_BONUS | PU_TORCH | PU_MANA;
        msg_print("You somehow feel an other person.");
    } else {
        msg_print("You feel a lack of useful items.");
    }
    return id;
}

bool trap_charge_drain() {
    bool id = false;
    // Ten random slots are tried, and misses use up tries. After a drain there are seven chances
    // in ten to stop, so a second device is hit now and then.
    for (int n = 0; n < 10; n++) {
        object_type* o_ptr = pack_slot(rand_div_int(INVEN_PACK));
        if ((o_ptr->tval != TV_STAFF && o_ptr->tval != TV_WAND) || !o_ptr->pval || pack_artifact(o_ptr))
            continue;
        // Divides the charges by 2 to 5, rounding down: 7 charges leave 3, 2, 1 or 1. A device
        // with a single charge is emptied, and empty ones are passed over above.
        o_ptr->pval /= 2 + rand_div_int(4);
        id = true;
        if (1 + rand_div_int(10) > 3) break;
    }
    if (id) {
        player->window |= PW_INVEN;
        pack_changed();
        msg_print("Your backpack seems to be turned upside down.");
    } else {
        msg_print("You hear a wail of great disappointment.");
    }
    return id;
}

bool trap_pack_scatter(int y, int x) {
    bool moved = false;
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type* o_ptr = pack_slot(i);
        // Each stack has seven chances in ten of being thrown.
        if (!o_ptr->k_idx || rand_div_int(10) < 3) continue;
        for (int t = 0; t < 10; t++) {
            // The offset runs from -14 to 15 in both directions around the trap. Ten such grids
            // are tried, and a stack that finds no floor among them stays in the pack.
            int ny = y + 15 - rand_div_int(30), nx = x + 15 - rand_div_int(30);
            if (!in_bounds_inner(ny, nx) || !floor_grid(ny, nx)) continue;
            object_type copy;
            // The copy goes to the floor and also supplies the name in the message, since by then
            // the slot has been emptied.
            object_copy(&copy, o_ptr);
            // Only a stack the grid took leaves the pack.
            if (!floor_carry(ny, nx, &copy)) break;
            pack_remove_stack(i);
            if (!moved) msg_print("You feel light-footed.");
            moved = true;
            if (trap_grid_in_view(ny, nx)) {
                remember_grid(ny, nx);
                redraw_grid(ny, nx);
                char name[OBJECT_NAME_SIZE];
                object_desc_buf(name, &copy, 1, 3);
                msg_printf("Suddenly %s appear%s!", name, copy.number == 1 ? "s" : "");
            }
            // Leaves the search for a grid once the stack is placed; going on would put down a
            // second one.
            break;
        }
    }
    return moved;
}

bool trap_device_blanking() {
    bool id = false;
    // Looked up once for the whole pack. A lookup of 0 means the kind does not exist, and an item
    // that is neither wand nor staff gets 0 too, so one test further down covers both.
    s16 wand = lookup_kind(TV_WAND, SV_WAND_NOTHING), staff = lookup_kind(TV_STAFF, SV_STAFF_NOTHING);
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type* o_ptr = pack_slot(i);
        s16 blank = o_ptr->tval == TV_WAND ? wand : o_ptr->tval == TV_STAFF ? staff : 0;
        // A module without the empty kind has nothing to turn the device into.
        if (!blank || rand_div_int(5) != 1) continue;
        // Must be read before object_prep rebuilds the record. Only the loss of a device the
        // player knew identifies the trap.
        if (object_is_known(o_ptr)) id = true;
        object_prep(o_ptr, blank);
        // Has to be set before apply_magic, which is called right after it for the new blank
        // device. Clearing IDENT_KNOWN afterwards leaves the player unaware of what the device has
        // become.
        forced_magic_power = -99;
        apply_magic(o_ptr, dun_level, false, false, false);
        o_ptr->ident &= ~IDENT_KNOWN;
        pack_changed();
    }
    msg_print(id ? "You have lost trust in your backpack!" : "You hear an echoing cry of rage.");
    return id;
}

bool trap_speed_drain() {
    // The chance shrinks with each hit. The roll of 1 to 100 must be below it, so the first item
    // is hit 74 times in 100, the next 36 (75 / 2 = 37) and the one after 17.
    int chance = 75;
    bool id = false;
    for (int i = 0; i < INVEN_TOTAL; i++) {
        object_type* o_ptr = pack_slot(i);
        // Goes through pack and equipment alike, leaving out slot INVEN_PACK itself, empty slots
        // and artifacts.
        if (i == INVEN_PACK || !o_ptr->k_idx || object_is_artifact(o_ptr)) continue;
        u32 f1, f2, f3, f4, f5, esp;
        object_flags(o_ptr, &f1, &f2, &f3, &f4, &f5, &esp);
        if (!(f1 & TR1_SPEED) || 1 + rand_div_int(100) >= chance) continue;
        // Halving rounds towards zero: 5 becomes 2, while 1 becomes 0 and is then turned into -1.
        // A bonus of -1 also halves to 0 and so stays at -1; this trap does not leave an item at
        // exactly 0.
        o_ptr->pval /= 2;
        if (o_ptr->pval == 0) o_ptr->pval = -1;
        chance /= 2;
        id = true;
        inven_item_optimize(i);
    }
    if (!id) {
        msg_print("You feel some things in your pack vibrating.");
        return false;
    }
    combine_pack();
    reorder_pack();
    msg_print("You suddenly feel you have time for self-reflection.");
    player->update |= PU_BONUS | PU_MANA;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    return true;
}

// Shared by indexes 140 to 142, which differ in how far last_slot reaches, in the threshold and in
// the first message. That message is held back until something has really fallen; if nothing did,
// the strange sound takes its place and the trap is not identified.
bool trap_item_dropping(int y, int x, int last_slot, int threshold, const char* first) {
    bool id = false;
    for (int i = 0; i <= last_slot; i++) {
        object_type* o_ptr = pack_slot(i);
        if (!o_ptr->k_idx || o_ptr->name1 == unmovable_artifact || 1 + rand_div_int(100) < threshold)
            continue;
        // The drop works on a copy, so a stack the floor refuses is still whole in its slot.
        object_type copy;
        object_copy(&copy, o_ptr);
        // Only a stack that reached the floor leaves the pack.
        if (!drop_near_placed(&copy, 0, y, x)) continue;
        pack_remove_stack(i);
        if (!id) msg_print(first);
        id = true;
    }
    if (!id) msg_print("You hear a sudden, strange sound.");
    return id;
}
