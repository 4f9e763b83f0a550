// Putting monsters on the level: one monster with every refusal rule, its pack and escorts, a random
// monster at a grid or somewhere on the level, hordes, and objects handed to monsters.
#pragma once

#include "foundation/types.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"

#define MSTATUS_ENEMY -2
#define MSTATUS_NEUTRAL_M -1
#define MSTATUS_NEUTRAL 0
#define MSTATUS_NEUTRAL_P 1
#define MSTATUS_FRIEND 2
#define MSTATUS_PET 3
#define MSTATUS_COMPANION 4

// The group builder's list holds at most this many members.
#define MONSTER_GROUP_MAX 32

// One byte per race: set around a call to let a race the allocator never makes on its own be placed.
// Null until the monster tables exist.
extern byte* m_allow_special;

extern s16 new_m_idx;              // the slot handed to the monster being made
extern s16 last_placed_m_idx;      // the last monster placed
extern bool place_monster_no_drop; // the next monster made carries nothing
extern bool unique_limit_override; // a unique may be made past its count
extern s16 place_monster_idx;      // the escort leader's race, for race_ok_escort

// The new monster's slot, or 0 when a rule refuses it (then nothing has changed).
s16 place_monster_one(int y, int x, int r_idx, int ego, bool slp, int status);
// A pack of the race around (y, x), where the first member already stands; always true.
bool place_race_group(int y, int x, int r_idx, bool slp, int status);
// The race at the grid (with its pack and escorts when grp); false when the first monster does not stand.
bool place_monster_aux(int y, int x, int r_idx, bool slp, bool grp, int status);
// A random hostile race for monster_level at the grid; false when none was placed.
bool place_monster(int y, int x, bool slp, bool grp);
bool place_monster_horde(int y, int x);
// A random monster on an open grid farther than dis from the player.
bool place_random_monster(int dis, bool slp);
// Gives the monster a copy of the object (lost, with its artifact made available again, when the object
// list is full).
void monster_carry(monster_type* m_ptr, int m_idx, const object_type* o_ptr);
bool is_randart_kind(int k_idx);
bool race_ok_escort(int r_idx);
// The race's hit points (rolled, or the most when it forces them), blows, armour, level, speed and the
// experience for that level, written into the monster.
void take_race_numbers(monster_type* m, const monster_race* r);
// Open for a monster: a floor that is no monster trap, with no monster and not the player on it.
bool grid_open_for_monster(int y, int x);
// Glyphs, void gates, altars and the pattern take no new monster.
bool feature_refuses_monsters(int feat);

// put_player_at is the monster pain unit's.
#include "monsters/monster_pain.h"
