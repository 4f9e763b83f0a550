// The timed states: one family rule for most of them, and the setters with grades or side effects.
#include "player/timed_effects.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "gamedata/skill_info.h"
#include "magic/stat_changes.h"
#include "magic/wild_mode.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"

// Starts, extends and ends the player's timed states, telling the player and asking for
// recalculation when a state really changes. Most setters hand a counter and a timed_rule to
// timed_change, which limits the value, prints the message, stores it and passes the rule's bits
// to noticed. Stun, cuts and food compare grades instead, so crossing a threshold counts as well
// as starting or ending. A setter takes the new total, not an increment, so callers that extend a
// state add to the current counter themselves. The result says whether the change was noticed,
// except in set_rush, which returns true in both branches. The counter below is the only one given
// to timed_change that lives outside the player.
s16 no_breeds = 0;

namespace {

// This ceiling fits an s16, so the casts that store a clamped value lose nothing.
constexpr int timed_max = 10000;

// What a member of the family says and asks for.
struct timed_rule {
    const char* gain;
    const char* loss;
    u32 update = 0;
    u32 redraw = 0;
    u32 window = 0;
    bool pending = false;
    byte gain_colour = TERM_WHITE;
    byte loss_colour = TERM_WHITE;
};

// Values outside the range are pulled to its ends: -5 becomes 0, which ends a state, and 12000
// becomes 10000.
int clamp_timed(int v) {
    return v < 0 ? 0 : v > timed_max ? timed_max : v;
}

// The work of a noticed change: the disturbance, the bits, and for some states the work at once.
void noticed(u32 update, u32 redraw, u32 window, bool pending) {
    // The bits are or-ed in, so work already asked for is kept. They must be set before
    // process_pending_flags, which acts on what has been recorded, and callers store the new
    // counter before they come here.
    if (disturb_state) disturb(0, 0);
    player->update |= update;
    player->redraw |= redraw;
    player->window |= window;
    if (pending) process_pending_flags();
}

// Only a step between zero and non-zero is noticed. From 0 to 20 prints the gain message, from 5
// to 0 the loss message, while 20 to 35 just stores the new time and returns false.
bool timed_change(s16& counter, int v, const timed_rule& rule) {
    v = clamp_timed(v);
    bool notice = false;
    if (v && !counter) {
        cmsg_print(rule.gain_colour, rule.gain);
        notice = true;
    } else if (!v && counter) {
        cmsg_print(rule.loss_colour, rule.loss);
        notice = true;
    }
    // Stored before noticed runs, because a rule with pending set recalculates at once and must
    // see the new value.
    counter = s16(v);
    if (!notice) return false;
    noticed(rule.update, rule.redraw, rule.window, rule.pending);
    return true;
}

// A temporary bonus that the bonus calculation reads; not run at once.
timed_rule bonus(const char* gain, const char* loss) {
    return timed_rule{gain, loss, PU_BONUS};
}

// A state whose work is run at once.
timed_rule now(const char* gain, const char* loss, u32 update = 0, u32 redraw = 0, u32 window = 0) {
    // The values are matched to the fields by position, so reordering timed_rule would silently
    // change what these rules ask for.
    return timed_rule{gain, loss, update, redraw, window, true};
}

// Works on its own copy of the rule, so it can wrap the result of either bonus or now.
timed_rule coloured(timed_rule rule, byte gain_colour, byte loss_colour) {
    rule.gain_colour = gain_colour;
    rule.loss_colour = loss_colour;
    return rule;
}

// The order of the array must match the A_ stat indexes, and stat must lie within 0 to STAT_COUNT
// - 1. It is filled on each call, so it reflects the current sustains.
bool sustained(int stat) {
    const s8 sustains[STAT_COUNT] = {player->sustain_str, player->sustain_int, player->sustain_wis,
                                     player->sustain_dex, player->sustain_con, player->sustain_chr};
    return sustains[stat] != 0;
}

// The upper bounds belong to the lower grade: 50 is grade 1, 51 grade 2, 101 grade 3. The result
// also indexes the messages in set_stun, so a new grade needs a new message.
int stun_grade(int v) {
    return v > 100 ? 3 : v > 50 ? 2 : v > 0 ? 1 : 0;
}

// Bounds work as for stun: 10 is grade 1, 11 grade 2, and 1001 reaches the highest, 7. set_cut
// uses the grade as an index into its table of messages.
int cut_grade(int v) {
    return v > 1000 ? 7 : v > 200 ? 6 : v > 100 ? 5 : v > 50 ? 4 : v > 25 ? 3 : v > 10 ? 2 : v > 0 ? 1 : 0;
}

// Here a threshold belongs to the higher grade: exactly PY_FOOD_ALERT gives 3, one less gives 2.
// Grade 0 is fainting and 5 is gorged.
int food_grade(int v) {
    return v < PY_FOOD_FAINT ? 0 : v < PY_FOOD_WEAK ? 1 : v < PY_FOOD_ALERT ? 2 : v < PY_FOOD_FULL ? 3 : v < PY_FOOD_MAX ? 4 : 5;
}

// A blow to the head on a fresh or worse stun: INT or WIS, or both, unless sustained.
void head_blow() {
    msg_print("A vicious blow hits your head.");
    // Two times in three a single stat is struck, INT or WIS at even odds; otherwise both are.
    // Each sustain is tested separately, so holding one stat does not spare the other.
    if (rand_div_int(3)) {
        int stat = rand_div_int(2) ? A_INT : A_WIS;
        if (!sustained(stat)) do_dec_stat(stat, 2);
    } else {
        if (!sustained(A_INT)) do_dec_stat(A_INT, 2);
        if (!sustained(A_WIS)) do_dec_stat(A_WIS, 2);
    }
}

// The thing growing in the player is born on a floor grid nearby, or dies.
void parasite_ends(int race) {
    // Rolls of 80 and above, one in five, end without a birth.
    if (rand_div_int(100) >= 80) {
        cmsg_print(TERM_L_BLUE, "The hideous thing growing in you seems to die.");
        return;
    }
    // Tries are used up only by grids that are out of bounds or unsuitable. The first suitable
    // grid settles the matter, since the function returns whether or not the monster could be
    // placed there.
    for (int tries = 0; tries < 500; tries++) {
        int y = player->py, x = player->px;
        scatter(&y, &x, player->py, player->px, 10, 0);
        if (!in_bounds_inner(y, x)) continue;
        int feat = cave_grid[y][x].feat;
        // A monster trap is refused even where its feature counts as floor.
        if (!(f_info[feat].flags1 & FF1_FLOOR) || feat == FEAT_MON_TRAP) continue;
        if (place_monster_one(y, x, race, 0, false, MSTATUS_ENEMY)) {
            char name[MONSTER_DESC_SIZE];
            monster_race_desc(name, race, 0);
            cmsg_printf(TERM_L_BLUE, "Your body convulse and spawn %s.", name);
            // The birth costs 750 food but leaves at least 100: 5000 becomes 4250, and 600 becomes
            // 100, not -150. The field is written directly, so set_food prints no hunger message
            // for it.
            int food = player->food - 750;
            player->food = s16(food < 100 ? 100 : food);
        }
        return;
    }
}

} // namespace

