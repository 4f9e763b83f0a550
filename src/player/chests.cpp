// Chests on the floor: finding them, picking their locks, their traps and what falls out of them.
#include "player/chests.h"

#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/trap_activate.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/floor.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "player/map_command_helpers.h"
#include "player/player_exp.h"
#include "player/player_type.h"

namespace {

// Lets the player open or disarm a chest on the floor, with the object's pval as the state that
// ties the steps together. A positive pval is both the trap kind and the difficulty of the lock,
// disarming negates it, and emptying sets it to 0. Opening rolls against the lock, then springs
// the trap, then drops the contents; the drop comes last because it clears the pval the trap
// needs. Both commands return true only after a failed roll that may be tried again.
constexpr int chest_trap_sound = 55;

// The trap kind a chest's pval names; null for an untrapped chest or one outside the table.
const trap_type* chest_trap(const object_type& o) {
    // Disarmed chests have a negative pval, so they get null here just as emptied ones do.
    if (o.pval <= 0 || !tr_info || o.pval >= max_t_idx) return nullptr;
    return &tr_info[o.pval];
}

// Only these svals, 0 to 3, can take the gold branch in chest_drop_contents.
bool small_chest(const object_type& o) {
    return o.sval < 4;
}

} // namespace

s16 chest_at(int y, int x) {
    // Index 0 ends the pile, so it also serves as the answer for "no chest".
    for (s16 o_idx = cave_grid[y][x].o_idx; o_idx; o_idx = o_list[o_idx].next_o_idx)
        if (o_list[o_idx].tval == TV_CHEST) return o_idx;
    return 0;
}

namespace {

// A chest not yet emptied.
bool closed_chest_grid(int y, int x) {
    s16 o_idx = chest_at(y, x);
    // A negative pval passes too: a disarmed chest still has its contents.
    return o_idx && o_list[o_idx].pval != 0;
}

// A chest whose trap the player knows.
bool trapped_chest_grid(int y, int x) {
    s16 o_idx = chest_at(y, x);
    return o_idx && o_list[o_idx].pval > 0 && object_is_known(&o_list[o_idx]);
}

} // namespace

int count_adjacent_chests(int* y, int* x, bool trapped_only) {
    return count_adjacent_grids(y, x, trapped_only ? trapped_chest_grid : closed_chest_grid, true);
}

bool open_chest(int y, int x, s16 o_idx) {
    if (!map_body_allows(RF2_OPEN_DOOR, "You cannot open chests.")) return false;
    // Charged after the body check, so a body that cannot open chests loses no time.
    energy_use = 100;
    object_type& o = o_list[o_idx];
    // A disarmed chest (say pval -7) skips the lock and goes straight to its contents.
    if (o.pval > 0) {
        if (!map_skill_roll(map_disarm_skill(), o.pval)) {
            if (flush_failure) flush();
            msg_print("You failed to pick the lock.");
            return true;
        }
        msg_print("You have picked the lock.");
        gain_exp(1);
    }
    chest_set_off_trap(y, x, o_idx);
    chest_drop_contents(y, x, o_idx);
    return false;
}

void chest_set_off_trap(int y, int x, s16 o_idx) {
    object_type& o = o_list[o_idx];
    if (o.pval < 1) return;
    // Copied first, so the kind to identify does not depend on what the trap does to the chest.
    int kind = o.pval;
    msg_print("You found a trap!");
    if (activate_trap(y, x, &o, o_idx) && tr_info && kind < max_t_idx) {
        tr_info[kind].ident = TRUE;
        msg_printf("You identified the trap as %s.", tr_name + tr_info[kind].name);
    }
}

void chest_drop_contents(int y, int x, s16 o_idx) {
    object_type& chest = o_list[o_idx];
    // Two items per step of sval within its group of four: sval 3 gives 6, sval 6 gives 4, sval 0
    // or 4 gives none.
    int count = chest.pval ? (chest.sval % 4) * 2 : 0;
    bool small = small_chest(chest);
    chest_dropping = true;
    // The magnitude is used so that disarming does not change the quality: pval 12 and -12 both
    // give level 22.
    object_level = s16(std::abs(chest.pval) + 10);
    obj_theme theme = d_info ? d_info[current_dungeon_idx].objs : obj_theme{};
    for (int n = 0; n < count; n++) {
        object_type item;
        object_wipe(&item);
        bool made =
            small && rand_div_int(100) < 75 ? make_gold(&item) : make_object(&item, false, false, theme);
        // A module without gold kinds makes an empty record: nothing falls out.
        if (made && item.k_idx) drop_near(&item, -1, y, x);
    }
    // The object level and the dropping flag are global, so both must be put back before other
    // code makes objects.
    object_level = dun_level;
    chest_dropping = false;
    object_type& emptied = o_list[o_idx];
    emptied.pval = 0;
    emptied.pval2 = 0;
    object_known(&emptied);
}

bool disarm_chest(int y, int x, s16 o_idx) {
    energy_use = 100;
    object_type& o = o_list[o_idx];
    if (!object_is_known(&o)) {
        msg_print("I don't see any traps.");
        return false;
    }
    if (o.pval <= 0) {
        msg_print("The chest is not trapped.");
        return false;
    }
    const trap_type* trap = chest_trap(o);
    // A trap difficulty of 5 gives 15, which is both the roll's difficulty and the experience
    // earned. A kind outside the table counts as 0.
    int difficulty = 3 * (trap ? trap->difficulty : 0);
    int i = map_disarm_skill();
    if (map_skill_roll(i, difficulty)) {
        msg_print("You have disarmed the chest.");
        gain_exp(difficulty);
        // Negating keeps the magnitude, which chest_drop_contents still needs for the item level.
        o.pval = -o.pval;
        return false;
    }
    // With a skill of 5 or less, a failed roll always springs the trap.
    if (i > 5 && randint(i) > 5) {
        if (flush_failure) flush();
        msg_print("You failed to disarm the chest.");
        return true;
    }
    msg_print("You set off a trap!");
    play_sound(chest_trap_sound);
    chest_set_off_trap(y, x, o_idx);
    return false;
}
