// Game state the savefile stores whose own subsystems are not built yet. Each is a stand-in at the
// least: a plain value that a load restores and a save writes, until its owner declares it.
#pragma once

#include "foundation/types.h"

// The level's counters and the view's panel limits.
extern s16 breeder_count;
extern s16 max_panel_rows, max_panel_cols;
extern s16 last_teleportation_y, last_teleportation_x;

// Options and game flags kept outside the option table.
extern byte delay_factor, hitpoint_warn;
extern s16 autosave_freq;
extern bool8 automatizer_enabled;

// The character's end and the run's record.
extern char died_from[80];
extern u16 total_winner, has_won, noscore;
extern bool8 player_dead;
extern u32 seed_dungeon;
extern s32 old_turn;
extern s16 level_feeling;
extern byte level_from_map;
extern s16 quest_plots[7];
// The skill count of the savefile last loaded.
extern u16 old_max_s_idx;
