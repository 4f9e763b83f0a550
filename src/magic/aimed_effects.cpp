// One-line spells aimed in a direction, each a projection of its own type, damage and shape.
#include "magic/aimed_effects.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/aimed_spells.h"
#include "magic/projection_path.h"
#include "player/player_type.h"

namespace {

// Gives each spell an effect type, a strength and a shape, and passes them to project_hook, whose
// result is returned unchanged. Most spells share the bolt shape, which stops at the first
// obstacle and affects monsters. The terrain spells share a beam that acts on grids and items, to
// which some add monsters. The strength is a dice roll, the player's level, a fixed number or a
// value from the caller.
constexpr u32 bolt = PROJECT_STOP | PROJECT_KILL;
constexpr u32 terrain_beam = PROJECT_BEAM | PROJECT_GRID | PROJECT_ITEM;

int rock_damage() {
    // The roll adds 0 to 29, so the result runs from 21 to 50.
    return 21 + rand_div_int(30);
}

} // namespace

bool lite_line(int dir) {
    // Six eight-sided dice give 6 to 48. The item flag is left out, so the beam acts on grids and
    // monsters.
    return project_hook(GF_LITE_WEAK, dir, damroll(6, 8), PROJECT_BEAM | PROJECT_GRID | PROJECT_KILL);
}
bool drain_monster_life(int dir, int dam) {
    return project_hook(GF_OLD_DRAIN, dir, dam, bolt);
}
bool wall_to_mud(int dir) {
    // Adding PROJECT_KILL lets the beam affect monsters on its way as well as the terrain; the
    // rolled damage is meant for them.
    return project_hook(GF_KILL_WALL, dir, rock_damage(), terrain_beam | PROJECT_KILL);
}
bool wizard_lock(int dir) {
    return project_hook(GF_JAM_DOOR, dir, rock_damage(), terrain_beam | PROJECT_KILL);
}
bool destroy_door(int dir) {
    // No damage and no PROJECT_KILL: the effect type alone does the work, on grids and items.
    return project_hook(GF_KILL_DOOR, dir, 0, terrain_beam);
}
bool destroy_trap(int dir) {
    return project_hook(GF_KILL_TRAP, dir, 0, terrain_beam);
}
bool heal_monster(int dir) {
    return project_hook(GF_OLD_HEAL, dir, damroll(4, 6), bolt);
}
bool speed_monster(int dir) {
    // The player's level travels in the damage argument as the strength of the effect, as it does
    // for the slow, sleep, stasis and polymorph spells.
    return project_hook(GF_OLD_SPEED, dir, player->lev, bolt);
}
bool slow_monster(int dir) {
    return project_hook(GF_OLD_SLOW, dir, player->lev, bolt);
}
bool sleep_monster(int dir) {
    return project_hook(GF_OLD_SLEEP, dir, player->lev, bolt);
}
bool stasis_monster(int dir) {
    return project_hook(GF_STASIS, dir, player->lev, bolt);
}
bool confuse_monster(int dir, int plev) {
    return project_hook(GF_OLD_CONF, dir, plev, bolt);
}
bool stun_monster(int dir, int plev) {
    return project_hook(GF_STUN, dir, plev, bolt);
}
bool poly_monster(int dir) {
    return project_hook(GF_OLD_POLY, dir, player->lev, bolt);
}
bool clone_monster(int dir) {
    return project_hook(GF_OLD_CLONE, dir, 0, bolt);
}
bool fear_monster(int dir, int plev) {
    return project_hook(GF_TURN_ALL, dir, plev, bolt);
}
bool death_ray_monster(int dir, int plev) {
    return project_hook(GF_DEATH_RAY, dir, plev, bolt);
}
bool teleport_monster(int dir) {
    // Tested before anything is projected, so a refusal costs no projection and reports that
    // nothing was noticed.
    if (player->resist_continuum) {
        msg_print("The space-time continuum can't be disrupted.");
        return false;
    }
    return project_hook(GF_AWAY_ALL, dir, 100, PROJECT_BEAM | PROJECT_KILL);
}
bool charm_monster(int dir, int plev) {
    return project_hook(GF_CHARM, dir, plev, bolt);
}
bool star_charm_monster(int dir, int plev) {
    return project_hook(GF_STAR_CHARM, dir, plev, bolt);
}
bool control_undead(int dir, int plev) {
    return project_hook(GF_CONTROL_UNDEAD, dir, plev, bolt);
}
bool control_animal(int dir, int plev) {
    return project_hook(GF_CONTROL_ANIMAL, dir, plev, bolt);
}
