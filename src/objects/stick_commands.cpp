// Using a staff and aiming a wand: the failure roll, the charge, the script's spell and the unstacking.
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/script_functions.h"
#include "objects/commands.h"
#include "objects/device_rolls.h"
#include "objects/devices.h"
#include "objects/floor.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int SOUND_FAIL = 55;
constexpr int SOUND_ZAP = 12;

// What differs between a staff and a wand.
struct stick_kind {
    int tval;
    const char *extra_prompt, *prompt, *none, *pick_up, *failed, *empty;
    bool staff;
};

const stick_kind staff_kind = {
    .tval = TV_STAFF,
    .extra_prompt = "Staff full name? ",
    .prompt = "Use which staff? ",
    .none = "You have no staff to use.",
    .pick_up = "You must first pick up the staffs.",
    .failed = "You failed to use the staff properly.",
    .empty = "The staff has no charges left.",
    .staff = true,
};

const stick_kind wand_kind = {
    .tval = TV_WAND,
    .extra_prompt = "Wand full name? ",
    .prompt = "Aim which wand? ",
    .none = "You have no wand to aim.",
    .pick_up = "You must first pick up the wands.",
    .failed = "You failed to use the wand properly.",
    .empty = "The wand has no charges left.",
    .staff = false,
};

void refuse(const char* text) {
    if (flush_failure) flush();
    msg_print(text);
}

// The spent staff leaves its stack: the copy keeps the lowered charges, the stack gets its charge back.
// A full pack drops the copy at the player's feet. *item becomes where the copy went; false when it
// merged into a floor stack and has no index of its own.
bool unstack_staff(object_type* o_ptr, int* item) {
    object_type copy = *o_ptr;
    copy.number = 1;
    o_ptr->pval++;
    o_ptr->number--;
    s16 slot = inven_carry(&copy, false);
    msg_print("You unstack your staff.");
    if (slot >= 0) {
        *item = slot;
        return true;
    }
    s16 o_idx = drop_near(&copy, 0, player->py, player->px);
    *item = -o_idx;
    return o_idx != 0;
}

void report_charges(int item) {
    if (item >= 0)
        inven_item_charges_msg(item);
    else
        floor_item_charges_msg(-item);
}

// Steps 4 to 12 of using a device once chosen; the turn is spent from here on.
void use_stick(const stick_kind& kind, int item, object_type* o_ptr) {
    player_type& p = *player;
    set_stick_level(o_ptr);
    energy_use = 100;
    bool easy = object_flag_word(o_ptr, 3) & TR4_EASY_USE;
    int chance = stick_failure_chance(lua_spell_chance(o_ptr->pval2), easy, kind.staff);
    if (stick_use_fails(chance)) {
        refuse(kind.failed);
        play_sound(SOUND_FAIL);
        return reset_stick_level();
    }
    if (o_ptr->pval <= 0) {
        refuse(kind.empty);
        o_ptr->ident |= IDENT_EMPTY;
        return reset_stick_level();
    }
    play_sound(SOUND_ZAP);
    bool noticed = false, used = false;
    lua_activate_stick(o_ptr->pval2, &noticed, &used);
    p.notice |= PN_COMBINE | PN_REORDER;
    object_tried(o_ptr);
    if (kind.staff) p.window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    if (!used) return reset_stick_level();
    if (noticed) object_aware(o_ptr);
    o_ptr->pval--;
    if (!kind.staff) p.window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    bool named = true;
    if (kind.staff && item >= 0 && o_ptr->number > 1) named = unstack_staff(o_ptr, &item);
    if (named) report_charges(item);
    reset_stick_level();
}

void do_cmd_use_stick(const stick_kind& kind) {
    if (player->antimagic) {
        msg_print("Your anti-magic field disrupts any magic attempts.");
        return;
    }
    item_tester_tval = static_cast<byte>(kind.tval);
    get_item_extra_prompt = kind.extra_prompt;
    get_item_extra_hook = find_item_by_full_name;
    int item;
    if (!get_item_aux(&item, kind.prompt, kind.none, USE_INVEN | USE_FLOOR | USE_EXTRA)) return;
    object_type* o_ptr = get_object(item);
    if (item < 0 && o_ptr->number > 1) {
        msg_print(kind.pick_up);
        return;
    }
    use_stick(kind, item, o_ptr);
}

} // namespace

void set_stick_level(const object_type* o_ptr) {
    u32 levels = static_cast<u32>(o_ptr->pval3);
    lua_set_stick_levels(static_cast<s32>(levels & 0xFFFF), static_cast<s32>(levels >> 16));
}

void reset_stick_level() {
    lua_set_stick_levels(-1, -1);
}

void do_cmd_use_staff() {
    do_cmd_use_stick(staff_kind);
}

void do_cmd_aim_wand() {
    do_cmd_use_stick(wand_kind);
}
