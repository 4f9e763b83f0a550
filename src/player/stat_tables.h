// The stat tables the derived values read, by stat index 0..37, and the blows table. Scripts may change
// the stat tables (the utility package exposes them read-write), and the derived values follow.
#pragma once

#include "foundation/types.h"
#include "player/player_type.h"

#define STAT_TABLE_SIZE (STAT_INDEX_MAX + 1)
#define BLOWS_TABLE_SIZE 12
// Tables marked "less 128" hold each value plus 128, as scripts see them; stat_adj reads them back.
#define STAT_TABLE_OFFSET 128

// Hit points per level by CON; also sanity per level by WIS (less 128).
extern byte adj_con_mhp[STAT_TABLE_SIZE];
// Mana by INT or WIS.
extern byte adj_mag_mana[STAT_TABLE_SIZE];
// The least failure chance of a spell or power in percent, by the casting stat.
extern byte adj_mag_fail[STAT_TABLE_SIZE];
// What the casting stat takes off a spell's or power's failure chance (three points a step).
extern byte adj_mag_stat[STAT_TABLE_SIZE];
// Carrying limit by STR, in hundreds of tenth-pounds.
extern byte adj_str_wgt[STAT_TABLE_SIZE];
// Saving throw, by the scaled Spirituality skill.
extern byte adj_wis_sav[STAT_TABLE_SIZE];
// Disarming by DEX.
extern byte adj_dex_dis[STAT_TABLE_SIZE];
// Disarming by INT.
extern byte adj_int_dis[STAT_TABLE_SIZE];
// Armour bonus by DEX (less 128).
extern byte adj_dex_ta[STAT_TABLE_SIZE];
// Damage bonus by STR (less 128).
extern byte adj_str_td[STAT_TABLE_SIZE];
// To-hit bonus by DEX (less 128).
extern byte adj_dex_th[STAT_TABLE_SIZE];
// To-hit bonus by STR (less 128).
extern byte adj_str_th[STAT_TABLE_SIZE];
// Launcher weight held by STR.
extern byte adj_str_hold[STAT_TABLE_SIZE];
// Digging by STR.
extern byte adj_str_dig[STAT_TABLE_SIZE];
// Blow power by STR.
extern byte adj_str_blow[STAT_TABLE_SIZE];
// Blow dexterity by DEX.
extern byte adj_dex_blow[STAT_TABLE_SIZE];

// Blows by power (rows) and dexterity (columns).
extern const byte blows_table[BLOWS_TABLE_SIZE][BLOWS_TABLE_SIZE];

// The entry of a table for a stat index held to 0..37; less128 tables give their value less 128.
int stat_adj(const byte* table, int index, bool less128);
// The chance in percent, by dexterity index, that the player keeps hold of gold or pack against a thief.
extern const byte adj_dex_safe[STAT_TABLE_SIZE];
