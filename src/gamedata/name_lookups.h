// Look-ups by name in the loaded monster, monster-ego and object-kind arrays, and the combined race name.
#pragma once

// The first record from index 1 whose name equals the text without regard to case; 0 when none.
int test_monster_name(const char* name);
int test_monster_ego_name(const char* name);
int test_item_name(const char* name);

// Subrace 0: the race's name. Otherwise "race subrace" when the subrace's place flag is set, else
// "subrace race". In a static buffer, valid until the next call.
const char* get_player_race_name(int race, int subrace);
