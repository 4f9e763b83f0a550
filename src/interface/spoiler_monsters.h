// What both monster spoilers say of a race: its listed name, speed and hit points.
#pragma once

#include <string>

#include "gamedata/monster_info.h"

// "[U] name" for a unique, else "The name".
std::string spoiler_race_name(const monster_race* r);
// "+n" or "-n" of the speed from normal.
std::string spoiler_race_speed(const monster_race* r);
// Dice × sides for a race of forced maximum or one-sided dice, else "dice"d"sides".
std::string spoiler_race_hp(const monster_race* r);
// The race's flag word 1 .. 9.
u32 spoiler_race_flags(const monster_race* r, int word);
// The full spoiler's paragraph of race idx.
void spoiler_race_paragraph(int idx, const monster_race* r);
