// The item commands that handle items without using them up.
#include "objects/item_commands.h"

#include <algorithm>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "objects/automatizer.h"
#include "objects/equipment_slots.h"
#include "objects/floor.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/item_sets.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/object_value.h"
#include "objects/pack.h"
#include "player/derived_pools.h"
#include "player/pending_work.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Carries out the commands that list, wear, remove, drop, destroy, examine, inscribe and refuel
// items. Apart from the two listing commands, each works on an item number: zero and up is a slot
// of inventory_real, below zero is a floor object's index negated. A typical command sets
// item_tester_hook if it needs one, asks through get_item_aux, lets hooks and curses refuse, sets
// energy_use, changes the object and flags the player's pending work. Pointers from get_object
// must be used up before use_up runs, since the pack may shift beneath them.
constexpr int LIGHT_FUEL_LAMP_MAX = 15000;
constexpr int LIGHT_FUEL_TORCH_MAX = 5000;
constexpr int SOUND_DESTROY = 60;
constexpr int SV_LITE_TORCH = 0, SV_LITE_LANTERN = 1, SV_LITE_TORCH_EVER = 2, SV_LITE_DWARVEN = 3,
              SV_LITE_FEANORIAN = 4;

// Name without article or details, for sentences that supply their own "your" or "the". The cast
// is needed because object_desc_buf takes a non-const pointer.
void bare_name(char* buf, const object_type* o) {
    object_desc_buf(buf, const_cast<object_type*>(o), 0, 0);
}
void full_name(char* buf, const object_type* o) {
    object_desc_buf(buf, const_cast<object_type*>(o), 1, 3);
}

} // namespace

// Describing comes between the two other steps because optimizing may clear away an emptied stack,
// and the report still needs its record. Floor numbers are negated back here, so item -7 with
// amount 2 lowers floor object 7 by 2.
void use_up(int item, int amount, bool describe) {
    if (item >= 0) {
        inven_item_increase(item, -amount);
        if (describe) inven_item_describe(item);
        inven_item_optimize(item);
    } else {
        floor_item_increase(-item, -amount);
        if (describe) floor_item_describe(-item);
        floor_item_optimize(-item);
    }
}

