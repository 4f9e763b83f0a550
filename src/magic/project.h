// The projection engine: an effect sent from a source onto grids, objects, monsters and the player.
#pragma once

#define PROJECT_JUMP 0x00000001
#define PROJECT_BEAM 0x00000002
#define PROJECT_THRU 0x00000004
#define PROJECT_STOP 0x00000008
#define PROJECT_GRID 0x00000010
#define PROJECT_ITEM 0x00000020
#define PROJECT_KILL 0x00000040
#define PROJECT_HIDE 0x00000080

// Effect types named by the engine.
#define GF_ELEC 1
#define GF_LITE 15
#define GF_SOUND 21

// An effect of type typ and damage dam with radius rad centred on (y, x), from who (0 the player, a
// monster index, or a negative special source); TRUE when something noticeable happened.
bool project(int who, int rad, int y, int x, int dam, int typ, int flg);
