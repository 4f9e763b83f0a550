// The alchemist's recipes: finding them in al_info, and checking, taking and extracting their essences.
#include "magic/alchemist_recipes.h"

#include <algorithm>

#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// The most one made stack of essences holds.
constexpr int ESSENCE_STACK_MAX = 99;

bool recipe_matches(const alchemist_recipe& r, int tval, int sval, int ego) {
    if (ego) return r.tval == 1 && r.sval == ego;
    return r.tval == tval && r.sval == sval;
}

// The first pack slot whose own stack holds qty essences of that sval; stacks are never added up.
int essence_slot(int essence, int qty) {
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_BATERIE && o.sval == essence && o.number >= qty) return i;
    }
    return -1;
}

void take_essences(int slot, int qty, bool describe) {
    inven_item_increase(slot, -qty);
    if (describe) inven_item_describe(slot);
    inven_item_optimize(slot);
}

void describe_first_essence(int k_idx) {
    for (int i = 0; i <= INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx == k_idx) {
            inven_item_describe(i);
            return;
        }
}

// Puts count essences of the kind in the pack, in stacks of at most 99; what finds no room drops at
// the player's feet.
void give_essences(int k_idx, int count, bool describe) {
    while (count > 0) {
        object_type made;
        object_prep(&made, k_idx);
        made.number = byte(std::min(count, ESSENCE_STACK_MAX));
        count -= made.number;
        object_aware(&made);
        object_known(&made);
        if (inven_carry_okay(&made)) {
            inven_carry(&made, false);
            if (describe) describe_first_essence(k_idx);
        } else {
            drop_near(&made, 0, player->py, player->px);
        }
    }
}

void extract_row(const alchemist_recipe& r, int mode, bool describe) {
    s16 k_idx = lookup_kind(TV_BATERIE, r.essence);
    if (!k_idx) return;
    int count = r.qty * mode;
    if (rand_div_int(3) == 0 && rand_div_int(52) + 1 > get_skill(SKILL_ALCHEMY) && !alchemy_artifact_worn())
        count /= 2 + rand_div_int(2);
    give_essences(k_idx, count, describe);
}

} // namespace

bool alchemy_artifact_worn() {
    const object_type& light = player->inventory_real[INVEN_LITE];
    return light.k_idx && light.name1 == ART_ALCHEMY_AID;
}

bool alchemist_recipe_exists(int tval, int sval, int ego, bool artifact) {
    if (tval == 1 || artifact) return false;
    for (int i = 0; i < max_al_idx; i++) {
        const alchemist_recipe& r = al_info[i];
        if ((!ego || tval == TV_WAND || tval == TV_STAFF) && r.tval == tval && r.sval == sval) return true;
        if (ego && r.tval == 1 && r.sval == ego) return true;
    }
    return false;
}

// Consuming checks every essence first, so a recipe short of one essence takes none of the others.
bool alchemist_essences(int tval, int sval, int ego, int mode, bool describe) {
    if (mode == ALCHEMIST_CONSUME && !alchemist_essences(tval, sval, ego, ALCHEMIST_CHECK, false))
        return false;
    bool found = false;
    for (int i = 0; i < max_al_idx; i++) {
        const alchemist_recipe& r = al_info[i];
        if (!recipe_matches(r, tval, sval, ego)) continue;
        found = true;
        if (mode > 0) {
            extract_row(r, mode, describe);
            continue;
        }
        int slot = essence_slot(r.essence, r.qty);
        if (slot < 0) return false;
        if (mode == ALCHEMIST_CONSUME) take_essences(slot, r.qty, describe);
    }
    return found;
}
