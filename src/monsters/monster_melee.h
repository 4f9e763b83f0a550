// Monster melee: monsters hitting the player, a symbiote its host, and monsters each other.
#pragma once

#include "foundation/types.h"
#include "monsters/monster_messages.h"

// Blow method codes, as the race file names them.
enum {
    RBM_NONE, RBM_HIT, RBM_TOUCH, RBM_PUNCH, RBM_KICK, RBM_CLAW, RBM_BITE, RBM_STING, RBM_XXX1, RBM_BUTT,
    RBM_CRUSH, RBM_ENGULF, RBM_CHARGE, RBM_CRAWL, RBM_DROOL, RBM_SPIT, RBM_EXPLODE, RBM_GAZE, RBM_WAIL,
    RBM_SPORE, RBM_XXX4, RBM_BEG, RBM_INSULT, RBM_MOAN, RBM_SHOW, RBM_COUNT
};

bool test_hit_player(int power, int level);
bool test_hit_monster(int power, int level, int armour);
// 0 for an ordinary blow, 1..7 and more the harder it landed.
int blow_critical_level(int dice, int sides, int damage);
// The hit power of a blow effect in the hit tests.
int blow_effect_power(int effect, bool symbiote);

// divis divides every blow's damage (at least 1); false when no attack took place.
bool monster_attack_player(int m_idx, int divis);
bool symbiote_attack_host(int race);
bool monster_attack_monster(int m_idx, int t_idx);
// Damage dealt to a monster by a monster (killer 0: by nobody, who gains nothing); true when the victim died.
bool hurt_monster_by_monster(int killer, int m_idx, int dam, bool* fear, const char* note);
