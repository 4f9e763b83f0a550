// Launchers and missiles as the player uses them, and the flight that firing, throwing and the
// boomerang share.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// The damage multiplier of a launcher.
int launcher_multiplier(const object_type* o_ptr);
// The percent chance that a missile breaks on a hit.
int breakage_chance(const object_type* o_ptr);

// When a monster that survives a hit turns on the player.
enum class missile_anger { seen_only, always, never };

// One object in flight from (sy, sx) toward (ty, tx); the flight moves (y, x) and records what it met.
struct missile_flight {
    object_type* o_ptr; // the object flying, named `name`
    const char* name;
    int sy, sx, ty, tx;
    int y, x;
    int range, chance, damage;
    missile_anger anger;
    bool hit_wall = false; // stopped before a grid it cannot enter
    bool hit_body = false; // reached a monster (hit or miss)
    bool hit = false;      // the hit test passed
    bool killed = false;   // the monster died of it
};

// The aim of a flight from the player: the target grid for direction 5 with a valid target, else 99 steps
// along the direction.
void missile_aim(int dir, int* ty, int* tx);
// Flies the object from (y, x) along its line until the target, a wall, the range or a monster; a
// monster takes the hit test and the damage. Grids off the level count as walls.
void missile_fly(missile_flight& f);
// Flies back from (y, x) toward the player, at most range steps, touching nothing.
void missile_return(missile_flight& f);