bool set_project(int v, int gf, int dam, int rad, int flag) {
    // The details are stored on each call, so extending a running effect also replaces its type,
    // damage, radius and flag.
    player->tim_project_gf = s16(gf);
    player->tim_project_dam = s16(dam);
    player->tim_project_rad = s16(rad);
    player->tim_project_flag = s16(flag);
    return timed_change(player->tim_project, v, bonus("Your weapon starts glowing.", "Your weapon stops glowing."));
}

// Both strengths are overwritten even while the roots already hold, so a caller that only wants
// more time must pass the current ones again.
bool set_roots(int v, int ac, int dam) {
    player->tim_roots_ac = s16(ac);
    player->tim_roots_dam = s16(dam);
    return timed_change(player->tim_roots, v,
                        bonus("Roots dive into the floor from your feet.", "The roots of your feet suddenly vanish."));
}

// The two kinds of breath keep separate counters, so one can run out while the other goes on, and
// each call touches just one of them.
bool set_tim_breath(int v, bool magical) {
    if (magical)
        return timed_change(player->tim_magic_breath, v,
                            bonus("Air seems to fill your lungs without breathing.", "You need to breathe again."));
    return timed_change(player->tim_water_breath, v,
                        bonus("Water seems to fill your lungs.", "The water filling your lungs evaporates."));
}

