// The svals of the rod tips with a built-in effect (SV_ROD_RECALL and SV_ROD_HOME are in object_flags.h).
#pragma once

#include "objects/object_flags.h"

#define SV_ROD_DETECT_DOOR 1
#define SV_ROD_IDENTIFY 2
#define SV_ROD_ILLUMINATION 4
#define SV_ROD_MAPPING 5
#define SV_ROD_DETECTION 6
#define SV_ROD_PROBING 7
#define SV_ROD_CURING 8
#define SV_ROD_HEALING 9
#define SV_ROD_RESTORATION 10
#define SV_ROD_SPEED 11
#define SV_ROD_TELEPORT_AWAY 13
#define SV_ROD_DISARMING 14
#define SV_ROD_LITE 15
#define SV_ROD_SLEEP_MONSTER 16
#define SV_ROD_SLOW_MONSTER 17
#define SV_ROD_DRAIN_LIFE 18
#define SV_ROD_POLYMORPH 19
#define SV_ROD_ACID_BOLT 20
#define SV_ROD_ELEC_BOLT 21
#define SV_ROD_FIRE_BOLT 22
#define SV_ROD_COLD_BOLT 23
#define SV_ROD_ACID_BALL 24
#define SV_ROD_ELEC_BALL 25
#define SV_ROD_FIRE_BALL 26
#define SV_ROD_COLD_BALL 27
#define SV_ROD_HAVOC 28
#define SV_ROD_DETECT_TRAP 29
