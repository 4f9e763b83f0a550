// Experience and the character level. Thresholds are worked in 64 bits: the largest entry times an
// experience factor of some hundreds does not fit 32 bits.
#include "player/experience.h"

#include <algorithm>

#include "cave/map_draw.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/game_modules.h"
#include "gamedata/options.h"
#include "interface/notes_file.h"
#include "objects/item_sets.h"
#include "objects/sentient_objects.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "player/abilities.h"
#include "player/corruptions.h"
#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/race_flags.h"

// What level lev + 1 needs; a level below 1 needs nothing, one past the table what its last entry asks.
static s64 exp_needed(int lev) {
    // Thresholds are counted from the level already held: exp_needed(lev) is what level lev + 1
    // costs, exp_needed(lev - 1) what lev itself costs. An entry of 1000 with an expfact of 150
    // gives 1500.
    if (lev < 1) return 0;
    lev = std::min(lev, PY_MAX_LEVEL);
    return s64(player_exp[lev - 1]) * player->expfact / 100;
}

// Takes one level away. max_plv and last_skill_level are left alone, so climbing back through the
// same levels gives no second helping of skill points and no new corruption roll.
static void level_lost() {
    player_type& p = *player;
    p.lev--;
    redraw_grid(p.py, p.px);
    p.update |= PU_BONUS | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS;
    p.redraw |= PR_TITLE | PR_LEV | PR_EXP;
    p.window |= PW_PLAYER;
    process_pending_flags();
}

static int skill_per_level() {
    s32 v = 0;
    // Without the script function v keeps its 0, and a new level brings no skill points.
    if (script_has_function("exec_module_info"))
        call_lua("exec_module_info", "s", "d", "skill_per_level", &v);
    return v;
}

static void level_gained() {
    player_type& p = *player;
    p.lev++;
    redraw_grid(p.py, p.px);
    bool corrupt = false;
    // A level counts as new only above max_plv, so a regained one skips the one-in-three
    // corruption roll. The result is kept aside and acted on at the end, after the pending work of
    // the new level has run.
    if (p.lev > p.max_plv) {
        p.max_plv = p.lev;
        corrupt = player_has_pr1(PR1_CORRUPT) && rand_div_int(3) == 0;
    }
    play_sound(6);
    cmsg_printf(TERM_L_GREEN, "Welcome to level %d.", int(p.lev));
    // last_skill_level marks the highest level already paid for in skill points.
    if (p.last_skill_level < p.lev) {
        int points = skill_per_level();
        p.skill_points = s16(p.skill_points + points);
        p.last_skill_level = p.lev;
        cmsg_printf(TERM_L_GREEN, "You can increase %d more skills.", points);
        p.redraw |= PR_STUDY;
    }
    grant_level_abilities(p.lev);
    if (take_notes && auto_notes) add_note(format_shared("Reached level %d", int(p.lev)), 'L');
    p.update |= PU_BONUS | PU_HP | PU_MANA | PU_SPELLS | PU_SANITY;
    p.redraw |= PR_TITLE | PR_LEV | PR_EXP;
    process_pending_flags();
    if (corrupt) {
        msg_print("You feel different...");
        roll_corruption_change();
    }
}

// Brings the level in line with the experience, one level at a time so that each step does its own
// updates and messages. At level 5 the character drops when below exp_needed(4) and rises on
// reaching exp_needed(5). gain_exp and lose_exp both end here.
void check_experience() {
    player_type& p = *player;
    p.exp = std::clamp<s32>(p.exp, 0, PY_MAX_EXP);
    p.max_exp = std::clamp<s32>(p.max_exp, 0, PY_MAX_EXP);
    p.max_exp = std::max(p.max_exp, p.exp);
    p.redraw |= PR_EXP;
    process_pending_flags();
    // Levels gained minus levels lost, such as -2 after two losses. The hook gets it even when it
    // is 0.
    int net = 0;
    while (p.lev > 1 && p.exp < exp_needed(p.lev - 1)) {
        level_lost();
        net--;
    }
    // A max_plev of 0 or less means no extra cap. The cap stops gains but takes no level away.
    int top = std::min<int>(PY_MAX_LEVEL, max_plev > 0 ? max_plev : PY_MAX_LEVEL);
    while (p.lev < top && p.exp >= exp_needed(p.lev)) {
        level_gained();
        net++;
    }
    process_hooks(HOOK_PLAYER_LEVEL, "(d)", net);
}

static bool learns_with_player(const object_type* o) {
    return (object_flag_word(o, 3) & TR4_ART_EXP) != 0;
}

// Splits the amount between the player and the worn objects that learn. With 300 points and two
// such objects n is 3: each object gets 300 * 2 / 9 = 66 and the player 100.
void gain_exp(s32 amount) {
    player_type& p = *player;
    int n = 1;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (const object_type* o = player_slot_object(slot); o && learns_with_player(o)) n++;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        object_type* o = player_slot_object(slot);
        if (!o || !learns_with_player(o)) continue;
        o->exp = s32(std::min<s64>(s64(o->exp) + s64(amount) * 2 / (n * 3), PY_MAX_EXP));
    }
    // Uses the whole amount, not the share, against max_exp as it was before this gain: with
    // max_exp 1000 and 101 points the first roll succeeds 100 times in 1000. The test for max_exp
    // above 0 keeps an empty range out of the roll.
    if (player_has_pr1(PR1_CORRUPT) && p.max_exp > 0 &&
        (1 + rand_div_int(p.max_exp) < amount || 1 + rand_div_int(12000000) < amount)) {
        msg_print("You feel different...");
        roll_corruption_change();
    }
    s32 share = amount / n;
    p.exp = s32(std::min<s64>(s64(p.exp) + share, PY_MAX_EXP));
    process_hooks(HOOK_PLAYER_EXP, "(d)", share);
    // While experience is below its maximum, the maximum also creeps up by a fifth of the whole
    // amount, so 300 points raise it by 60.
    if (p.exp < p.max_exp) p.max_exp = s32(std::min<s64>(s64(p.max_exp) + amount / 5, PY_MAX_EXP));
    check_experience();
}

// The loss is cut to what the player has: losing 80 from 50 takes 50 and leaves 0. max_exp is not
// lowered, which is what lets gain_exp tell later that experience was drained.
void lose_exp(s32 amount) {
    player_type& p = *player;
    amount = std::min(amount, p.exp);
    // A negative amount gives experience, no more than the most there is.
    p.exp = s32(std::min<s64>(s64(p.exp) - amount, PY_MAX_EXP));
    process_hooks(HOOK_PLAYER_EXP, "(d)", amount);
    check_experience();
}

void check_experience_obj(object_type* o) {
    o->exp = std::clamp<s32>(o->exp, 0, PY_MAX_EXP);
    // Objects need two and a half times the table entry, without expfact: an entry of 100 asks for
    // 250. elevel indexes the table, so the bound on it must be tested first.
    while (o->elevel < PY_MAX_LEVEL && o->exp >= s64(player_exp[o->elevel]) * 5 / 2) {
        // Raised before the name is built and object_gain_level runs, so both work on the new
        // level.
        o->elevel++;
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o, FALSE, 0);
        cmsg_printf(TERM_L_BLUE, "%^s gains a level!", name);
        object_gain_level(o);
    }
}
