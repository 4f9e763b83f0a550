// A quest giver's reward: found as a reward, aware, known and marked as from a store, then carried.
#include "game/quest_rewards.h"

#include "gamedata/object_info.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/floor.h"
#include "objects/pack.h"
#include "player/player_type.h"

void quest_reward_prep(object_type* o, s16 k) {
    object_prep(o, k);
    // The marks go on after object_prep, which sets the object up from kind k.
    o->found = OBJ_FOUND_REWARD;
    object_aware(o);
    object_known(o);
    o->ident |= IDENT_STOREB;
}

void quest_reward_hand_over(object_type* o) {
    if (inven_carry_okay(o))
        inven_carry(o, false);
    else
        drop_near(o, -1, player->py, player->px);
}

void quest_kind_reward(int tval, int sval, int number) {
    const s16 k = lookup_kind(tval, sval);
    if (k <= 0) return;
    object_type reward;
    quest_reward_prep(&reward, k);
    // The count is stored in a byte, so number must lie between 0 and 255.
    reward.number = byte(number);
    inven_carry(&reward, false);
}

void quest_object_carry(object_type* o_ptr) {
    object_aware(o_ptr);
    object_known(o_ptr);
    o_ptr->ident |= IDENT_STOREB;
    inven_carry(o_ptr, false);
}

void quest_reward_carry(object_type* o_ptr) {
    // The origin is set first because quest_object_carry ends by putting the object into the pack.
    o_ptr->found = OBJ_FOUND_REWARD;
    quest_object_carry(o_ptr);
}

void quest_ego_reward(int tval, int sval, int ego) {
    const s16 k = lookup_kind(tval, sval);
    if (k <= 0) return;
    object_type reward;
    object_prep(&reward, k);
    // An ego that is out of range or has no name is passed over, and name2 stays as object_prep
    // left it.
    if (ego > 0 && ego < max_e_idx && e_info[ego].name) reward.name2 = s16(ego);
    // The magic is applied once name2 is set, so that it works on the chosen ego, and before
    // quest_reward_carry makes the finished object known.
    apply_magic(&reward, 1, true, false, false);
    quest_reward_carry(&reward);
}