bool set_absorb_soul(int v) {
    return timed_change(player->tim_absorb_soul, v,
                        coloured(bonus("You start absorbing souls of your foes.", "You stop absorbing souls of dead foes."),
                                 TERM_L_DARK, TERM_L_DARK));
}

bool set_disrupt_shield(int v) {
    return timed_change(player->disrupt_shield, v,
                        coloured(bonus("You feel invulnerable.", "You are more vulnerable."), TERM_L_BLUE, TERM_L_RED));
}

bool set_prob_travel(int v) {
    return timed_change(player->prob_travel, v, bonus("You feel instable.", "You are more stable."));
}

bool set_invis(int v, int power) {
    // The newest power wins, even if it is weaker than the one in force.
    player->tim_inv_pow = s16(power);
    return timed_change(player->tim_invisible, v,
                        bonus("You feel your body fade away.", "You are no longer invisible."));
}

bool set_poison(int v) {
    return timed_change(player->tim_poison, v,
                        bonus("Your hands are dripping with venom.", "The venom source dries out."));
}

bool set_no_breeders(int v) {
    // The global counter goes by reference like the player's own, so it gets the same limits,
    // messages and bonus request.
    return timed_change(no_breeds, v,
                        bonus("You feel an anti-sexual aura.", "You no longer feel an anti-sexual aura."));
}

bool set_tim_deadly(int v) {
    return timed_change(player->tim_deadly, v,
                        bonus("You feel extremely accurate.", "You are suddenly much less accurate."));
}

bool set_tim_ffall(int v) {
    return timed_change(player->tim_ffall, v, bonus("You feel very light.", "You are suddenly heavier."));
}

bool set_tim_fly(int v) {
    return timed_change(player->tim_fly, v,
                        bonus("You feel able to reach the clouds.", "You are suddenly a lot heavier."));
}

bool set_meditation(int v) {
    timed_rule rule = bonus("You start meditating on yourself...", "You stop your self meditation.");
    // Mana is recalculated along with the bonuses, both when meditation starts and when it stops.
    rule.update |= PU_MANA;
    return timed_change(player->meditation, v, rule);
}

bool set_tim_reflect(int v) {
    return timed_change(player->tim_reflect, v,
                        bonus("You start reflecting the world around you.", "You stop reflecting."));
}

bool set_tim_res_time(int v) {
    return timed_change(player->tim_res_time, v,
                        bonus("You are now protected against the space-time distortions.",
                              "You are no longer protected against the space-time distortions."));
}

bool set_tim_fire_aura(int v) {
    return timed_change(player->tim_fire_aura, v,
                        bonus("You are enveloped in flames.", "You are no longer enveloped in flames."));
}

bool set_strike(int v) {
    return timed_change(player->strike, v, bonus("You feel very accurate.", "You are no longer very accurate."));
}

bool set_oppose_ld(int v) {
    return timed_change(player->oppose_ld, v,
                        bonus("You feel protected against the light's fluctuation.",
                              "You are no longer protected against the light's fluctuation."));
}

bool set_oppose_cc(int v) {
    return timed_change(player->oppose_cc, v,
                        bonus("You feel protected against raw chaos.", "You are no longer protected against chaos."));
}

bool set_oppose_ss(int v) {
    return timed_change(player->oppose_ss, v,
                        bonus("You feel protected against the ravages of sound and shards.",
                              "You are no longer protected against the ravages of sound and shards."));
}

