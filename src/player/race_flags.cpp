// Tests of the four records that describe the character.
#include "player/race_flags.h"

#include "gamedata/player_info.h"
#include "player/player_type.h"

bool player_has_pr1(unsigned mask) {
    u32 f = 0;
    if (race_ptr) f |= race_ptr->flags1;
    if (race_mod_ptr) f |= race_mod_ptr->flags1;
    if (cp_ptr) f |= cp_ptr->flags1;
    if (spec_ptr) f |= spec_ptr->flags1;
    return (f & mask) != 0;
}
