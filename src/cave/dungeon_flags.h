// Dungeon-type flag bits that engine code tests by name (bit k of a word is entry k of its name table).
#pragma once

#define DF2_ELVEN 0x00001000u
#define DF2_DWARVEN 0x00002000u
#define DF1_ADJUST_LEVEL_1 0x10000000u
#define DF1_ADJUST_LEVEL_2 0x20000000u
#define DF2_ADJUST_LEVEL_1_2 0x00000001u
#define DF2_ADJUST_LEVEL_PLAYER 0x00000004u