bool set_oppose_nex(int v) {
    return timed_change(player->oppose_nex, v,
                        bonus("You feel protected against the strange forces of nexus.",
                              "You are no longer protected against the strange forces of nexus."));
}

// Losing and regaining sight both change what can be shown, so the view, the monsters and the map
// are redone at once, not at the next pending update.
bool set_blind(int v) {
    return timed_change(player->blind, v,
                        now("You are blind!", "You can see again.", PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS,
                            PR_MAP | PR_BLIND, PW_OVERHEAD));
}

bool set_lite(int v) {
    return timed_change(player->tim_lite, v,
                        now("You suddenly seem brighter!", "You are no longer bright.", PU_VIEW | PU_MONSTERS, PR_MAP,
                            PW_OVERHEAD));
}

// No update bits are asked for: the start and the end only redraw the status display, as for
// poison, fear and paralysis below.
bool set_confused(int v) {
    return timed_change(player->confused, v, now("You are confused!", "You feel less confused now.", 0, PR_CONFUSED));
}

bool set_poisoned(int v) {
    return timed_change(player->poisoned, v, now("You are poisoned!", "You are no longer poisoned.", 0, PR_POISONED));
}

bool set_afraid(int v) {
    return timed_change(player->afraid, v, now("You are terrified!", "You feel bolder now.", 0, PR_AFRAID));
}

bool set_paralyzed(int v) {
    return timed_change(player->paralyzed, v, now("You are paralyzed!", "You can move again.", 0, PR_STATE));
}

// The monsters and the map are refreshed at both ends, because hallucination changes how they look
// and not what is there.
bool set_image(int v) {
    return timed_change(player->image, v,
                        now("Oh, wow! Everything looks so cosmic now!", "You can see clearly again.", PU_MONSTERS,
                            PR_MAP, PW_OVERHEAD | PW_M_LIST));
}

bool set_light_speed(int v) {
    return timed_change(player->lightspeed, v,
                        now("You feel as if time has stopped!", "You feel time returning to its normal rate.", PU_BONUS));
}

bool set_fast(int v, int speed) {
    // v is clamped here too, so a negative time clears the speed just as 0 does. While haste runs
    // on, the newest speed replaces the old one: set_fast(20, 10) leaves 10 whatever was there.
    player->fast_speed = s16(clamp_timed(v) ? speed : 0);
    return timed_change(player->fast, v,
                        now("You feel yourself moving faster!", "You feel yourself slow down.", PU_BONUS));
}

bool set_slow(int v) {
    return timed_change(player->slow, v,
                        now("You feel yourself moving slower!", "You feel yourself speed up.", PU_BONUS));
}

bool set_shield(int v, int power, int opt, int opt2, int opt3) {
    // Ending the shield clears its power, but the three options keep whatever this call passed.
    player->shield_power = s16(clamp_timed(v) ? power : 0);
    player->shield_opt = s16(opt);
    player->shield_opt2 = s16(opt2);
    player->shield_opt3 = s16(opt3);
    return timed_change(player->shield, v,
                        now("A mystic shield forms around your body!", "Your mystic shield crumbles away.", PU_BONUS));
}

bool set_blessed(int v) {
    return timed_change(player->blessed, v, now("You feel righteous!", "The prayer has expired.", PU_BONUS));
}

// Hit points are recalculated as well as bonuses, at the start and at the end.
bool set_hero(int v) {
    return timed_change(player->hero, v, now("You feel like a hero!", "The heroism wears off.", PU_BONUS | PU_HP));
}

bool set_holy(int v) {
    return timed_change(player->holy, v, now("You feel a holy aura around you!", "The holy aura vanishes.", PU_BONUS));
}

bool set_walk_water(int v) {
    return timed_change(player->walk_water, v,
                        now("You feel strangely insubmersible!", "You are no longer insubmersible.", PU_BONUS));
}

