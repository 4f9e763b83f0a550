// The quaff command: the script hook, identification, the alchemist's empty bottle and nourishment.
#include <algorithm>

#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/potions.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {
constexpr int SOUND_QUAFF = 11;
}

void do_cmd_quaff_potion() {
    item_tester_hook = item_tester_potion;
    get_item_extra_prompt = "Potion full name? ";
    get_item_extra_hook = find_item_by_full_name;
    int item;
    if (!get_item_aux(&item, "Quaff which potion? ", "You have no potions to quaff.",
                      USE_INVEN | USE_FLOOR | USE_EXTRA))
        return;
    object_type* o = get_object(item);
    play_sound(SOUND_QUAFF);
    energy_use = 100;
    int level = k_info[o->k_idx].level;
    // The effect may move pack slots (a teleport's pickup, a bottle): a copy keeps what is needed after it.
    object_type drunk = *o;
    bool ident = process_hooks_results(HOOK_QUAFF, "d", "(O)", o)
                     ? hook_results[0].num != 0
                     : potion_effect(drunk.tval, drunk.sval, drunk.pval, drunk.pval2);
    item_use_learn(&drunk, level, ident);
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    set_food(static_cast<int>(std::clamp<s64>(s64(player->food) + drunk.pval, 0, 30000)));
    // The potion goes before the bottle comes: a bottle sorted into the pack would move the potion's slot.
    use_up(item, 1, true);
    if (get_skill(SKILL_ALCHEMY) && item >= 0) item_use_leave(TV_BOTTLE, SV_BOTTLE_EMPTY);
}
