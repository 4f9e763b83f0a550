// What each rod tip does when its body is zapped, and which tips need a direction.
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/store_commands.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/effect_types.h"
#include "magic/invoke_chaos.h"
#include "magic/item_identify.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/room_light.h"
#include "magic/stat_changes.h"
#include "magic/teleport.h"
#include "cave/area_mapping.h"
#include "gamedata/object_info.h"
#include "objects/devices.h"
#include "objects/object_record.h"
#include "objects/rod_svals.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Carries out the effect of a rod tip, picked by sval, and reports whether anything was noticed,
// which decides if the body's kind is learned. The zap command first asks whether a direction is
// needed, then passes the sval on to the tips that work around the player, the aimed tips, or a
// script hook when no effect is built in. These choices compare sval ranges, so they depend on the
// numbering of the tips.
constexpr int DETECT_RAD = 25;

// The results are joined with |= because || would stop at the first cure that changed something
// and leave the other conditions in place.
bool rod_curing() {
    bool changed = set_blind(0);
    changed |= set_poisoned(0);
    changed |= set_confused(0);
    changed |= set_stun(0);
    changed |= set_cut(0);
    changed |= set_image(0);
    return changed;
}

bool rod_healing() {
    bool changed = hp_player(500);
    changed |= set_stun(0);
    changed |= set_cut(0);
    return changed;
}

bool rod_restoration() {
    bool changed = restore_level();
    for (int stat = A_STR; stat <= A_CHR; stat++)
        changed |= do_res_stat(stat, true);
    return changed;
}

// A player who is not yet fast gets a count of 16 to 45. One who is already fast gets just 5 more,
// and the false result means this zap does not teach the rod.
bool rod_speed() {
    player_type& p = *player;
    if (!p.fast) return set_fast(rand_div_int(30) + 16, 10);
    set_fast(p.fast + 5, 10);
    return false;
}

bool rod_detect_doors() {
    bool found = detect_doors(DETECT_RAD);
    found |= detect_stairs(DETECT_RAD);
    return found;
}

// The tips that work around the player; those from 13 to 27 are aimed.
bool rod_tip_around(int sval, bool* cancelled) {
    switch (sval) {
    case SV_ROD_DETECT_DOOR:
        return rod_detect_doors();
    // Backing out of the item choice sets cancelled, and zap_body then gives the mana back. The
    // true result still counts as noticed, so the rod can be learned even so.
    case SV_ROD_IDENTIFY:
        *cancelled = !ident_spell();
        return true;
    case SV_ROD_RECALL:
        recall_player(21, 15);
        return true;
    case SV_ROD_ILLUMINATION:
        return lite_area(damroll(2, 8), 2);
    case SV_ROD_MAPPING:
        map_area();
        return true;
    case SV_ROD_DETECTION:
        detect_all(DETECT_RAD);
        return true;
    case SV_ROD_PROBING:
        probing();
        return true;
    case SV_ROD_CURING:
        return rod_curing();
    case SV_ROD_HEALING:
        return rod_healing();
    case SV_ROD_RESTORATION:
        return rod_restoration();
    case SV_ROD_SPEED:
        return rod_speed();
    case SV_ROD_HAVOC:
        invoke_chaos();
        return true;
    case SV_ROD_DETECT_TRAP:
        return detect_traps(DETECT_RAD);
    case SV_ROD_HOME:
        enter_home_remote();
        return true;
    default:
        return false;
    }
}

bool rod_tip_aimed(int sval, int dir) {
    switch (sval) {
    case SV_ROD_TELEPORT_AWAY:
        return teleport_monster(dir);
    case SV_ROD_DISARMING:
        return destroy_trap(dir);
    case SV_ROD_LITE:
        msg_print("A line of blue shimmering light appears.");
        lite_line(dir);
        return true;
    case SV_ROD_SLEEP_MONSTER:
        return sleep_monster(dir);
    case SV_ROD_SLOW_MONSTER:
        return slow_monster(dir);
    case SV_ROD_DRAIN_LIFE:
        return drain_monster_life(dir, 75);
    case SV_ROD_POLYMORPH:
        return poly_monster(dir);
    case SV_ROD_ACID_BOLT:
        fire_bolt_or_beam(10, GF_ACID, dir, damroll(6, 8));
        return true;
    case SV_ROD_ELEC_BOLT:
        fire_bolt_or_beam(10, GF_ELEC, dir, damroll(3, 8));
        return true;
    case SV_ROD_FIRE_BOLT:
        fire_bolt_or_beam(10, GF_FIRE, dir, damroll(8, 8));
        return true;
    case SV_ROD_COLD_BOLT:
        fire_bolt_or_beam(10, GF_COLD, dir, damroll(5, 8));
        return true;
    case SV_ROD_ACID_BALL:
        fire_ball(GF_ACID, dir, 60, 2);
        return true;
    case SV_ROD_ELEC_BALL:
        fire_ball(GF_ELEC, dir, 32, 2);
        return true;
    case SV_ROD_FIRE_BALL:
        fire_ball(GF_FIRE, dir, 72, 2);
        return true;
    case SV_ROD_COLD_BALL:
        fire_ball(GF_COLD, dir, 48, 2);
        return true;
    default:
        return false;
    }
}

// Sval 12 lies between the two ranges, so it is not built in and goes to the script hook.
bool rod_tip_builtin(int sval) {
    return (sval >= SV_ROD_DETECT_DOOR && sval <= SV_ROD_SPEED) ||
           (sval >= SV_ROD_TELEPORT_AWAY && sval <= SV_ROD_HOME);
}

} // namespace

bool rod_needs_direction(const object_type* body) {
    const object_kind* k = object_kind_of(body);
    // A body whose kind is not yet known prompts for a direction whatever its tip, so the prompt
    // does not give away which sort of tip it holds. For a known kind, tip 5 needs none and tip 13
    // does.
    if (!k || !k->aware) return true;
    // From 12 on the tips are aimed, all but the last three.
    int tip = body->pval;
    return tip >= 12 && tip != SV_ROD_HAVOC && tip != SV_ROD_DETECT_TRAP && tip != SV_ROD_HOME;
}

bool rod_tip_effect(int sval, int dir, const object_type* body, bool* cancelled) {
    *cancelled = false;
    if (!rod_tip_builtin(sval)) {
        process_hooks(HOOK_ZAP, "(d,d)", int(body->tval), int(body->sval));
        // Reporting nothing noticed means a scripted tip does not teach the body's kind through
        // zap_body.
        return false;
    }
    // With the built-in check passed, what remains between the two bounds is 13 to 27. Sval 20
    // therefore goes to the aimed tips with its direction, while 11 and 28 work around the player
    // and ignore it.
    if (sval <= SV_ROD_SPEED || sval >= SV_ROD_HAVOC) return rod_tip_around(sval, cancelled);
    return rod_tip_aimed(sval, dir);
}
