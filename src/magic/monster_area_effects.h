// Effects that reach many monsters at once: one effect on every monster in view, the meteor shower,
// aggravation, the genocides and their companion on a whole race, and probing.
#pragma once

#include "foundation/types.h"

// project at every live monster whose grid is in the player's view; true when any was noticed.
bool project_los(int typ, int dam);
// project_los with a fixed effect; the damage is the player's level or the argument.
bool project_los_speed();
bool project_los_slow();
bool project_los_confuse();
bool project_los_sleep();
bool project_los_scare();
bool banish_evil(int dist);
bool turn_undead();
bool dispel_undead(int dam);
bool dispel_evil(int dam);
bool dispel_good(int dam);
bool dispel_monsters(int dam);
bool dispel_living(int dam);
bool dispel_demons(int dam);
bool project_los_confuse_power(int dam);
bool charm_monsters(int dam);
bool control_animals(int dam);
bool project_los_control_demons(int dam);
bool project_los_stun(int dam);
bool project_los_stasis(int dam);
bool project_los_psi(int dam);
bool project_los_banish_all(int dist);
bool project_los_turn_evil(int dam);
bool turn_monsters(int dam);
bool project_los_death_ray();

// radius + rand(radius) + 1 meteors of radius 2 on grids in view within 5 of the player; the shower
// ends at the first meteor that finds no such grid.
void project_meteor(int radius, int typ, int dam, u32 flg);

// Wakes the monsters near the player and hastens and turns those in view; monster `who` is left alone.
void aggravate_monsters(int who);

// The symbol of a monster the player picks on the map; false when nothing (or no monster) was picked.
bool choose_monster_symbol(const char* prompt, char* typ);
// Removes every non-unique, non-quest monster of the symbol; a death-orb race turns the spell. True when
// any was removed or the spell turned.
bool genocide_aux(bool player_cast, char typ);
bool genocide(bool player_cast);
// The same within 20 grids of the player, whatever their symbol.
bool mass_genocide(bool player_cast);
// The effect on every non-unique, non-quest monster of a symbol the player picks; true when any was hit.
bool invoke_on_race(int dam, int typ);

// Tells the player what the monster is and has; the recall learns its first three flag words.
void probe_monster(int m_idx);
// Probes every visible monster in view; whether any was.
bool probing();
