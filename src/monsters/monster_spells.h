// Monster spells at the player and at other monsters: when a monster casts, which spells it leaves out,
// how it chooses and what each spell does.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"

// Spell numbers: 96 + bit of flags4, 128 + bit of flags5, 160 + bit of flags6. From 128 on a spell is
// magic: it can fail and anti-magic can disrupt it.
#define MONSTER_SPELL_FIRST 96
#define MONSTER_SPELL_MAGIC 128
#define MONSTER_SPELL_END 192

// The monster may spend its turn on a spell at the player, or at another monster; true when it did
// (cast, failed or disrupted).
bool monster_cast_at_player(int m_idx);
bool monster_cast_at_monster(int m_idx);

// Leaves out of the three spell words those the monster knows the player's defences make useless.
void remove_bad_spells(int m_idx, u32* f4, u32* f5, u32* f6);
// A spell of the list for the monster's state, or 0 for none.
int choose_attack_spell(int m_idx, const byte* spells, int num);
// Whether a free grid near (y, x) can take a summoned monster; a between gate near it forbids summons.
bool summon_possible(int y, int x);
// A roll against percent, halved for races that are not smart.
bool smart_chance(const monster_race* r, int percent);

// Projections from the monster at the player: a bolt, and a ball (radius below 1: 2, or 3 when powerful).
bool bolt_at_player(int m_idx, int typ, int dam);
bool ball_at_player(int m_idx, int typ, int dam, int rad);
// The same at a grid.
bool ball_at_grid(int m_idx, int y, int x, int typ, int dam, int rad);
bool bolt_at_grid(int m_idx, int y, int x, int typ, int dam);
