// Flag bits of races, subraces, classes and specialities that the engine tests by name.
#pragma once

#define PR1_UNDEAD 0x00000400
#define PR1_NO_GOD 0x00004000

// TRUE when the race, subrace, class or speciality of the character has a bit of mask in its
// first flag word.
bool player_has_pr1(unsigned mask);
