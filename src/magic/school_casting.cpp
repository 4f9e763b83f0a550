// Casting a school spell and copying one onto a spell carrier; the scripts charge what a spell costs.
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "magic/school_books.h"
#include "magic/skill_powers.h"
#include "magic/spell_prompt.h"
#include "objects/item_prompt.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "player/player_type.h"

// Both commands ask for a spell through get_school_spell, where -1 ends the command, and then hand
// its number to the scripts as text. Casting is first refused under either form of anti-magic and
// otherwise left to the script; copying needs the script's consent and an empty carrier, whose
// pval2 then takes the spell.
void do_cmd_cast() {
    if (player->antimagic) {
        msg_print("Your anti-magic field disrupts any magic attempts.");
        return;
    }
    if (player->anti_magic) {
        msg_print("Your anti-magic shell disrupts any magic attempts.");
        return;
    }
    const s32 spell = get_school_spell("cast", "is_ok_spell", 0);
    if (spell == -1) return;
    char text[80];
    format_into(text, sizeof text, "cast_school_spell(%d, spell(%d))", spell, spell);
    exec_lua(text);
}

void do_cmd_copy_spell() {
    const s32 spell = get_school_spell("copy", "is_ok_spell", 0);
    if (spell == -1) return;
    char text[80];
    format_into(text, sizeof text, "return can_spell_random(%d)", spell);
    // A 0 from the script refuses the copy before any target is asked for.
    if (!exec_lua(text)) {
        msg_print("This spell cannot be copied.");
        return;
    }
    // Set before the prompt, so that carriers already holding a spell are not accepted as targets.
    item_tester_hook = item_tester_hook_empty_carrier;
    int item;
    if (!get_item_aux(&item, "Copy to which object? ", "You have no object to copy to.",
                      USE_EQUIP | USE_INVEN))
        return;
    object_type* o = get_object(item);
    msg_print("You copy the spell!");
    // Replacing -1 is what fills the carrier: with spell 12 its pair becomes (255, 12), and the
    // empty-carrier test no longer accepts it.
    o->pval2 = static_cast<s16>(spell);
    inven_item_describe(item);
}
