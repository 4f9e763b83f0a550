// Invoking chaos: a random effect type from the chaos list, cast in one of three shapes.
#include "magic/invoke_chaos.h"

#include <iterator>

#include "foundation/random.h"
#include "interface/targeting.h"
#include "magic/aimed_spells.h"
#include "player/player_type.h"

namespace {

// Draws an effect type and a beam-or-ball choice, then picks one of three shapes to cast; these
// draws come before any aiming. Each type in the list is equally likely.
const int chaos_types[] = {
    GF_ELEC,      GF_POIS,    GF_ACID,   GF_COLD,       GF_FIRE,      GF_MISSILE,      GF_ARROW, GF_PLASMA,
    GF_HOLY_FIRE, GF_WATER,   GF_LITE,   GF_DARK,       GF_FORCE,     GF_INERTIA,      GF_MANA,  GF_METEOR,
    GF_ICE,       GF_CHAOS,   GF_NETHER, GF_DISENCHANT, GF_SHARDS,    GF_SOUND,        GF_NEXUS, GF_CONFUSION,
    GF_TIME,      GF_GRAVITY, GF_ROCKET, GF_NUKE,       GF_HELL_FIRE, GF_DISINTEGRATE,
};
static_assert(std::size(chaos_types) == 30);

void chaos_shot(int typ, bool beam, int dir, int dam, int rad) {
    if (beam)
        fire_beam(typ, dir, dam);
    else
        fire_ball(typ, dir, dam, rad);
}

} // namespace

void invoke_chaos() {
    int typ = chaos_types[rand_div_int(std::size(chaos_types))];
    bool beam = rand_div_int(4) == 0;
    // The second draw is made only when the first misses, so the odds are 1/6 for the ring of
    // eight shots, 5/6 * 1/3 = 5/18 for the great ball and 5/9 for the aimed shot.
    if (rand_div_int(6) == 0) {
        for (int dir = 1; dir <= 9; dir++)
            if (dir != 5) chaos_shot(typ, beam, dir, 75, 2);
    } else if (rand_div_int(3) == 0) {
        fire_ball(typ, 0, 300, 8);
    } else {
        int dir;
        // Without a direction nothing is fired. A ball has radius 3 up to level 34 and 4 from
        // level 35.
        if (get_aim_dir(&dir)) chaos_shot(typ, beam, dir, 150, player->lev / 35 + 3);
    }
}
