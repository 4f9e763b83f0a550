// The read command: its refusals, the script hook, identification and the alchemist's blank scroll.
#include "cave/grid_tests.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/scrolls.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Takes one reading from the reader's condition to the spent scroll. Once an item is chosen, a
// script or the built-in effect answers with two flags: ident goes into what is learned about the
// item, and used decides whether it is consumed. The item prompt takes its filter and its
// full-name search from shared globals, so these are set before the prompt runs.
constexpr int SOUND_READ = 25;

bool can_read() {
    if (player->blind) {
        msg_print("You can't see anything.");
        return false;
    }
    if (no_lite()) {
        msg_print("You have no light to read by.");
        return false;
    }
    if (player->confused) {
        msg_print("You are too confused!");
        return false;
    }
    return true;
}

} // namespace

bool item_tester_readable(const object_type* o_ptr) {
    return o_ptr->tval == TV_SCROLL || o_ptr->tval == TV_PARCHMENT;
}

void do_cmd_read_scroll() {
    if (!can_read()) return;
    item_tester_hook = item_tester_readable;
    get_item_extra_prompt = "Scroll full name? ";
    get_item_extra_hook = find_item_by_full_name;
    int item;
    if (!get_item_aux(&item, "Read which scroll? ", "You have no scrolls to read.",
                      USE_INVEN | USE_FLOOR | USE_EXTRA))
        return;
    object_type* o = get_object(item);
    // The turn is charged here, before the effect, so a scroll that ends up not used still costs
    // it. Leaving the item prompt costs nothing.
    energy_use = 100;
    int level = k_info[o->k_idx].level;
    // Effects may rewrite or move the pack slot (a blasted or enchanted item, an acquired one): the
    // copy keeps the scroll that was read.
    object_type scroll = *o;
    scroll_read read;
    // A script that handles the read replaces the built-in effect entirely. Its first result is
    // used and its second is ident.
    if (process_hooks_results(HOOK_READ, "dd", "(O)", o))
        read = {.ident = hook_results[1].num != 0, .used = hook_results[0].num != 0};
    else if (scroll.tval == TV_SCROLL)
        read = scroll_effect(scroll.sval);
    else
        read = parchment_effect(scroll.sval);
    item_use_learn(&scroll, level, read.ident);
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    if (!read.used) return;
    play_sound(SOUND_READ);
    use_up(item, 1, true);
    // A negative item is not in the pack, so only a scroll read from the pack leaves a blank one.
    if (get_skill(SKILL_ALCHEMY) && item >= 0) item_use_leave(TV_SCROLL, SV_SCROLL_NOTHING);
}
