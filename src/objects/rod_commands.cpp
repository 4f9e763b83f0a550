// Zapping a rod body and attaching a rod tip to an empty body.
#include <algorithm>

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/targeting.h"
#include "objects/commands.h"
#include "objects/device_rolls.h"
#include "objects/devices.h"
#include "objects/floor.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int SOUND_FAIL = 55;
constexpr int SOUND_ZAP = 12;

void refuse(const char* text) {
    if (flush_failure) flush();
    msg_print(text);
}

bool refused_by_antimagic() {
    if (!player->antimagic) return false;
    msg_print("Your anti-magic field disrupts any magic attempts.");
    return true;
}

// The mana one zap of the tip kind costs from this body.
s32 rod_cost(s32 tip_pval, const object_type* body) {
    return (object_flag_word(body, 3) & TR4_CHEAPNESS) ? tip_pval / 2 : tip_pval;
}

// A noticed effect teaches the body's kind, with the experience of the tip's level.
void rod_learn(object_type* body, const object_kind* tip) {
    const object_kind* k = object_kind_of(body);
    if (!k || k->aware) return;
    object_aware(body);
    int lev = std::max<int>(player->lev, 1);
    gain_exp((lev / 2 + tip->level) / lev);
}

// Steps 4 to 9 once the body and direction are known; the turn is spent from here on.
void zap_body(object_type* body, int dir) {
    player_type& p = *player;
    u32 f4 = object_flag_word(body, 3);
    energy_use = (f4 & TR4_FAST_CAST) ? 50 : 100;
    // A tip whose kind the module lacks has neither level nor cost: the zap does nothing.
    const object_kind* tip = kind_at(lookup_kind(TV_ROD, body->pval));
    if (!tip) return;
    if (device_skill_fails(device_use_skill(tip->level, f4 & TR4_EASY_USE))) {
        refuse("You failed to use the rod properly.");
        play_sound(SOUND_FAIL);
        return;
    }
    s32 cost = rod_cost(tip->pval, body);
    if (body->timeout < cost) return refuse("The rod does not have enough mana yet.");
    body->timeout = static_cast<s16>(body->timeout - cost);
    play_sound(SOUND_ZAP);
    bool cancelled = false;
    bool noticed = rod_tip_effect(body->pval, dir, body, &cancelled);
    p.notice |= PN_COMBINE | PN_REORDER;
    object_tried(body);
    if (noticed) rod_learn(body, tip);
    p.window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    if (cancelled) body->timeout = static_cast<s16>(body->timeout + cost);
}

} // namespace

bool item_tester_rod(const object_type* o_ptr) {
    return o_ptr->tval == TV_ROD || o_ptr->tval == TV_ROD_MAIN;
}

bool item_tester_empty_rod(const object_type* o_ptr) {
    return o_ptr->tval == TV_ROD_MAIN && o_ptr->pval == 0;
}

void attach_rod_tip(object_type* tip, int tip_item) {
    if (refused_by_antimagic()) return;
    int item;
    object_type* body =
        choose_item_object(item_tester_empty_rod, &item, "Attach the rod tip with which rod? ",
                           "You have no rod to attach to.", USE_INVEN);
    if (!body) return;
    // A tip the module has no kind for could never be zapped: it stays where it is.
    if (!lookup_kind(TV_ROD, tip->sval)) return;
    if (rod_cost(tip->pval, body) > body->pval2) {
        msg_print("This rod doesn't have enough mana for the rod tip.");
        return;
    }
    body->pval = tip->sval;
    use_up(tip_item, 1, false);
}

void do_cmd_zap_rod() {
    if (refused_by_antimagic()) return;
    get_item_extra_prompt = "Rod full name? ";
    get_item_extra_hook = find_item_by_full_name;
    int item;
    object_type* o_ptr = choose_item_object(item_tester_rod, &item, "Zap which rod? ",
                                            "You have no rod to zap.", USE_INVEN | USE_FLOOR | USE_EXTRA);
    if (!o_ptr) return;
    if (o_ptr->tval == TV_ROD) {
        if (item < 0)
            msg_print("You can't zap a rod tip that's on the floor.");
        else
            attach_rod_tip(o_ptr, item);
        return;
    }
    int dir = 0;
    if (rod_needs_direction(o_ptr) && !get_aim_dir(&dir)) return;
    zap_body(o_ptr, dir);
}
