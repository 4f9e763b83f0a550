// Flag bits of races, subraces, classes and specialities (first word) that engine code tests by name.
#pragma once

#include "player/derived_helpers.h"

#define PR1_XTRA_MIGHT_BOW 0x00000010
#define PR1_XTRA_MIGHT_XBOW 0x00000020
#define PR1_XTRA_MIGHT_SLING 0x00000040
#define PR1_AC_LEVEL 0x00000080
#define PR1_HURT_LITE 0x00000100
#define PR1_VAMPIRE 0x00000200
#define PR1_UNDEAD 0x00000400
#define PR1_NO_FOOD 0x00002000
#define PR1_RESIST_BLACK_BREATH 0x00000004
#define PR1_NO_STUN 0x00000008
#define PR1_NO_CUT 0x00000800
#define PR1_ELF 0x00010000
#define PR1_SEMI_WRAITH 0x00020000
#define PR1_EXPERIMENTAL 0x00000001
#define PR1_CORRUPT 0x00001000
#define PR1_NO_GOD 0x00004000
#define PR1_GOD_FRIEND 0x00400000
#define PR1_EASE_STEAL 0x08000000

// Second word.
#define PR2_ASTRAL 0x00000002