bool set_shero(int v) {
    return timed_change(player->shero, v,
                        now("You feel like a killing machine!", "You feel less Berserk.",
                            PU_BONUS | PU_HP | PU_MONSTERS, PR_MAP, PW_OVERHEAD));
}

// No bits are given, so the counter itself is the whole effect here; the change still disturbs the
// player and runs any work already pending. The temporary resistances to the elements do the same.
bool set_protevil(int v) {
    return timed_change(player->protevil, v, now("You feel safe from evil!", "You no longer feel safe from evil."));
}

bool set_protgood(int v) {
    return timed_change(player->protgood, v, now("You feel safe from good!", "You no longer feel safe from good."));
}

bool set_protundead(int v) {
    return timed_change(player->protundead, v,
                        now("You feel safe from undead!", "You no longer feel safe from undead."));
}

bool set_shadow(int v) {
    return timed_change(player->tim_wraith, v,
                        now("You leave the physical world and turn into a wraith-being!", "You feel opaque.",
                            PU_BONUS | PU_MONSTERS, PR_MAP, PW_OVERHEAD));
}

bool set_invuln(int v) {
    return timed_change(player->invuln, v,
                        coloured(now("Invulnerability!", "The invulnerability wears off.", PU_BONUS | PU_MONSTERS,
                                     PR_MAP, PW_OVERHEAD),
                                 TERM_L_BLUE, TERM_L_RED));
}

bool set_tim_esp(int v) {
    return timed_change(player->tim_esp, v,
                        now("You feel your consciousness expand!", "Your consciousness contracts again.",
                            PU_BONUS | PU_MONSTERS));
}

bool set_tim_thunder(int v, int p1, int p2) {
    // Both parameters are replaced on every call, before the counter is looked at.
    player->tim_thunder_p1 = s16(p1);
    player->tim_thunder_p2 = s16(p2);
    return timed_change(player->tim_thunder, v,
                        now("The air around you charges with lightning!", "The air around you discharges.",
                            PU_BONUS | PU_MONSTERS));
}

bool set_tim_invis(int v) {
    return timed_change(player->tim_invis, v,
                        now("Your eyes feel very sensitive!", "Your eyes feel less sensitive.", PU_BONUS | PU_MONSTERS));
}

bool set_tim_infra(int v) {
    return timed_change(player->tim_infra, v,
                        now("Your eyes begin to tingle!", "Your eyes stop tingling.", PU_BONUS | PU_MONSTERS));
}

bool set_mental_barrier(int v) {
    return timed_change(player->tim_mental_barrier, v,
                        now("Your mind grows stronger!", "Your mind is no longer especially strong."));
}

bool set_oppose_acid(int v) {
    return timed_change(player->oppose_acid, v,
                        now("You feel resistant to acid!", "You feel less resistant to acid."));
}

bool set_oppose_elec(int v) {
    return timed_change(player->oppose_elec, v,
                        now("You feel resistant to electricity!", "You feel less resistant to electricity."));
}

bool set_oppose_fire(int v) {
    return timed_change(player->oppose_fire, v,
                        now("You feel resistant to fire!", "You feel less resistant to fire."));
}

bool set_oppose_cold(int v) {
    return timed_change(player->oppose_cold, v,
                        now("You feel resistant to cold!", "You feel less resistant to cold."));
}

bool set_oppose_pois(int v) {
    return timed_change(player->oppose_pois, v,
                        now("You feel resistant to poison!", "You feel less resistant to poison."));
}

bool set_tim_regen(int v, int power) {
    // The strength follows the latest call, even when the time is only being extended.
    player->tim_regen_pow = s16(power);
    return timed_change(player->tim_regen, v,
                        now("Your body regeneration abilities greatly increase!",
                            "Your body regeneration abilities becomes normal again."));
}

