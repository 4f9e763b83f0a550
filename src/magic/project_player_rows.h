// The effect types on the player: one row per type, run by the player pass.
#pragma once

#define PLAYER_KILLER_SIZE 80

// What the pass knows of one hit while a row runs; a row may change dam and ask for a knock-back.
struct player_hit {
    int who, r, y, x, typ;
    int dam;
    bool fuzzy;
    bool obvious;
    bool knock;
    int knock_dy, knock_dx;
    char killer[PLAYER_KILLER_SIZE];
};

// Runs the type's row on the player: its hit line when fuzzy, then its rule.
void project_player_row(player_hit& h);
// take_hit with the hit's damage and killer; false once the character is dead, so a row stops there.
bool player_hit_damage(player_hit& h);
