// The game driver's state that other subsystems consult, kept with the savefile where it lasts.
#pragma once

#include "foundation/types.h"

// Set when the first level is about to run: from then on messages are recorded and redraws happen.
extern bool8 character_ready;

extern s32 turn;
// The game is played without the overworld.
extern bool no_wilderness_mode;

// The quest remembered by the quest stairs.
extern s16 leaving_quest;

// Wizard (debug) mode is on.
extern bool8 wizard;
// NOSCORE_ bits: why this game is not scored.
#define NOSCORE_CHEAT_DEATH 0x0001
#define NOSCORE_WIZARD 0x0002
#define NOSCORE_DEBUG 0x0008
// noscore, total_winner and died_from are the end of a game's.
#include "game/game_end_state.h"
// The endings reached: 0 none, 1 the first, 2 the second as well. A character coming back from death
// takes total_winner from it.
extern u16 has_won;

// The game driver's flags: a game is being played, the character died, a savefile brought a living
// character, and a level's turn loop has started.
extern bool8 game_in_progress;
extern bool8 player_dead;
extern bool8 savefile_loaded;
extern bool8 level_running;
// Set while the start-up screens own the display: map redraws wait until it is cleared.
extern bool8 screen_busy;
// Set for the first recalculation of a new level, so that changes it finds print nothing.
extern bool8 quiet_update;
// Set at game start, so that the powers the character already has are not announced.
extern bool8 quiet_powers;
// dun_level when the level loop last started a level: the generator tells from it which way the
// player came.
extern s16 old_dun_level;
// Requests of the stair commands for a connected staircase or shaft under the player on arrival.
extern bool8 connect_up_stair, connect_down_stair, connect_up_shaft, connect_down_shaft;
// Set when recall moved the player; suppresses, once, the move back to the dungeon's entrance.
extern bool8 left_by_recall;
// Chosen at a new game and saved: the flavours are shuffled from seed_flavor.
extern u32 seed_flavor;
extern u32 seed_spare;

// The energy the last command used (resting and command_repeat are in game/player_turn.h, running in
// player/running.h).
extern s32 energy_use;
// The pack's item list was shown for the command being read.
extern bool8 item_list_shown;
// Things that shimmer or need their marks repaired after an action.
extern bool8 monsters_shimmer, objects_shimmer, monsters_need_repair;
// Set while an automatic save runs.
extern bool8 autosave_in_progress;
// Hit points below this many tenths of the maximum warn the player; the timed autosave's interval in
// player turns (0 never). The savefile keeps both.
extern byte hitpoint_warn;
extern u16 autosave_freq;
