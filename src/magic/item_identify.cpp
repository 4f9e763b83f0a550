// Identifying one chosen object, plainly or fully, or every object on the level.
#include "magic/item_identify.h"

#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/notes.h"
#include "magic/identify_pack.h"
#include "objects/equipment_slots.h"
#include "objects/inventory_lists.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "platform/irc.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Identifies one object picked at a prompt, or walks the whole object list of the level. The two
// prompted spells share a path: a tester filters the choice, the object is marked, the follow-up
// flags are raised, the new name is reported and the hook runs last. With no object chosen they
// stop before any of this. Carried items go by slot number and floor items by negative index.
bool item_tester_hook_unknown(const object_type* o) {
    if (o->ident & IDENT_KNOWN) return false;
    const object_kind* k = object_kind_of(o);
    // A kind that is easy to know counts as identified once the player is aware of it, even if
    // this object lacks the known mark.
    return !(k->easy_know && k->aware);
}

bool item_tester_hook_unknown_mental(const object_type* o) {
    // Only the mental mark is tested, so a plainly identified object can still be chosen for full
    // identification.
    return !(o->ident & IDENT_MENTAL);
}

// The found artifact goes to the notes and the chat channel.
void note_found_artifact(object_type* o) {
    if (!take_notes || !auto_notes || !object_is_artifact(o)) return;
    // The longer prefix, "has found The ", takes 14 characters, so the 20 extra leave room for a
    // name of full length.
    char name[OBJECT_NAME_SIZE], text[OBJECT_NAME_SIZE + 20];
    object_desc_buf(name, o, 0, 0);
    format_into(text, sizeof text, "Found The %s", name);
    add_note(text, 'A');
    format_into(text, sizeof text, "has found The %s", name);
    irc_emote(text);
}

// Where the identified object is, with its new name.
void report_identified(int item, object_type* o) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    if (item >= INVEN_WIELD)
        msg_printf("%^s: %s (%c).", describe_slot_use(item), name, index_to_label(item));
    else if (item < 0)
        msg_printf("On the ground: %s.", name);
    else
        msg_printf("In your pack: %s (%c).", name, index_to_label(item));
    note_found_artifact(o);
}

void identified_changes() {
    // Newly known bonuses may alter the player's totals, and objects that now look alike may stack
    // or sort differently.
    player->update |= PU_BONUS;
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}

object_type* choose_object_to_identify(bool (*tester)(const object_type*), int* item) {
    return choose_item_object(tester, item, "Identify which item? ", "You have nothing to identify.",
                              USE_EQUIP | USE_INVEN | USE_FLOOR);
}

} // namespace

bool ident_spell() {
    int item;
    object_type* o = choose_object_to_identify(item_tester_hook_unknown, &item);
    if (!o) return false;
    object_aware(o);
    object_known(o);
    identified_changes();
    report_identified(item, o);
    process_hooks(HOOK_IDENTIFY, "(d,s)", item, "normal");
    return true;
}

bool ident_all() {
    for (int i = 1; i < o_max; i++) {
        object_type* o = &o_list[i];
        // A free slot has no kind to become aware of.
        if (!o->k_idx) continue;
        object_aware(o);
        object_known(o);
        // Noted after the marks are set, so the name is built from the identified object.
        note_found_artifact(o);
        // Negated to match the item numbers of floor objects: list entry 7 is passed as -7.
        process_hooks(HOOK_IDENTIFY, "(d,s)", -i, "normal");
    }
    return true;
}

bool identify_fully() {
    int item;
    object_type* o = choose_object_to_identify(item_tester_hook_unknown_mental, &item);
    if (!o) return false;
    identify_object_fully(o);
    identified_changes();
    process_pending_flags();
    report_identified(item, o);
    object_out_desc(o, nullptr, false, true);
    process_hooks(HOOK_IDENTIFY, "(d,s)", item, "full");
    return true;
}
