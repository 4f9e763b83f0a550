// Character creation: the whole birth of a new character, the wipe before it, the stat screens and the
// outfit.
#pragma once

// Creates a new character from the player's answers.
void player_birth();
// Clears the character and the per-game tables for a new game.
void player_wipe();
// Answers, stats, background and name; false to start over.
bool birth_choices();
// The point-based stat screen; false to start over.
bool point_based_stats();
// The stat roller; false to start over.
bool auto_roller();
// Gives the starting objects.
void player_outfit();
// A typed roller minimum as a stat value: with linear stats values above 18 count in steps of 18/10,
// otherwise "18/50" is 68; below 1 is no minimum (0).
int parse_stat_minimum(const char* text, bool linear);
