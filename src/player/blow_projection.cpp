// The effect tables of the player's monster blows and of death explosions, and the projection they use.
#include "player/blow_projection.h"

#include "magic/project.h"
#include "monsters/blow_effects.h"

// Turns the effect code of a monster blow into the type of projection it sends. There are two
// separate tables, one for blows the player strikes with and one for a monster's exploding death.
// They agree on poison, the four elements, confusion and time, but an unlisted code gives 0 in the
// first and GF_MISSILE in the second. The pointer starts at project and can be aimed elsewhere
// while the program runs.
blow_project_fn blow_project = project;

int blow_effect_projection(int effect, bool worn_body) {
    switch (effect) {
    case RBE_HURT:
    case RBE_INSANITY:
    case RBE_BLIND:
    case RBE_LOSE_STR:
    case RBE_LOSE_INT:
    case RBE_LOSE_WIS:
    case RBE_LOSE_DEX:
    case RBE_LOSE_CON:
    case RBE_LOSE_CHR:
    case RBE_LOSE_ALL:
    case RBE_SHATTER:
    case RBE_PARASITE:
        return GF_MISSILE;
    case RBE_POISON:
    case RBE_DISEASE:
        return GF_POIS;
    case RBE_UN_BONUS:
    case RBE_UN_POWER:
        return GF_DISENCHANT;
    case RBE_ABOMINATION:
        // A worn body gets the same 0 as the default case, so this blow then projects nothing.
        return worn_body ? 0 : GF_DISENCHANT;
    case RBE_ACID:
        return GF_ACID;
    case RBE_ELEC:
        return GF_ELEC;
    case RBE_FIRE:
        return GF_FIRE;
    case RBE_COLD:
        return GF_COLD;
    case RBE_CONFUSE:
    case RBE_HALLU:
        return GF_CONFUSION;
    case RBE_TERRIFY:
        return GF_TURN_ALL;
    case RBE_PARALYZE:
        return GF_OLD_SLEEP;
    case RBE_EXP_10:
    case RBE_EXP_20:
    case RBE_EXP_40:
    case RBE_EXP_80:
        return GF_NETHER;
    case RBE_TIME:
        return GF_TIME;
    default:
        return 0; // the eating blows and no effect project nothing
    }
}

int death_explosion_projection(int effect) {
    switch (effect) {
    case RBE_POISON:
    case RBE_DISEASE:
        return GF_POIS;
    case RBE_UN_BONUS:
        return GF_DISENCHANT;
    case RBE_ACID:
        return GF_ACID;
    case RBE_ELEC:
        return GF_ELEC;
    case RBE_FIRE:
        return GF_FIRE;
    case RBE_COLD:
        return GF_COLD;
    case RBE_CONFUSE:
    case RBE_HALLU:
        return GF_CONFUSION;
    case RBE_SHATTER:
        // The blow table gives GF_MISSILE for this code, so the two switches cannot be merged.
        return GF_ROCKET;
    case RBE_TIME:
        return GF_TIME;
    default:
        return GF_MISSILE;
    }
}
