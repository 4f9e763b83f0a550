// Dungeon-type flag bits that engine code tests by name (bit k is entry k of the DF2 name table).
#pragma once

#define DF2_ELVEN 0x00001000u
#define DF2_DWARVEN 0x00002000u
