// One-line spells aimed in a direction: each fixes an effect type, a damage and the projection's shape.
// A direction outside 0..9 is refused (false); each returns whether the player noticed anything.
#pragma once

bool lite_line(int dir);
bool drain_monster_life(int dir, int dam);
bool wall_to_mud(int dir);
bool wizard_lock(int dir);
bool destroy_door(int dir);
bool destroy_trap(int dir);
bool heal_monster(int dir);
bool speed_monster(int dir);
bool slow_monster(int dir);
bool sleep_monster(int dir);
bool stasis_monster(int dir);
bool confuse_monster(int dir, int plev);
bool stun_monster(int dir, int plev);
bool poly_monster(int dir);
bool clone_monster(int dir);
bool fear_monster(int dir, int plev);
bool death_ray_monster(int dir, int plev);
// Refused while the continuum is held fixed.
bool teleport_monster(int dir);
bool charm_monster(int dir, int plev);
bool star_charm_monster(int dir, int plev);
bool control_undead(int dir, int plev);
bool control_animal(int dir, int plev);