namespace {

// A stack asks how many (stopping on 0); a single item is one.
int amount_of(const object_type* o) {
    if (o->number <= 1) return 1;
    return get_quantity(nullptr, o->number);
}

// Shows a list over the saved screen and reads one key, which becomes the next command.
void show_list_command(bool equipment) {
    command_list_mode = equipment ? USE_EQUIP : 0;
    screen_overlaid = 1;
    screen_save();
    // Lets the list show every object whatever tester is set; it is cleared right after drawing so
    // that the next prompt filters again.
    item_tester_all = 1;
    if (equipment)
        show_equip(false);
    else
        show_inven(false);
    item_tester_all = 0;
    s32 total = calc_total_weight();
    // Capacity is half the weight limit, held to at least 1 because it divides below.
    s32 half = std::max(weight_limit() / 2, 1);
    char line[160];
    // Weights are in tenths of a pound: 1234 prints as 123.4. With a total of 600 and a limit of
    // 2000, half is 1000 and the line says 60%. The product is taken in 64 bits so that a large
    // total times 100 cannot overflow.
    format_into(line, sizeof line, "%s: carrying %ld.%ld pounds (%ld%% of capacity). Command: ",
                equipment ? "Equipment" : "Inventory", static_cast<long>(total / 10),
                static_cast<long>(total % 10), static_cast<long>(s64(total) * 100 / half));
    prt(line, 0, 0);
    command_new = static_cast<s16>(inkey());
    screen_load();
    screen_overlaid = 0;
    // For a key other than escape, command_list_shown stays set, so an item prompt started by that
    // command opens with its list drawn, on the equipment if command_list_mode says so and
    // something there qualifies.
    if (command_new == KEY_ESCAPE)
        command_new = 0;
    else
        command_list_shown = 1;
}

// fmt must hold a single %s, which receives the bare name.
bool ask_bare(const char* fmt, const object_type* o) {
    char name[OBJECT_NAME_SIZE];
    bare_name(name, o);
    char question[160];
    format_into(question, sizeof question, fmt, name);
    return get_check(question);
}

void say_bare(const char* fmt, const object_type* o) {
    char name[OBJECT_NAME_SIZE];
    bare_name(name, o);
    msg_printf(fmt, name);
}

// Wielding: the shield and two-handed weapon rules. True when wielding may go on.
bool two_hand_rules(const object_type* o, int slot) {
    u32 f4 = object_flag_word(o, 3);
    // A weapon slot and its shield slot lie 15 apart: slot 24 pairs with 39, and 36 with 51, the
    // last one. Higher slots have no partner, and the null pointer skips the shield checks.
    const object_type* shield =
        slot + 15 < INVEN_TOTAL && slot <= 36 ? &player->inventory_real[slot + 15] : nullptr;
    if (shield && shield->k_idx && (f4 & TR4_MUST2H)) {
        say_bare("You cannot wield your %s with a shield.", o);
        return false;
    }
    // The same pairing seen from the shield: arm slot 40 looks back at weapon slot 25. A weapon
    // that must be held in two hands refuses outright, one that merely could be asks first.
    if (slot >= 39 && player->body_slots[slot - INVEN_WIELD] == INVEN_ARM) {
        const object_type* weapon = &player->inventory_real[slot - 15];
        if (weapon->k_idx) {
            u32 wf4 = object_flag_word(weapon, 3);
            if (wf4 & TR4_MUST2H) {
                say_bare("You cannot wield your %s with a two-handed weapon.", o);
                return false;
            }
            if ((wf4 & TR4_COULD2H) && !get_check("Are you sure you want to restrict your fighting? "))
                return false;
        }
    }
    if (shield && shield->k_idx && (f4 & TR4_COULD2H) &&
        !get_check("Are you sure you want to use this weapon with a shield?"))
        return false;
    return true;
}

const char* wield_words(int slot, const object_type* o) {
    switch (slot) {
    case INVEN_WIELD:
        return "You are wielding";
    case INVEN_BOW:
        // This slot takes instruments as well as launchers, so the object's tval picks the words.
        return o->tval == TV_INSTRUMENT ? "You are holding" : "You are shooting with";
    case INVEN_LITE:
        return "Your light source is";
    case INVEN_AMMO:
        return "In your quiver you have";
    case INVEN_TOOL:
        return "You are using";
    default:
        return "You are wearing";
    }
}

// Lanterns are accepted beside flasks because refill_lamp can pour one lantern into another.
bool fuel_tester_flask(const object_type* o) {
    return o->tval == TV_FLASK || (o->tval == TV_LITE && o->sval == SV_LITE_LANTERN);
}
bool fuel_tester_torch(const object_type* o) {
    return o->tval == TV_LITE && o->sval == SV_LITE_TORCH;
}

void refill_lamp(object_type* light) {
    item_tester_hook = fuel_tester_flask;
    int item;
    if (!get_item_aux(&item, "Refill with which flask? ", "You have no flasks of oil.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* flask = get_object(item);
    energy_use = 50;
    // A flask keeps its fuel in pval, a lantern in timeout. It must be read before use_up takes
    // the item away. A lamp at 7000 with a flask of 7500 gives 14500, below the full mark.
    s32 fuel = s32(light->timeout) + (flask->tval == TV_FLASK ? flask->pval : flask->timeout);
    msg_print("You fuel your lamp.");
    if (fuel > LIGHT_FUEL_LAMP_MAX - 1) {
        fuel = LIGHT_FUEL_LAMP_MAX;
        msg_print("Your lamp is full.");
    }
    // The clamp keeps the sum within 0 to 15000 before it is narrowed to 16 bits.
    light->timeout = static_cast<s16>(std::clamp<s32>(fuel, 0, LIGHT_FUEL_LAMP_MAX));
    use_up(item, 1, true);
    player->update |= PU_TORCH;
}

void refuel_torch(object_type* light) {
    item_tester_hook = fuel_tester_torch;
    int item;
    if (!get_item_aux(&item, "Refuel with which torch? ", "You have no extra torches.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* torch = get_object(item);
    energy_use = 50;
    // Joining torches adds 5 turns of fuel: 2000 and 1500 make 3505. A sum of 5000 or more is cut
    // to 5000 and reported as full.
    s32 fuel = s32(light->timeout) + torch->timeout + 5;
    msg_print("You combine the torches.");
    if (fuel < LIGHT_FUEL_TORCH_MAX) {
        msg_print("Your torch glows more brightly.");
    } else {
        fuel = LIGHT_FUEL_TORCH_MAX;
        msg_print("Your torch is fully fueled.");
    }
    light->timeout = static_cast<s16>(fuel);
    use_up(item, 1, true);
    player->update |= PU_TORCH;
}

} // namespace

// Serves as the tester hook of do_cmd_wield, so it must only look and not change anything.
bool item_tester_wearable(const object_type* o_ptr) {
    if (object_flag_word(o_ptr, 3) & TR4_ULTIMATE) {
        for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
            const object_type* w = &player->inventory_real[i];
            if (w->k_idx && (object_flag_word(w, 3) & TR4_ULTIMATE)) return false;
        }
    }
    int slot = wield_slot(const_cast<object_type*>(o_ptr));
    // A result below INVEN_WIELD means the object has no place on the body.
    if (slot < INVEN_WIELD) return false;
    // body_slots is indexed from the first equipment slot. A weapon position is open only while
    // the melee style is SKILL_MASTERY.
    if (player->body_slots[slot - INVEN_WIELD] == INVEN_WIELD && player->melee_style != SKILL_MASTERY)
        return false;
    return true;
}

void do_cmd_inven() {
    show_list_command(false);
}

void do_cmd_equip() {
    show_list_command(true);
}

// Every refusal comes before energy_use is set, so a wield that is turned down costs no turn.
void do_cmd_wield() {
    item_tester_hook = item_tester_wearable;
    int item;
    if (!get_item_aux(&item, "Wear/Wield which item? ", "You have nothing you can wear or wield.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    int slot = wield_slot(o);
    if (slot < INVEN_WIELD) return;
    object_type* worn = &player->inventory_real[slot];
    // A cursed object already in the slot blocks the swap, whatever the new object is.
    if (worn->k_idx && (worn->ident & IDENT_CURSED)) {
        char name[OBJECT_NAME_SIZE];
        bare_name(name, worn);
        msg_printf("The %s you are %s appears to be cursed.", name, describe_slot_use(slot));
        return;
    }
    // The question appears only if the player could know of the curse, through identification or
    // an earlier feeling; otherwise it would give the curse away.
    if ((o->ident & IDENT_CURSED) && confirm_wear && (object_is_known(o) || (o->ident & IDENT_SENSE)) &&
        !ask_bare("Really use the %s {cursed}? ", o))
        return;
    if (process_hooks(HOOK_WIELD, "(d)", item)) return;
    if (!two_hand_rules(o, slot)) return;
    energy_use = 100;
    // The copy is taken before the source changes: the pack may shift under it.
    object_type copy;
    object_copy(&copy, o);
    // Ammunition moves as a whole stack, anything else one at a time: from 3 rings, one is worn
    // and 2 stay behind.
    copy.number = slot == INVEN_AMMO ? o->number : 1;
    use_up(item, copy.number, false);
    worn = &player->inventory_real[slot];
    if (slot == INVEN_AMMO && worn->k_idx && object_similar(worn, &copy)) {
        // The stack joins the quiver's; the slot was filled already, so the count stays.
        object_absorb(worn, &copy);
    } else {
        // 255 is the largest count a byte can hold, so the whole worn stack is meant.
        if (worn->k_idx) inven_takeoff(slot, 255, false);
        object_copy(worn, &copy);
        // A copy of a floor object still carries its grid and list links, which mean nothing for a
        // worn object.
        worn->iy = worn->ix = 0, worn->next_o_idx = 0, worn->held_m_idx = 0;
        equip_item_count++;
    }
    char name[OBJECT_NAME_SIZE];
    full_name(name, worn);
    msg_printf("%s %s (%c).", wield_words(slot, worn), name, index_to_label(slot));
    // Wearing reveals the curse. Marking it as sensed makes the confirmation above apply if the
    // object is wielded again later.
    if (worn->ident & IDENT_CURSED) {
        msg_print("Oops! It feels deathly cold!");
        worn->ident |= IDENT_SENSE;
        worn->sense = SENSE_CURSED;
    }
    if (const artifact_type* a = object_artifact(worn)) {
        // A negative set number means the artifact belongs to no set.
        if (a->set >= 0) wear_set_piece(worn->name1, a->set, false);
    }
    // The bonuses, light, hit points, mana and spells are only flagged here, to be worked out anew
    // later.
    player->update |= PU_BONUS | PU_TORCH | PU_HP | PU_MANA | PU_SPELLS;
    player->redraw |= PR_MH;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}

void do_cmd_takeoff() {
    int item;
    if (!get_item_aux(&item, "Take off which item? ", "You are not wearing anything to take off.", USE_EQUIP))
        return;
    if (process_hooks(HOOK_TAKEOFF, "(d)", item)) return;
    object_type* o = get_object(item);
    // Wizard mode is the one way past a curse here.
    if ((o->ident & IDENT_CURSED) && !wizard) {
        msg_print("Hmmm, it seems to be cursed.");
        return;
    }
    energy_use = 50;
    inven_takeoff(item, 255, false);
    player->update |= PU_HP;
    player->redraw |= PR_MH;
}

void do_cmd_drop() {
    int item;
    if (!get_item_aux(&item, "Drop which item? ", "You have nothing to drop.", USE_EQUIP | USE_INVEN)) return;
    if (process_hooks(HOOK_DROP, "(d)", item)) return;
    object_type* o = get_object(item);
    // A curse holds any worn object in place, but a pack object only if it also carries
    // TR4_CURSE_NO_DROP.
    if (o->ident & IDENT_CURSED) {
        if (item >= INVEN_WIELD) {
            msg_print("Hmmm, it seems to be cursed.");
            return;
        }
        if (object_flag_word(o, 3) & TR4_CURSE_NO_DROP) {
            msg_print("Hmmm, you seem to be unable to drop it.");
            return;
        }
    }
    int amount = amount_of(o);
    // Answering zero cancels before any energy is spent.
    if (amount <= 0) return;
    energy_use = 50;
    inven_drop(item, amount, player->py, player->px, false);
}

// Asks for an item and an amount, then refuses or destroys. The prompt's $ key may set
// make_quick_rule along the way, which is read further down.
void do_cmd_destroy() {
    int item;
    if (!get_item_aux(&item, "Destroy which item? ", "You have nothing to destroy.",
                      USE_INVEN | USE_FLOOR | USE_QUICK_RULE))
        return;
    object_type* o = get_object(item);
    // A count given with the command answers the quantity and also skips the question.
    bool counted = command_count > 0;
    int amount = amount_of(o);
    if (amount <= 0) return;
    object_type shown_stack;
    // The name is built from a copy carrying the chosen amount, so destroying 3 of 10 speaks of 3
    // while the real stack is untouched.
    object_copy(&shown_stack, o);
    shown_stack.number = static_cast<byte>(amount);
    char name[OBJECT_NAME_SIZE];
    full_name(name, &shown_stack);
    // With auto_destroy on, objects valued at zero or less go without a question.
    if (!counted && !(auto_destroy && object_value(o) <= 0)) {
        char question[160];
        format_into(question, sizeof question, "Really destroy %s? ", name);
        if (!get_check(question)) return;
    }
    // Set ahead of the curse check, so failing on a cursed object still costs the turn; the
    // artifact branch takes the cost back.
    energy_use = 100;
    if ((o->ident & IDENT_CURSED) && (object_flag_word(o, 3) & TR4_CURSE_NO_DROP)) {
        msg_print("Hmmm, you seem to be unable to destroy it.");
        return;
    }
    if (object_is_artifact(o)) {
        energy_use = 0;
        msg_printf("You cannot destroy %s.", name);
        // The refusal shows the object to be out of the ordinary, so a matching feeling is
        // recorded on it.
        o->sense = (o->ident & IDENT_CURSED) ? SENSE_TERRIBLE : SENSE_SPECIAL;
        o->ident |= IDENT_SENSE;
        player->notice |= PN_COMBINE;
        player->window |= PW_INVEN | PW_EQUIP;
        return;
    }
    msg_printf("You destroy %s.", name);
    play_sound(SOUND_DESTROY);
    // The rule has to be made while o still describes the object, before use_up.
    if (make_quick_rule) automatizer_quick_rule(o, true);
    // A wand stack shares its charges in pval. Destroying 1 of 4 wands with 10 charges removes 1 *
    // 10 / 4 = 2 and leaves 8; the division rounds down in favour of the remainder. Destroying the
    // whole stack needs no split.
    if (o->tval == TV_WAND && amount < o->number) o->pval -= amount * o->pval / std::max<int>(o->number, 1);
    // The loss follows the kind's level and not the amount: level 20 costs 200 piety for one
    // object or several.
    if (object_flag_word(o, 2) & TR3_BLESSED) inc_piety(GOD_ERU, -10 * object_kind_of(o)->level);
    use_up(item, amount, true);
}

// Takes no energy, so looking at an item is free.
void do_cmd_examine() {
    int item;
    if (!get_item_aux(&item, "Examine which item? ", "You have nothing to examine.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    char name[OBJECT_NAME_SIZE];
    full_name(name, o);
    cmsg_printf(TERM_L_BLUE, "%s", name);
    object_out_desc(o, nullptr, false, true);
}

void do_cmd_uninscribe() {
    int item;
    if (!get_item_aux(&item, "Un-inscribe which item? ", "You have nothing to un-inscribe.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    if (!o->note) {
        msg_print("That item had no inscription to remove.");
        return;
    }
    msg_print("Inscription removed.");
    o->note = 0;
    // Objects that differed only by inscription may now fit together, so a combining pass is
    // requested.
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_inscribe() {
    int item;
    if (!get_item_aux(&item, "Inscribe which item? ", "You have nothing to inscribe.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    char name[OBJECT_NAME_SIZE];
    full_name(name, o);
    msg_printf("Inscribing %s.", name);
    msg_print_passing_key();
    // Room for the 80 characters get_string may return and the terminator. An existing inscription
    // is put in first for editing, and cancelling leaves the note as it was.
    char text[81] = "";
    if (o->note) format_into(text, sizeof text, "%s", quark_str(o->note));
    if (!get_string("Inscription: ", text, 80)) return;
    o->note = static_cast<u16>(quark_add(text));
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

void do_cmd_refill() {
    object_type* light = &player->inventory_real[INVEN_LITE];
    if (!light->k_idx || light->tval != TV_LITE) {
        msg_print("You are not wielding a light.");
        return;
    }
    // Having the light tval is not enough: the flag decides whether it burns fuel that can be
    // replaced.
    if (!(object_flag_word(light, 3) & TR4_FUEL_LITE)) {
        msg_print("Your light cannot be refilled.");
        return;
    }
    // Both torch kinds share the torch limit and the other three the lamp limit. An unlisted sval
    // ends the command with no message and no energy spent.
    switch (light->sval) {
    case SV_LITE_TORCH:
    case SV_LITE_TORCH_EVER:
        refuel_torch(light);
        break;
    case SV_LITE_LANTERN:
    case SV_LITE_DWARVEN:
    case SV_LITE_FEANORIAN:
        refill_lamp(light);
        break;
    default:
        break;
    }
}