// Does not use timed_change because the form is tied to the start and the end. While a form lasts,
// another call changes only the time and the level; the form itself stays until the counter
// reaches 0.
bool set_mimic(int v, int form, int level) {
    v = clamp_timed(v);
    bool notice = false;
    if (v && !player->tim_mimic) {
        msg_print("You feel your body change.");
        player->mimic_form = byte(form);
        notice = true;
    } else if (!v && player->tim_mimic) {
        msg_print("You are no longer transformed.");
        player->mimic_form = 0;
        // The test reads the argument, since mimic_form has just been cleared, so the caller
        // ending a bear form has to name it. The other checks keep the write inside a loaded skill
        // table.
        if (form == get_mimic_form("Bear") && s_info && SKILL_BEAR < max_s_idx) s_info[SKILL_BEAR].hidden = TRUE;
        notice = true;
    }
    player->tim_mimic = s16(v);
    player->mimic_level = s16(level);
    if (!notice) return false;
    // The title is redrawn and the body, sanity and bonuses are recalculated, but with pending
    // false this waits for the next update.
    noticed(PU_BONUS | PU_BODY | PU_SANITY, PR_TITLE, 0, false);
    return true;
}

bool set_parasite(int v, int race) {
    v = clamp_timed(v);
    bool notice = false;
    if (v && !player->parasite) {
        msg_print("You feel something growing in you.");
        notice = true;
    } else if (!v && player->parasite) {
        // The stored race is the one that is born, so this must come before the assignment below
        // replaces it with the argument.
        parasite_ends(player->parasite_r_idx);
        notice = true;
    }
    player->parasite = s16(v);
    player->parasite_r_idx = s16(race);
    if (!notice) return false;
    noticed(PU_BONUS, 0, 0, false);
    return true;
}

bool set_rush(int v) {
    // Held to at least 1 so that the random ranges below are never empty.
    int lev = player->lev > 0 ? player->lev : 1;
    if (v == 0) {
        player->tim_rush = 0;
        // One roll shortens both penalties. At level 30 it is 0 to 29, giving paralysis of 20 to
        // 49 and slowness of 40 to 98; at level 50 the best rolls bring both down to 0. The
        // setters take totals, so these replace any paralysis or slowness already running.
        int b = rand_div_int(lev);
        set_paralyzed(49 - b);
        set_slow(98 - b - rand_div_int(lev));
        return true;
    }
    player->tim_rush = s16(clamp_timed(v));
    // The rush time is added to what each state has left: heroism of 15 with a rush of 20 becomes
    // 35.
    set_hero(player->hero + v);
    set_tim_deadly(player->tim_deadly + v);
    set_strike(player->strike + v);
    // The chance is half the level in percent, 15 at level 30. Failing it gives ordinary haste of
    // 10, so one of the two speeds is always extended. The roll for telepathy is separate.
    if (rand_div_int(100) < lev / 2) set_light_speed(player->lightspeed + v);
    else set_fast(player->fast + v, 10);
    if (rand_div_int(100) < lev / 2) set_tim_esp(player->tim_esp + v);
    return true;
}

bool set_stun(int v) {
    v = clamp_timed(v);
    // Immunity forces the value to 0 before the grades are compared, so it also cures a stun
    // already present: 60 falls from grade 2 to 0 with the usual message.
    if (player_has_pr1(PR1_NO_STUN)) v = 0;
    int old_grade = stun_grade(player->stun), new_grade = stun_grade(v);
    bool notice = false;
    // Only a higher grade counts as worse: going from 40 to 60 prints a message and may cause a
    // head blow, while 60 to 90 just stores the value.
    if (new_grade > old_grade) {
        static const char* const stunned[] = {nullptr, "You have been stunned.", "You have been heavily stunned.",
                                              "You have been knocked out."};
        msg_print(stunned[new_grade]);
        // The first test grows with the stun: at 100 it holds for 99 rolls in 1000, and above 1000
        // it is certain. Failing it still leaves one chance in sixteen.
        if (1 + rand_div_int(1000) < v || rand_div_int(16) == 0) head_blow();
        notice = true;
    } else if (new_grade < old_grade) {
        if (new_grade == 0) {
            msg_print("You are no longer stunned.");
            if (disturb_state) disturb(0, 0);
        }
        // A drop to a lower grade that is not 0 prints nothing but still counts as noticed, so the
        // bonuses are recalculated.
        notice = true;
    }
    player->stun = s16(v);
    if (!notice) return false;
    noticed(PU_BONUS, PR_STUN, 0, true);
    return true;
}

