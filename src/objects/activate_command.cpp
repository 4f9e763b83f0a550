// The activate command: the failure roll, recharging objects, eggs, rune items and the instrument.
#include <algorithm>

#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/monster_area_effects.h"
#include "magic/runecraft.h"
#include "objects/activations.h"
#include "objects/commands.h"
#include "objects/device_rolls.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Runs the activate command from choosing an item to its effect and recharge. The chosen object
// passes a skill roll, then a check of its running timeout, then is offered to the hooks, to the
// numbered activations, and last to the cases handled here: rune items, eggs and the loud
// instrument. A rune item carries two spells packed into its pval fields, each with its own
// recharge counter, timeout for the first and xtra2 for the second. The turn is spent before the
// roll, so every outcome after that point costs it.
constexpr int SOUND_FAIL = 55;
constexpr int SOUND_ZAP = 12;
constexpr int RUNE_ITEM_EGO = 4;
constexpr int LOUD_INSTRUMENT = 60;

// The level the failure roll is against: an artifact's own, else the kind's.
int activation_level(const object_type* o_ptr) {
    if (!object_is_artifact(o_ptr)) return object_kind_of(o_ptr)->level;
    if (o_ptr->tval == TV_RANDART) {
        const random_artifact_type* r = random_artifact_at(o_ptr->sval);
        // A random artifact without a record rolls against level 0.
        return r ? r->level : 0;
    }
    // A random artifact made in play has no record of its own: it rolls against entry 0.
    return (a_info && o_ptr->name1 < max_a_idx) ? a_info[o_ptr->name1].level : 0;
}

void lists_changed() {
    player->window |= PW_INVEN | PW_EQUIP;
}

// Whether the object may go on to be activated though its timeout is running; says why not.
bool ready_despite_timeout(object_type* o_ptr) {
    // A rune item's timeout holds back only its first spell, so it may go on while xtra2 is 0.
    // With both counters running it is refused like anything else.
    if (object_is_rune_item(o_ptr) && !o_ptr->xtra2) return true;
    if (o_ptr->tval == TV_EGG && !object_is_rune_item(o_ptr)) {
        msg_print("You resume the development of the egg.");
        // Undoes the -1 that stopping the egg stores. That -1 is nonzero, which is why activating
        // a stopped egg arrives here and not at the stopping branch.
        o_ptr->timeout = 0;
        lists_changed();
        return false;
    }
    msg_print("It whines, glows and fades...");
    return false;
}

void use_rune_item(object_type* o_ptr) {
    char key = 0;
    // Other keys ask again and only cancelling leaves, by which time the turn has been spent.
    while (key != '1' && key != '2')
        if (!prompt_for_key("Use Spell [1] or [2]?", &key)) return;
    if (key == '1' && o_ptr->timeout) return msg_print("The first spell is still charging ");
    if (key == '2' && o_ptr->xtra2) return msg_print("The second spell is still charging !");
    cast_rune_item_spell(o_ptr, key - '0');
    lists_changed();
}

// Step 9: the objects that activate without an activation number.
void activate_without_number(object_type* o_ptr) {
    // Tested before the egg, so an egg that is also a rune item casts its spells and its
    // development is left alone.
    if (object_is_rune_item(o_ptr)) return use_rune_item(o_ptr);
    if (o_ptr->tval == TV_EGG) {
        msg_print("You stop the development of the egg.");
        o_ptr->timeout = -1;
        return lists_changed();
    }
    if (o_ptr->tval == TV_INSTRUMENT) {
        // Other instruments end here without a message and without a timeout.
        if (o_ptr->sval != LOUD_INSTRUMENT) return;
        msg_print("Your instrument emits a loud sound!");
        aggravate_monsters(1);
        o_ptr->timeout = 100;
        return;
    }
    msg_print("Oops.  That object cannot be activated.");
}

