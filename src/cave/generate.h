// Making the level the player is about to enter: the driver, the dungeon-level builder and what they
// add after a layout.
#pragma once

// Builds the level for dun_level in current_dungeon_idx; always ends with a playable level, or ends the
// program naming the dungeon, depth and reason when none can be made.
void generate_level();

// Runs the generator the dungeon type (or level description) names and populates the level; false when
// the generator failed.
bool create_level();

// Attempts before generate_level gives up.
#define GENERATE_ATTEMPTS_MAX 1000

// Parts of create_level's population, in the order it runs them.
void place_level_fates();
void place_dungeon_guardian();
void expand_double_level();

// The special levels: the arena, and a level of the description file's special map.
void build_arena_level();
bool build_special_map_level();

// The special-map state of the current depth and dungeon (0 free, 2 taken by this attempt, 1 kept), or
// null when the depth lies outside the table.
unsigned char* special_map_state_here();
