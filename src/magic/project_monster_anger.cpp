// Which of the player's projections turn a monster that is not hostile against the player; a module's
// own types are decided by its scripts.
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/monster_hit.h"
#include "monsters/monster_flags.h"

namespace {

// Answers whether a projection angers a monster, changing nothing itself: anger() asks, for the
// player's projections on monsters that are not hostile, and then changes the side. Known types
// are settled by a fixed no, a race flag or a roll. The rest come to this function, where a type
// that no script handles angers.
bool script_angers(const monster_hit& h) {
    if (!process_hooks_results(HOOK_GF_EXEC, "d", "(s,d,d,d,d,d,d,M)", "angry", h.who, h.typ, h.dam, h.r, h.y,
                               h.x, h.m))
        return true;
    return hook_results[0].num != 0;
}

} // namespace

bool projection_angers(const monster_hit& h) {
    const u32 f2 = h.race.flags2, f3 = h.race.flags3;
    switch (h.typ) {
    case GF_DARK_WEAK:
    case GF_OLD_HEAL:
    case GF_OLD_SPEED:
    case GF_AWAY_UNDEAD:
    case GF_AWAY_EVIL:
    case GF_AWAY_ALL:
    case GF_CHARM:
    case GF_CONTROL_UNDEAD:
    case GF_CONTROL_ANIMAL:
    case GF_JAM_DOOR:
    case GF_IDENTIFY:
    case GF_RAISE:
    case GF_STAR_CHARM:
    case GF_CONTROL_DEMON:
    case GF_RAISE_DEMON:
    case GF_CHARM_UNMOVING:
        return false;
    case GF_LITE:
    case GF_LITE_WEAK:
        return f3 & RF3_HURT_LITE;
    case GF_KILL_WALL:
        return f3 & RF3_HURT_ROCK;
    case GF_HOLY_FIRE:
        // A race that is neither good nor evil is angered too.
        return !(f3 & RF3_GOOD);
    case GF_TURN_UNDEAD:
    case GF_DISP_UNDEAD:
        return f3 & RF3_UNDEAD;
    case GF_TURN_EVIL:
    case GF_DISP_EVIL:
        return f3 & RF3_EVIL;
    case GF_DISP_GOOD:
        return f3 & RF3_GOOD;
    case GF_DISP_DEMON:
    case GF_TRAP_DEMONSOUL:
        return f3 & RF3_DEMON;
    case GF_DISP_LIVING:
        // Either flag alone is enough to keep the monster calm.
        return !(f3 & (RF3_UNDEAD | RF3_NONLIVING));
    case GF_PSI:
    case GF_PSI_DRAIN:
        return !(f2 & RF2_EMPTY_MIND);
    case GF_DOMINATION:
        return !(f3 & RF3_NO_CONF);
    case GF_OLD_CLONE:
    case GF_OLD_POLY:
        // One chance in eight, rolled anew on each call, so a second call for the same hit may
        // answer differently.
        return rand_div_int(8) == 0;
    default:
        // GF_OLD_SLEEP and GF_STUN, for example, have no case above and end here.
        return script_angers(h);
    }
}