void activate_object(object_type* o_ptr, int item) {
    // Set ahead of the skill roll so that a failed attempt also takes a full turn.
    energy_use = 100;
    bool easy = object_flag_word(o_ptr, 3) & TR4_EASY_USE;
    if (device_skill_fails(device_use_skill(activation_level(o_ptr), easy))) {
        if (flush_failure) flush();
        msg_print("You failed to activate it properly.");
        play_sound(SOUND_FAIL);
        return;
    }
    if (o_ptr->timeout && !ready_despite_timeout(o_ptr)) return;
    msg_print("You activate it...");
    play_sound(SOUND_ZAP);
    if (process_hooks(HOOK_ACTIVATE, "(d)", item)) return;
    // A false result means the activation was dealt with and only the lists need refreshing; true
    // passes the object on to the cases without a number.
    if (!activation_aux(o_ptr, true, item)) return lists_changed();
    activate_without_number(o_ptr);
}

} // namespace

bool object_is_rune_item(const object_type* o_ptr) {
    // An object can carry two egos, and either place counts.
    return o_ptr->name2 == RUNE_ITEM_EGO || o_ptr->name2b == RUNE_ITEM_EGO;
}

bool item_tester_activatable(const object_type* o_ptr) {
    const object_kind* k = object_kind_of(o_ptr);
    bool known = (o_ptr->ident & IDENT_KNOWN) || (k->easy_know && k->aware);
    // Flag words count from 0, so word 2 holds the TR3 flags, as word 3 holds TR4 and word 4 TR5.
    return known && (object_flag_word(o_ptr, 2) & TR3_ACTIVATE);
}

bool cast_rune_item_spell(object_type* o_ptr, int spell) {
    // The casts to unsigned keep a set top bit from smearing into the upper half when shifted
    // down.
    u32 pval = static_cast<u32>(o_ptr->pval), pval2 = static_cast<u32>(o_ptr->pval2);
    u32 pval3 = static_cast<u32>(o_ptr->pval3);
    // The low half belongs to spell 1 and the high half to spell 2: a pval of 0x00050003 gives
    // effects 3 and 5. The runes split the same way, but mana takes one byte each, so a pval2 of
    // 0x0A14 gives 20 and 10.
    u32 effect = spell == 1 ? pval & 0xFFFF : pval >> 16;
    u32 rune = spell == 1 ? pval3 & 0xFFFF : pval3 >> 16;
    s16 mana = static_cast<s16>(spell == 1 ? pval2 & 0xFF : (pval2 >> 8) & 0xFF);
    // A shape rune beyond the mask's bits names no shape: the spell then casts nothing.
    if (rune < 16) {
        // The rune number becomes a single bit of the shape mask: rune 3 gives 8.
        rune_spell_type record = {.name = "",
                                  .effect = static_cast<s16>(effect),
                                  .shapes = static_cast<s16>(1u << rune),
                                  .mana = mana};
        cast_runespell(&record, 0);
    }
    s16& counter = spell == 1 ? o_ptr->timeout : o_ptr->xtra2;
    // Five turns of recharge per point of mana, set even if no spell was cast. Mana is at most
    // 255, so the largest value, 1275, fits the counter.
    counter = static_cast<s16>(mana * 5);
    return true;
}

void do_cmd_activate() {
    command_list_shown = 1;
    command_list_mode = USE_EQUIP;
    int item;
    object_type* o_ptr = choose_item_object(item_tester_activatable, &item, "Activate which item? ",
                                            "You have nothing to activate.", USE_EQUIP | USE_INVEN);
    if (!o_ptr) return;
    // Slots below INVEN_WIELD are the pack, where an object needs the flag to work unworn.
    // Refusing here costs no turn.
    if (item < INVEN_WIELD && !(object_flag_word(o_ptr, 4) & TR5_ACTIVATE_NO_WIELD)) {
        msg_print("You must wear it to activate it.");
        return;
    }
    activate_object(o_ptr, item);
}
