// Altars: the god an altar belongs to, worshipping it, another god's altar, and what Melkor takes.
#include "player/altars.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "gamedata/monster_info.h"
#include "gamedata/startup_tables.h"
#include "magic/commands.h"
#include "magic/player_damage.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Altars are numbered from this feature: altar feature - ALTAR_GOD_BASE is the god.
constexpr int ALTAR_GOD_BASE = 160;
// The only sval of a TV_CORPSE item that melkor_sacrifice_test accepts.
constexpr int WHOLE_CORPSE = 1;

// The number a script gives for the book; 0 when the module does not answer.
int book_answer(const char* function, const object_type* o) {
    if (!script_has_function(function)) return 0;
    char statement[80];
    // The script sees the book as two numbers: sval 5 and pval 2 make "return levels_in_book(5,
    // 2)".
    format_into(statement, sizeof statement, "return %s(%d, %d)", function, o->sval, o->pval);
    return exec_lua(statement);
}

// Takes a god that altar_god returned as nonzero, so deity_info is loaded and the index is below
// max_gods.
void offer_worship(int god) {
    const deity_type& d = deity_info[god];
    screen_save();
    for (int i = 0; i < DEITY_DESC_LINES; i++)
        prt(d.desc[i], i + 1, 0);
    char prompt[80];
    format_into(prompt, sizeof prompt, "Do you want to worship %s? ", d.name);
    bool yes = get_check(prompt);
    // Restores the screen before the answer is looked at, so a refusal gets it back too.
    screen_load();
    if (!yes) return;
    follow_god(god, false);
    player->grace = -200;
    inc_piety(player->pgod, 0);
}

// Both answers cost 10 hit points at once. Yes also lowers hp_mod by 10 for piety, while no raises
// melkor_sacrifice instead. The caller has already checked that mhp and chp are above 10.
void sacrifice_self() {
    if (get_check("Do you want to sacrifice for more piety instead of damage? ")) {
        player->hp_mod = s16(player->hp_mod - 10);
        take_hit(10, "self sacrifice to Melkor");
        msg_print("Your life slips away, Melkor seems happier.");
        // The floor of 1 keeps the gain at 300 or more; a scale of 4 gives 1200.
        inc_piety(GOD_MELKOR, 300 * std::max(1, wisdom_scale(6)));
        player->update |= PU_HP;
    } else {
        take_hit(10, "self sacrifice to Melkor");
        msg_print("Your life slips away, your arms grow stronger.");
        player->melkor_sacrifice++;
        player->update |= PU_HP | PU_BONUS;
    }
}

void sacrifice_item() {
    int item;
    object_type* o = choose_item_object(melkor_sacrifice_test, &item, "Sacrifice which item? ",
                                        "You have nothing to sacrifice.", USE_INVEN);
    if (!o) return;
    // The worth is read from the object before the calls below change the inventory slot it came
    // from.
    inc_piety(GOD_MELKOR, melkor_sacrifice_piety(o));
    inven_item_increase(item, -1);
    inven_item_describe(item);
    inven_item_optimize(item);
}

// Ten hit points or fewer, or a refusal, leads on to the item prompt.
void at_melkors_altar() {
    if (player->mhp > 10 && player->chp > 10 && get_check("Do you want to sacrifice a part of yourself? "))
        sacrifice_self();
    else
        sacrifice_item();
}

} // namespace

// Zero means no god, so a feature outside the altar range, a missing table and a number past
// max_gods all read as no altar. Within the range, feature 163 gives god 3.
int altar_god(int feat) {
    if (feat < FEAT_ALTAR_HEAD || feat > FEAT_ALTAR_TAIL || !deity_info) return 0;
    int god = feat - ALTAR_GOD_BASE;
    return god > 0 && god < max_gods ? god : 0;
}

bool melkor_sacrifice_test(const object_type* o) {
    if (o->tval == TV_CORPSE) return o->sval == WHOLE_CORPSE;
    // The function is looked for separately because book_answer also gives 0 when it is missing,
    // which would otherwise pass the book as acceptable.
    return o->tval == TV_BOOK && script_has_function("udun_in_book") && book_answer("udun_in_book", o) == 0;
}

// Expects an object that passed melkor_sacrifice_test, since whatever is not a corpse is valued as
// a book. A corpse of a level 20 race gives 40, and a race number out of range gives 0.
int melkor_sacrifice_piety(const object_type* o) {
    if (o->tval == TV_CORPSE) {
        int race = o->pval2;
        return race > 0 && race < max_r_idx ? 2 * r_info[race].level : 0;
    }
    return 2 * book_answer("levels_in_book", o);
}

void do_cmd_altar() {
    int god = altar_god(cave_grid[player->py][player->px].feat);
    if (!god) {
        do_cmd_pray();
        return;
    }
    // The order matters: a character without a god gets the offer before the gods are compared. At
    // an altar of the character's own god, only Melkor's does anything.
    if (!player->pgod)
        offer_worship(god);
    else if (player->pgod != god)
        process_hooks(HOOK_SACRIFICE_GOD, "()");
    else if (god == GOD_MELKOR)
        at_melkors_altar();
}
