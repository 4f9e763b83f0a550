// The debug command: one key after "Debug Command: " gives a tester direct power over the game.
#pragma once

// do_cmd_debug (interface/commands.h) reads the key; confirming debug use is the dispatcher's.

// The character.
void wiz_edit_character();
void wiz_change_body(int race);
void wiz_learn_kinds(int level);
void wiz_teleport_to_target();

// A whole number typed at a debug prompt: FALSE for an empty text or one with anything but digits after
// an optional sign.
bool wiz_parse_number(const char* text, long* out);

// Moving between levels and towns: both end the level.
void wiz_jump();
void wiz_teleport_to_town(int town);
// The dungeon type d at its shallowest level; nothing for a type outside d_info.
void wiz_enter_dungeon(int d);

// Monsters.
void wiz_summon_random(int count);
// Says why nothing came: no race of that number (the count names it), or no room beside the player.
void wiz_summon_race(int race, bool asleep);
void wiz_summon_race_as_pet(int race);
void wiz_summon_horde();
void wiz_zap_monsters();
void wiz_monster_gain_levels(int n);
void wiz_monster_status(int status);

// The script.
void wiz_script_prompt();
void wiz_show_script_a();
