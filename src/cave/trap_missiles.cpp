// Traps that strike the player: balls centred on the player, missiles, and a plain hit with the kind's dice.
#include "cave/trap_effects.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "magic/player_damage.h"
#include "magic/projection_path.h"
#include "magic/spell_projection.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// One missile trap. tval and sval choose the object that is left on the floor, dd and ds the
// damage of each missile. name is given as the cause of the damage, and it stands in for the
// object's name when the module lacks that kind.
struct missile_trap_row {
    int tval, sval, dd, ds;
    int poison_base, poison_rand; // poison = base + rand(rand) when base > 0
    const char* name;
};

// Indexes 110..121 in order.
const missile_trap_row missile_rows[12] = {
    {.tval = TV_ARROW, .sval = 1, .dd = 4, .ds = 8, .poison_base = 0, .poison_rand = 0, .name = "Arrow Trap"},
    {.tval = TV_BOLT, .sval = 1, .dd = 5, .ds = 8, .poison_base = 0, .poison_rand = 0, .name = "Bolt Trap"},
    {.tval = TV_ARROW,
     .sval = 2,
     .dd = 6,
     .ds = 8,
     .poison_base = 0,
     .poison_rand = 0,
     .name = "Seeker Arrow Trap"},
    {.tval = TV_BOLT,
     .sval = 2,
     .dd = 8,
     .ds = 10,
     .poison_base = 0,
     .poison_rand = 0,
     .name = "Seeker Bolt Trap"},
    {.tval = TV_ARROW,
     .sval = 1,
     .dd = 4,
     .ds = 8,
     .poison_base = 11,
     .poison_rand = 20,
     .name = "Poison Arrow Trap"},
    {.tval = TV_BOLT,
     .sval = 1,
     .dd = 5,
     .ds = 8,
     .poison_base = 16,
     .poison_rand = 30,
     .name = "Poison Bolt Trap"},
    {.tval = TV_ARROW,
     .sval = 2,
     .dd = 6,
     .ds = 8,
     .poison_base = 31,
     .poison_rand = 50,
     .name = "Poison Seeker Arrow Trap"},
    {.tval = TV_BOLT,
     .sval = 2,
     .dd = 8,
     .ds = 10,
     .poison_base = 41,
     .poison_rand = 70,
     .name = "Poison Seeker Bolt Trap"},
    {.tval = TV_SWORD,
     .sval = 1,
     .dd = 2,
     .ds = 8,
     .poison_base = 0,
     .poison_rand = 0,
     .name = "Dagger Trap"},
    {.tval = TV_SWORD,
     .sval = 4,
     .dd = 3,
     .ds = 8,
     .poison_base = 0,
     .poison_rand = 0,
     .name = "Dagger Trap"},
    {.tval = TV_SWORD,
     .sval = 1,
     .dd = 2,
     .ds = 8,
     .poison_base = 16,
     .poison_rand = 20,
     .name = "Poison Dagger Trap"},
    {.tval = TV_SWORD,
     .sval = 4,
     .dd = 3,
     .ds = 8,
     .poison_base = 21,
     .poison_rand = 30,
     .name = "Poison Dagger Trap"},
};

} // namespace

bool trap_ball(int rad, int typ, int t_idx) {
    const trap_type* t = &tr_info[t_idx];
    int dd = t->dd, ds = t->ds;
    int deepest = trap_deepest_level();
    // Kinds met well below their own level grow in both dice and sides. With minlevel 10 and a
    // deepest level of 45, 20 < 45 adds 3 to each, so 2d8 becomes 5d11. The table entry itself is
    // not changed, only the local copies.
    if (t->minlevel * 2 < deepest) {
        dd += deepest / 15;
        ds += deepest / 15;
    }
    return spell_project(-2, rad, player->py, player->px, damroll(dd, ds), typ, PROJECT_JUMP | PROJECT_KILL);
}

// Expects an index from 110 to 121, as the row is looked up without a check; ranged_effect
// subtracts 12 from the second run before calling. Each missile strikes separately for the row's
// dice, and the result is true whatever the player resisted.
bool trap_missiles(int t_idx, int count) {
    const missile_trap_row& row = missile_rows[t_idx - 110];
    // Rolled once for the whole volley, and each missile adds the same amount. A row with base 11
    // and rand 20 gives 11 to 30, so three missiles at a roll of 15 add 45 in total.
    int poison = row.poison_base ? row.poison_base + rand_div_int(row.poison_rand) : 0;
    object_type missile;
    object_wipe(&missile);
    // A module without the kind gets no object; the missiles still strike.
    s16 k_idx = lookup_kind(row.tval, row.sval);
    char name[OBJECT_NAME_SIZE];
    if (k_idx) {
        object_prep(&missile, k_idx);
        // The count is set before the name is built, so that the description speaks of the whole
        // volley. The damage comes from the row and not from this object, whatever apply_magic
        // makes of it.
        missile.number = static_cast<byte>(count);
        apply_magic(&missile, trap_deepest_level(), false, false, false);
        object_desc_buf(name, &missile, 1, 0);
    } else {
        snprintf(name, sizeof name, "%s", row.name);
    }
    msg_printf("Suddenly %s hit%s you!", name, count == 1 ? "s" : "");
    for (int i = 0; i < count; i++) {
        take_hit(damroll(row.dd, row.ds), row.name);
        player->redraw |= PR_HP;
        if (poison > 0 && !player->resist_pois && !player->oppose_pois)
            set_poisoned(player->poisoned + poison);
    }
    // The volley is dropped as one stack under the player once all hits are done.
    if (k_idx) drop_near(&missile, -1, player->py, player->px);
    return true;
}

// Uses the kind's dice as they stand, without the growth by depth that trap_ball applies. The
// kind's name is an offset into tr_name and is given as the cause of the damage.
void trap_hit(int t_idx) {
    const trap_type* t = &tr_info[t_idx];
    take_hit(damroll(t->dd, t->ds), tr_name + t->name);
}
