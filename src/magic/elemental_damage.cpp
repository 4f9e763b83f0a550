// The four elements against the player: resistances, stat drain, armour and pack damage.
#include "magic/elemental_damage.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/object_harm.h"
#include "magic/player_damage.h"
#include "magic/player_side_effects.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Turns an elemental hit into lost hit points, stat drain, armour wear and destroyed pack items.
// Each of the four damage functions fills an element_rule with the player's present defences and
// hands it to element_dam, which scales the damage, applies it through take_hit and then lets
// inven_damage try the pack with that element's tester. Loss messages join a prefix to "our", so 2
// lost out of 5 reads "Some of your".
const char* destroyed_prefix(int k, int number) {
    if (number == 1) return "Y";
    if (k == number) return "All of y";
    if (k == 1) return "One of y";
    return "Some of y";
}

// One element's row: the immunity and the two resistances (in the order they apply) as the player has them.
struct element_rule {
    bool immune;
    bool resist_a, resist_b;
    int drained_stat;
    inven_tester tester;
    bool acid, fire;
};

void element_dam(const element_rule& rule, int dam, const char* killer) {
    // The pack's chance comes from the damage before any scaling: a hit of 60 keeps its 3 percent
    // even if a resistance cuts it to 20.
    int inv = dam < 30 ? 1 : dam < 60 ? 2 : 3;
    if (rule.immune || dam <= 0) return;
    if (rule.fire && player->sensible_fire) dam = (dam + 2) * 2;
    // Adding 2 rounds the third up, so a hit of 1 still does 1. With both resistances 60 becomes
    // 20 and then 7.
    if (rule.resist_a) dam = (dam + 2) / 3;
    if (rule.resist_b) dam = (dam + 2) / 3;
    if (!rule.resist_a && !rule.resist_b && rand_div_int(32) == 0) do_dec_stat(rule.drained_stat, 2);
    // Armour is touched only for acid, as the test on the left stops the call otherwise. A piece
    // that ignores acid still halves the damage.
    if (rule.acid && damage_armour()) dam = (dam + 1) / 2;
    take_hit(dam, killer);
    // A character the hit has killed loses nothing more from the pack.
    if (player_dead) return;
    // One resistance lowers the damage but leaves the pack exposed; only both together protect it.
    if (!(rule.resist_a && rule.resist_b)) inven_damage(rule.tester, inv);
}

} // namespace

bool acid_can_destroy(const object_type* o) {
    return acid_hurts_object(o) && !(object_flag_word(o, 2) & TR3_IGNORE_ACID);
}
bool elec_can_destroy(const object_type* o) {
    return elec_hurts_object(o) && !(object_flag_word(o, 2) & TR3_IGNORE_ELEC);
}
bool fire_can_destroy(const object_type* o) {
    return fire_hurts_object(o) && !(object_flag_word(o, 2) & TR3_IGNORE_FIRE);
}
bool cold_can_destroy(const object_type* o) {
    return cold_hurts_object(o) && !(object_flag_word(o, 2) & TR3_IGNORE_COLD);
}

int inven_damage(inven_tester tester, int perc) {
    int total = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx || object_is_artifact(o) || !tester(o)) continue;
        int k = 0;
        // Each item of a stack gets its own roll, so a stack can lose some, all or none.
        for (int j = 0; j < o->number; j++)
            if (rand_div_int(100) < perc) k++;
        if (!k) continue;
        char name[160];
        object_desc_buf(name, o, 0, 3);
        msg_printf("%sour %s (%c) %s destroyed!", destroyed_prefix(k, o->number), name, index_to_label(i),
                   k > 1 ? "were" : "was");
        if (o->tval == TV_POTION)
            for (int j = 0; j < k; j++) potion_smash_effect(0, player->py, player->px, o->sval);
        // A wand stack shares its charges, and the destroyed wands take their part along: 5 wands
        // with 20 charges that lose 2 keep 12. This needs the old number, so it comes before the
        // stack shrinks.
        if (o->tval == TV_WAND && k < o->number) o->pval -= o->pval * k / o->number;
        inven_item_increase(i, -k);
        inven_item_optimize(i);
        total += k;
    }
    return total;
}

bool damage_armour() {
    static const int slots[6] = {INVEN_BODY, INVEN_ARM, INVEN_OUTER, INVEN_HANDS, INVEN_HEAD, INVEN_FEET};
    int slot = slots[rand_div_int(6)];
    object_type* o = &player->inventory_real[slot];
    // An empty slot, or a piece whose total armour is already 0 or less, gives no protection, and
    // the acid is not halved.
    if (!o->k_idx || o->ac + o->to_a <= 0) return false;
    char name[160];
    object_desc_buf(name, o, 0, 0);
    if (object_flag_word(o, 2) & TR3_IGNORE_ACID) {
        msg_printf("Your %s is unaffected!", name);
        return true;
    }
    msg_printf("Your %s is damaged!", name);
    o->to_a--;
    player->update |= PU_BONUS;
    player->window |= PW_EQUIP | PW_PLAYER;
    return true;
}

void acid_dam(int dam, const char* killer) {
    element_dam({player->immune_acid != 0, player->resist_acid != 0, player->oppose_acid != 0, A_CHR,
                 acid_can_destroy, true, false},
                dam, killer);
}

void elec_dam(int dam, const char* killer) {
    // The two resistances are passed in the opposite order to the other elements; both divide by
    // the same rule, so the damage comes out the same.
    element_dam({player->immune_elec != 0, player->oppose_elec != 0, player->resist_elec != 0, A_DEX,
                 elec_can_destroy, false, false},
                dam, killer);
}

void fire_dam(int dam, const char* killer) {
    element_dam({player->immune_fire != 0, player->resist_fire != 0, player->oppose_fire != 0, A_STR,
                 fire_can_destroy, false, true},
                dam, killer);
}

void cold_dam(int dam, const char* killer) {
    element_dam({player->immune_cold != 0, player->resist_cold != 0, player->oppose_cold != 0, A_STR,
                 cold_can_destroy, false, false},
                dam, killer);
}