bool set_cut(int v) {
    v = clamp_timed(v);
    // As with stun, the immunity heals an existing cut and does not merely block new ones.
    if (player_has_pr1(PR1_NO_CUT)) v = 0;
    int old_grade = cut_grade(player->cut), new_grade = cut_grade(v);
    bool notice = false;
    if (new_grade > old_grade) {
        // Entry 0 is a placeholder: this branch needs a grade above the old one, so the index is
        // at least 1.
        static const char* const cuts[] = {
            nullptr,
            "You have been given a graze.",
            "You have been given a light cut.",
            "You have been given a bad cut.",
            "You have been given a nasty cut.",
            "You have been given a severe cut.",
            "You have been given a deep gash.",
            "You have been given a mortal wound.",
        };
        msg_print(cuts[new_grade]);
        // The odds are those of the head blow. A sustained CHR skips the message as well as the
        // loss.
        if ((1 + rand_div_int(1000) < v || rand_div_int(16) == 0) && !player->sustain_chr) {
            msg_print("You have been horribly scarred.");
            do_dec_stat(A_CHR, 2);
        }
        notice = true;
    } else if (new_grade < old_grade) {
        if (new_grade == 0) {
            msg_print("You are no longer bleeding.");
            if (disturb_state) disturb(0, 0);
        }
        notice = true;
    }
    player->cut = s16(v);
    if (!notice) return false;
    noticed(PU_BONUS, PR_CUT, 0, true);
    return true;
}

bool set_food(int v) {
    // Food has its own ceiling instead of the timed one, which leaves 5000 points of room above
    // the point where the player counts as gorged.
    v = v < 0 ? 0 : v > PY_FOOD_MAX + 5000 ? PY_FOOD_MAX + 5000 : v;
    int old_grade = food_grade(player->food), new_grade = food_grade(v);
    if (new_grade > old_grade) {
        // Rising cannot end at grade 0, so the first entry is never printed. A jump over several
        // grades prints only the message of the grade reached.
        static const char* const better[] = {nullptr, "You are still weak.", "You are still hungry.",
                                             "You are no longer hungry.", "You are full!",
                                             "You have gorged yourself!"};
        msg_print(better[new_grade]);
    } else if (new_grade < old_grade) {
        // Falling cannot end at grade 5, so this table has one entry fewer than the other.
        static const char* const worse[] = {"You are getting faint from hunger!", "You are getting weak from hunger!",
                                            "You are getting hungry.", "You are no longer full.",
                                            "You are no longer gorged."};
        msg_print(worse[new_grade]);
        // Grades 0 and 1 are faint and weak, reached here only by a drop; the call does nothing
        // unless the player is travelling the wilderness map.
        if (new_grade <= 1) stop_wild_travel();
    }
    player->food = s16(v);
    // Within one grade the new amount is kept quietly, so ordinary digestion neither disturbs the
    // player nor recalculates anything.
    if (new_grade == old_grade) return false;
    noticed(PU_BONUS, PR_HUNGER, 0, true);
    return true;
}

void stop_wild_travel() {
    // Both mode flags and the surface level are required, so a call from a dungeon or from the
    // ordinary view leaves everything as it is.
    if (!player->wild_mode || !player->old_wild_mode || dun_level != 0) return;
    // In this mode the player's grid is the position on the wilderness map, so it must be copied
    // before the mode switch.
    player->wilderness_x = player->px;
    player->wilderness_y = player->py;
    change_wild_mode();
    // The player gets energy to act after the switch, and the action under way costs nothing.
    player->energy = 100;
    energy_use = 0;
}
