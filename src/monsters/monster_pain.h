// How a damaged monster takes a blow, what smart monsters learn of the player's defences, putting the
// player on a free grid, and dropping what a monster carries.
#pragma once

#include <utility>

#include "foundation/format.h"
#include "monsters/monster_type.h"

// The pain message for dam points just dealt to the monster (its hp already lowered).
void print_pain_message(int m_idx, int dam);
// Shows a formatted monster message: plainly, or through monster_msg while a monster fights a monster.
void monster_pain_text(const char* text);
template <typename... Args> void monster_pain_print(const char* fmt, Args&&... args) {
    char text[1024];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    monster_pain_text(text);
}
// Lets the monster note one of the player's defences (kinds 1-16, 30, 31, 32).
void monster_learn_resist(int m_idx, int kind);
// The smart bits of every defence the player has now (what a cheating monster knows).
u32 player_defence_bits();
// Puts the player on (y, x) when no monster stands there.
bool put_player_at(int y, int x);
// Drops every carried object near the monster's grid.
void drop_monster_objects(monster_type* m);
