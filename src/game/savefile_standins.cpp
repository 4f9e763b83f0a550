// Stand-in storage for state the savefile keeps before its subsystems exist.
#include "game/savefile_standins.h"

s16 breeder_count = 0;
s16 max_panel_rows = 0, max_panel_cols = 0;
s16 last_teleportation_y = 0, last_teleportation_x = 0;
byte delay_factor = 0, hitpoint_warn = 0;
s16 autosave_freq = 0;
bool8 automatizer_enabled = FALSE;
char died_from[80] = "";
u16 total_winner = 0, has_won = 0, noscore = 0;
bool8 player_dead = FALSE;
u32 seed_dungeon = 0;
s32 old_turn = 0;
s16 level_feeling = 0;
byte level_from_map = 0;
s16 quest_plots[7] = {};
u16 old_max_s_idx = 0;
