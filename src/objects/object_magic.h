// Object magic: the power of a new object, fixed artifacts, egos and their random powers.
#pragma once

#include "foundation/random.h"
#include "foundation/types.h"
#include "objects/object_type.h"

// Non-zero: the power of the next apply_magic (-99 meaning power 0); cleared by the next power roll.
extern s16 forced_magic_power;

// A bonus of 0..max that grows with the level (capped at 127).
s16 m_bonus(int max, int level);

// m_bonus for one maximum and level drawn many times (a level's mana, one for every grid): the same
// draws and numbers, with the clamping and the division by the level worked out once.
struct m_bonus_plan {
    s32 max, bonus, bonus_part, spread, spread_part;
};
m_bonus_plan m_bonus_prepare(int max, int level);
inline s16 m_bonus_draw(const m_bonus_plan& p) {
    s32 bonus = p.bonus + (rand_div_fixed<128>() < p.bonus_part ? 1 : 0);
    s32 spread = p.spread + (rand_div_fixed<4>() < p.spread_part ? 1 : 0);
    s16 value = rand_normal(bonus, spread);
    if (value < 0) return 0;
    if (value > p.max) return static_cast<s16>(p.max);
    return value;
}
// Finishes a freshly prepared object: okay allows fixed artifacts; good and great force the power.
void apply_magic(object_type* o_ptr, int lev, bool okay, bool good, bool great);
// Makes the object a free fixed artifact that is made on its own (INSTA_ART).
bool make_artifact_special(object_type* o_ptr);
// Makes the object a free fixed artifact of its own tval and sval.
bool make_artifact(object_type* o_ptr);
// Gives the object an ego (good: one that costs; else a bad one), maybe a second one.
bool make_ego_item(object_type* o_ptr, bool good);
// One ego flag group's random powers; limit_blows is the caller's, shared by both egos.
void apply_ego_powers(object_type* o_ptr, u32 fego, bool* limit_blows);
// The extra random power some fixed artifacts get.
void add_artifact_extras(object_type* o_ptr);
void dragon_resist(object_type* o_ptr);
void give_random_artifact(object_type* o_ptr, int lev);
void set_stick_charges(object_type* o_ptr);
void report_object_creation(object_type* o_ptr);
