// Monster race flag bits that engine code tests by name (bit k of a word is its name table's entry k).
#pragma once

#define RF1_UNIQUE 0x00000001
#define RF7_DROP_RANDART 0x00010000
#define RF9_SPECIAL_GENE 0x00002000

// Race flags the player's bonuses read from a monster body or a symbiote.
#define RF1_NEVER_MOVE 0x00020000
#define RF2_STUPID 0x00000001
#define RF2_SMART 0x00000002
#define RF2_REFLECTING 0x00000008
#define RF2_INVISIBLE 0x00000010
#define RF2_REGENERATE 0x00000200
#define RF2_AURA_FIRE 0x00004000
#define RF2_AURA_ELEC 0x00008000
#define RF2_PASS_WALL 0x00040000
#define RF3_SUSCEP_FIRE 0x00004000
#define RF3_IM_ACID 0x00010000
#define RF3_IM_ELEC 0x00020000
#define RF3_IM_FIRE 0x00040000
#define RF3_IM_COLD 0x00080000
#define RF3_IM_POIS 0x00100000
#define RF3_RES_NETH 0x00400000
#define RF3_RES_NEXU 0x02000000
#define RF3_RES_DISE 0x04000000
#define RF3_NO_FEAR 0x10000000
#define RF3_NO_CONF 0x40000000
#define RF3_NO_SLEEP 0x80000000
#define RF7_AQUATIC 0x00000001
#define RF7_CAN_FLY 0x00000004
#define RF1_ATTR_MULTI 0x00000080
