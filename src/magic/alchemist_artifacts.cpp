// Turning an ego object into a growing artifact: the price in hit points and magic essences.
#include "magic/alchemist_artifacts.h"

#include <algorithm>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

constexpr int SV_MAGIC_ESSENCE = 12;
constexpr int ARTIFACT_HP_PRICE = 10;

int magic_essences_carried() {
    int n = 0;
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_BATERIE && o.sval == SV_MAGIC_ESSENCE) n += o.number;
    }
    return n;
}

// Only one piece of a stack becomes the artifact; the rest is lost.
void keep_one_piece(object_type* o) {
    if (o->number <= 1) return;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 0, 0);
    msg_print("Not enough energy to enchant more than one object!");
    msg_printf("%d of your %s %s destroyed!", o->number - 1, name, o->number < 3 ? "was" : "were");
    o->number = 1;
}

void become_growing_artifact(object_type* o) {
    u32 f[6];
    object_flags(o, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    o->art_flags1 |= f[0], o->art_flags2 |= f[1], o->art_flags3 |= f[2];
    o->art_flags4 |= f[3] | TR4_ART_EXP, o->art_flags5 |= f[4], o->art_esp |= f[5];
    o->name2 = o->name2b = 0;
    o->art_name = u16(quark_add("Becoming"));
}

} // namespace

// The pack sorts essences after every object that can bear an ego, so taking them never moves the
// object being converted.
bool alchemist_use_magic_essences(int n) {
    if (magic_essences_carried() < n) return false;
    for (int i = INVEN_PACK; i >= 0 && n > 0; i--) {
        object_type& o = player->inventory_real[i];
        if (!o.k_idx || o.tval != TV_BATERIE || o.sval != SV_MAGIC_ESSENCE) continue;
        int take = std::min<int>(n, o.number);
        n -= take;
        inven_item_increase(i, -take);
        inven_item_describe(i);
        inven_item_optimize(i);
    }
    return true;
}

void alchemist_make_artifact(object_type* o_ptr) {
    if (o_ptr->art_flags4 & TR4_ART_EXP) {
        alchemist_artifact_powers(o_ptr);
        return;
    }
    bool aid = alchemy_artifact_worn();
    if (!aid) {
        msg_print("Creating an artifact will result into a permanent loss of 10 hp.");
        if (!get_check("Are you sure you want to do that?")) return;
    }
    int s = get_skill(SKILL_ALCHEMY);
    if (!alchemist_use_magic_essences(s)) {
        msg_printf("You need %d magic essences.", s);
        return;
    }
    keep_one_piece(o_ptr);
    // The alchemy aid waives the price in hit points.
    if (!aid) player->hp_mod = s16(player->hp_mod - ARTIFACT_HP_PRICE);
    become_growing_artifact(o_ptr);
    player->update |= PU_HP;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}
