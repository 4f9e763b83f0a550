// The game driver's state.
#include "game/game_state.h"

// Gives the game driver's shared flags, counters and per-command values their storage and starting
// values, with no logic of its own. Those without an initialiser, such as turn and leaving_quest,
// still start at zero because their storage is static.
bool8 character_ready = FALSE;
s32 turn;
bool no_wilderness_mode;
s16 leaving_quest;

bool8 wizard = FALSE;
u16 has_won = 0;

bool8 game_in_progress = FALSE;
bool8 player_dead = FALSE;
bool8 level_running = FALSE;
bool8 screen_busy = FALSE;
bool8 quiet_update = FALSE;
bool8 quiet_powers = FALSE;
s16 old_dun_level = 0;
bool8 connect_up_stair = FALSE, connect_down_stair = FALSE, connect_up_shaft = FALSE,
      connect_down_shaft = FALSE;
bool8 left_by_recall = FALSE;
u32 seed_flavor = 0;
u32 seed_spare = 0;

s32 energy_use = 0;
bool8 item_list_shown = FALSE;
bool8 monsters_shimmer = FALSE, objects_shimmer = FALSE, monsters_need_repair = FALSE;
bool8 autosave_in_progress = FALSE;
byte hitpoint_warn = 0;
u16 autosave_freq = 0;
