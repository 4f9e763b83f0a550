// The grid mana sense: a device-skill check, then the grid's mana rounded to the skill's precision.
#include "objects/grid_mana.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "objects/commands.h"
#include "player/player_type.h"

// Senses the mana of the player's grid: a chance from device skill, confusion and the mana itself
// is rolled against, then the amount is shown rounded down to a step that shrinks with skill. The
// energy is spent before the roll, so a failure costs as much as a success.
int grid_mana_precision(int skill_dev) {
    return std::clamp((101 - skill_dev) / 2, 1, 50);
}

int grid_mana_chance(int skill_dev, bool confused, int mana) {
    int chance = skill_dev;
    if (confused) chance /= 2;
    return chance - mana / 10;
}

bool do_cmd_sense_grid_mana() {
    energy_use = 200;
    const int mana = cave_grid[player->py][player->px].mana;
    int chance = grid_mana_chance(player->skill_dev, player->confused != 0, mana);
    // A low chance is still worth a rare try.
    if (chance < 3 && rand_div_int(4 - chance) == 0) chance = 3;
    if (chance < 3 || rand_div_int(chance) < 2) {
        if (flush_failure) flush();
        msg_print("You failed to sense the grid's mana.");
        play_sound(55);
        return FALSE;
    }
    // Skill 81 gives a step of 10, so mana 47 is shown as 40.
    const int p = grid_mana_precision(player->skill_dev);
    if (wizard) {
        msg_printf("Grid's mana: %d.", mana);
        msg_printf("Average grid's mana: %d.", p * (mana / p));
    } else {
        msg_printf("Average Area's mana: %d", p * (mana / p));
    }
    return TRUE;
}
