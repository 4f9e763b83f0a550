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
#define GF_POIS 2
#define GF_ACID 3
#define GF_COLD 4
#define GF_FIRE 5
#define GF_MISSILE 10
#define GF_CONFUSION 22
#define GF_NETHER 31
#define GF_DISENCHANT 32
#define GF_TIME 34
#define GF_OLD_SLEEP 57
#define GF_TURN_ALL 66

// Stand-in until projection is built: nothing is affected (FALSE).
bool project(int who, int rad, int y, int x, int dam, int typ, int flg);
