// The world step's parts about the player's body: damage from the surroundings, food, regeneration,
// piety, the timed counters and recovery, and the drains.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/energy_table.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/player_turn.h"
#include "game/world.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "interface/text_line_readers.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "magic/stat_changes.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_turn.h"
#include "game/turn_globals.h"
#include "objects/flavors.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/screen_dump.h"
#include "player/abilities.h"
#include "player/derived_pools.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Length of day and of night in game turns: turn / half_day is even by day, so turns 0 to 57599
// are day and 57600 to 115199 night.
constexpr s32 half_day = 57600;
// Regeneration rate of a well-fed player, in the unit of 1/65536 of the maximum that regenerate_hp
// takes.
constexpr int base_regen = 197;

bool on_overview() {
    return player->wild_mode != 0;
}

// A light of the kinds that burn those hurt by light (svals 100..106 but 103).
bool scorching_light(const object_type& o) {
    return o.k_idx && o.sval >= 100 && o.sval <= 106 && o.sval != 103;
}

// Sunlight and the wielded light are tested separately, so both can burn on the same step. Either
// one also sets step.no_regen, which world_food_and_regeneration reads later.
void light_damage(world_step& step) {
    if (!player->sensible_lite) return;
    // The sun needs the surface, daytime and a lit grid; the overview map is exempt.
    if (dun_level == 0 && !on_overview() && (turn / half_day) % 2 == 0 &&
        (cave_grid[player->py][player->px].info & CAVE_GLOW)) {
        msg_print("The sun's rays scorch your undead flesh!");
        take_hit(1, "sunlight");
        step.no_regen = true;
        // Ends travel in the wilderness so that the player does not go on walking through the sun.
        stop_wild_travel();
    }
    object_type& light = player->inventory_real[INVEN_LITE];
    if (scorching_light(light)) {
        char short_name[OBJECT_NAME_SIZE], full_name[OBJECT_NAME_SIZE], cause[OBJECT_NAME_SIZE + 16];
        object_desc_buf(short_name, &light, FALSE, 0);
        object_desc_buf(full_name, &light, TRUE, 0);
        msg_printf("The %s scorches your undead flesh!", short_name);
        step.no_regen = true;
        // The cause of death uses the full description, the message the short one. The buffer is
        // 16 longer than a name, which leaves room for "wielding ".
        std::snprintf(cause, sizeof(cause), "wielding %s", full_name);
        take_hit(1, cause);
    }
}

// Each early return is a way of being at ease in the grid: a floor other than a monster trap,
// trees for a tree walker or flyer, and a climbable grid for a climber. What remains hurts just
// semi-wraiths outside wraith form.
void wall_damage(world_step& step) {
    const cave_type& c = cave_grid[player->py][player->px];
    u32 f = f_info[c.feat].flags1;
    if ((f & FF1_FLOOR) && c.feat != FEAT_MON_TRAP) return;
    if (c.feat == FEAT_TREES && (has_ability(AB_TREE_WALK) || player->fly)) return;
    if (player->climb && (f & FF1_CAN_CLIMB)) return;
    if (player_has_pr1(PR1_SEMI_WRAITH) && !player->wraith_form && (f & FF1_CAN_PASS)) {
        // The hit is held to one less than the current hit points: at level 30 it is 7, but 4 with
        // 5 hit points left. With 1 left there is no hit, yet regeneration still stops.
        int d = std::min(player->lev / 5 + 1, player->chp - 1);
        if (d > 0) take_hit(d, " walls ...");
        step.no_regen = true;
    }
}

// Food used every 100 game turns. Speed sets the base, and magic that works on the body adds to
// it: a TR2_LIFE weapon of pval 3 adds 15 and a tim_regen_pow of 300 adds 30.
int digestion() {
    int d = 2 * player_energy_gain(player->pspeed);
    if (player->regenerate) d += 30;
    if (player->tim_regen) d += player->tim_regen_pow / 10;
    d += player->invis / 2;
    if (player->invuln) d += 40;
    if (player->wraith_form) d += 30;
    object_type& weapon = player->inventory_real[INVEN_WIELD];
    if (weapon.k_idx && (object_flag_word(&weapon, 1) & TR2_LIFE)) d += 5 * weapon.pval;
    if (player->slow_digest) d -= 10;
    // At least 1, so that slow digestion cannot stop hunger or turn it into a gain.
    return d < 1 ? 1 : d;
}

void piety() {
    // The flag excuses a single piety step and is cleared as it is used. The overview map excuses
    // the step as well.
    if (player->rested_flag || on_overview()) {
        player->rested_flag = FALSE;
        return;
    }
    int god = player->pgod;
    bool elf = player_has_pr1(PR1_ELF);
    // Eru's piety grows, by at least 1, while the player is not praying.
    if (turn % 100 == 0 && god == GOD_ERU && !player->praying) inc_piety(GOD_ERU, std::max(1, wisdom_scale(10)));
    if (turn % 300 == 0 && dun_level > 0) {
        int loss = 0;
        // The loss shrinks with wisdom. Praying adds 1, and an elf loses less under Manwe but more
        // under Melkor.
        if (god == GOD_MANWE) loss = 4 - wisdom_scale(3) + (player->praying ? 1 : 0) - (elf ? wisdom_scale(2) : 0);
        else if (god == GOD_MELKOR)
            loss = 8 - wisdom_scale(6) + (player->praying ? 1 : 0) + (elf ? 5 - wisdom_scale(4) : 0);
        else if (god == GOD_TULKAS && player->praying) loss = 4 - wisdom_scale(3);
        // Repeats the conditions above so that other gods are left alone. The floor of 1 keeps a
        // high wisdom from turning the loss into a gain.
        if (god == GOD_MANWE || god == GOD_MELKOR || (god == GOD_TULKAS && player->praying))
            inc_piety(god, -std::max(1, loss));
    }
    if (turn % 400 == 0 && dun_level > 0 && god == GOD_YAVANNA) {
        int loss = 5 - wisdom_scale(3);
        // Matched by the race's title, after both the race and the name table are known to be
        // present.
        if (race_ptr && rp_name && !std::strcmp(rp_name + race_ptr->title, "Ent")) loss -= wisdom_scale(2);
        inc_piety(GOD_YAVANNA, -std::max(1, loss));
    }
    player->rested_flag = FALSE;
}

// Mana regeneration slowed by the monsters the monster phase counted near the player.
void mana_regeneration(int r) {
    int divisor = has_ability(AB_PERFECT_CASTING) ? 15 : 20;
    int reduction = 0;
    // Pets are free up to level / divisor + 1: at level 30 that is 2, or 3 with perfect casting.
    // Beyond this the summed pet levels become a percentage taken off the rate, between 10 and
    // 100: a sum of 40 turns 197 into 118, and 100 or more stops it.
    if (total_pets > player->lev / divisor + 1) reduction = std::clamp<int>(total_pet_levels, 10, 100);
    if (player->csp < player->msp) regenerate_mana(reduction ? r * (100 - reduction) / 100 : r);
}

void drained_stats() {
    // A positive count is the time until a temporarily lowered stat comes back; reaching 0
    // restores it, and a count of 0 is left alone.
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        if (player->stat_cnt[stat] <= 0) continue;
        if (--player->stat_cnt[stat] == 0) do_res_stat(stat, false);
    }
}

// Each running counter one step nearer its end, in this fixed order; the undead form and the thunder
// aura have their places in it.
void count_down() {
    player_type& p = *player;
    if (p.image) set_image(p.image - 1);
    if (p.holy) set_holy(p.holy - 1);
    if (p.tim_absorb_soul) set_absorb_soul(p.tim_absorb_soul - 1);
}

void count_down_rest() {
    player_type& p = *player;
    if (p.walk_water) set_walk_water(p.walk_water - 1);
    if (p.strike) set_strike(p.strike - 1);
    if (p.meditation) set_meditation(p.meditation - 1);
    // Setters with further arguments get the current values back, so that the strength of the
    // effect stays the same while its time shrinks.
    if (p.tim_project)
        set_project(p.tim_project - 1, p.tim_project_gf, p.tim_project_dam, p.tim_project_rad, p.tim_project_flag);
    if (p.tim_roots) set_roots(p.tim_roots - 1, p.tim_roots_ac, p.tim_roots_dam);
    if (p.tim_water_breath) set_tim_breath(p.tim_water_breath - 1, false);
    if (p.tim_magic_breath) set_tim_breath(p.tim_magic_breath - 1, true);
    if (p.tim_regen) set_tim_regen(p.tim_regen - 1, p.tim_regen_pow);
    if (p.disrupt_shield) set_disrupt_shield(p.disrupt_shield - 1);
    if (p.parasite) set_parasite(p.parasite - 1, p.parasite_r_idx);
    if (p.tim_reflect) set_tim_reflect(p.tim_reflect - 1);
    if (p.prob_travel) set_prob_travel(p.prob_travel - 1);
    if (p.tim_res_time) set_tim_res_time(p.tim_res_time - 1);
    if (p.tim_ffall) set_tim_ffall(p.tim_ffall - 1);
    if (p.tim_fly) set_tim_fly(p.tim_fly - 1);
}

// The thunder aura strikes a hostile monster in sight; with no monster on the level there is nothing to
// draw from.
void thunder_aura() {
    player_type& p = *player;
    // Rolled once per step and shared by the three projections below.
    int d = damroll(p.tim_thunder_p1, p.tim_thunder_p2);
    // Monsters are drawn at random until one fits, and the 600 tries bound the search when none
    // does. The m_max test also keeps the random range from being 0.
    for (int tries = 0; m_max > 1 && tries < 600; tries++) {
        // Slot 0 is not a monster, so the draw covers 1 to m_max - 1.
        int i = 1 + rand_div_int(m_max - 1);
        monster_type& m = m_list[i];
        if (!m.r_idx || !los(p.py, p.px, m.fy, m.fx) || is_friend(&m) >= 0) continue;
        char name[MONSTER_DESC_SIZE];
        describe_monster(name, &m, 0);
        msg_printf("Lightning strikes %s.", name);
        // The position is copied first because the first projection may kill or move the monster;
        // the others still strike the same grid.
        int y = m.fy, x = m.fx;
        // Each element gets a third, rounded down: a roll of 20 gives 6 three times.
        for (int gf : {GF_ELEC, GF_LITE, GF_SOUND})
            project(0, 0, y, x, d / 3, gf, PROJECT_ITEM | PROJECT_KILL | PROJECT_HIDE);
        break;
    }
    // The aura's time passes whether or not a target was found.
    set_tim_thunder(p.tim_thunder - 1, p.tim_thunder_p1, p.tim_thunder_p2);
}

void count_down_after_thunder() {
    player_type& p = *player;
    if (p.tim_poison) set_poison(p.tim_poison - 1);
    if (p.tim_fire_aura) set_tim_fire_aura(p.tim_fire_aura - 1);
    if (p.tim_lite) set_lite(p.tim_lite - 1);
    if (p.blind) set_blind(p.blind - 1);
    // The ban on breeding is a global rather than a player field, but it runs down here with the
    // rest.
    if (no_breeds) set_no_breeders(no_breeds - 1);
    if (p.tim_mimic) set_mimic(p.tim_mimic - 1, p.mimic_form, p.mimic_level);
    // Has no setter here: the counter just drops, without a message of its own.
    if (p.immov_cntr) p.immov_cntr--;
    if (p.tim_invisible) set_invis(p.tim_invisible - 1, p.tim_inv_pow);
    if (p.tim_invis) set_tim_invis(p.tim_invis - 1);
    if (p.tim_esp) set_tim_esp(p.tim_esp - 1);
    if (p.tim_infra) set_tim_infra(p.tim_infra - 1);
    if (p.paralyzed) set_paralyzed(p.paralyzed - 1);
    if (p.confused) set_confused(p.confused - 1);
    if (p.afraid) set_afraid(p.afraid - 1);
    if (p.fast) set_fast(p.fast - 1, p.fast_speed);
    if (p.lightspeed) set_light_speed(p.lightspeed - 1);
    if (p.slow) set_slow(p.slow - 1);
    if (p.protevil) set_protevil(p.protevil - 1);
    if (p.protgood) set_protgood(p.protgood - 1);
    if (p.protundead) set_protundead(p.protundead - 1);
    if (p.invuln) set_invuln(p.invuln - 1);
    if (p.tim_wraith) set_shadow(p.tim_wraith - 1);
    if (p.hero) set_hero(p.hero - 1);
    if (p.shero) set_shero(p.shero - 1);
    if (p.blessed) set_blessed(p.blessed - 1);
    if (p.shield) set_shield(p.shield - 1, p.shield_power, p.shield_opt, p.shield_opt2, p.shield_opt3);
    if (p.oppose_acid) set_oppose_acid(p.oppose_acid - 1);
    if (p.oppose_elec) set_oppose_elec(p.oppose_elec - 1);
    if (p.oppose_fire) set_oppose_fire(p.oppose_fire - 1);
    if (p.oppose_cold) set_oppose_cold(p.oppose_cold - 1);
    if (p.oppose_pois) set_oppose_pois(p.oppose_pois - 1);
    if (p.oppose_ld) set_oppose_ld(p.oppose_ld - 1);
    if (p.oppose_cc) set_oppose_cc(p.oppose_cc - 1);
    if (p.oppose_ss) set_oppose_ss(p.oppose_ss - 1);
    if (p.oppose_nex) set_oppose_nex(p.oppose_nex - 1);
    if (p.tim_mental_barrier) set_mental_barrier(p.tim_mental_barrier - 1);
    if (p.tim_rush) set_rush(p.tim_rush - 1);
}

// The undead form wears the body down; TRUE when the character died of it.
bool undead_form() {
    player_type& p = *player;
    if (!(p.necro_flags & NECRO_UNDEAD)) return false;
    // The warning setting counts in tenths of the maximum: 200 hit points with a setting of 3 warn
    // below 60.
    int warn = p.mhp * hitpoint_warn / 10;
    int before = p.chp;
    // The point is taken directly and not through take_hit, so the death has to be carried out
    // here as well.
    p.chp--;
    p.redraw |= PR_HP;
    p.window |= PW_PLAYER;
    // 0 hit points still count as alive; the step after that is the fatal one.
    if (p.chp < 0) {
        play_sound(7);
        char line[1024];
        if (last_words && get_rnd_line("death.txt", line) == 0) msg_print(line);
        else msg_print("You die.");
        flush();
        msg_print(nullptr);
        // The mark is added when the character was hallucinating at the time of death.
        std::snprintf(died_from, sizeof(died_from), "being undead too long%s", p.image ? "(?)" : "");
        total_winner = FALSE;
        p.leaving = TRUE;
        player_dead = TRUE;
        flush();
        if (!quick_messages && get_check("Make a last screenshot? ")) do_cmd_html_dump();
        // Tells world_timed_effects to set step.ended and leave the remaining counters untouched.
        return true;
    }
    if (p.chp < warn) {
        if (alert_hitpoint && before > warn) ring_error_bell();
        play_sound(28);
        msg_print("*** LOW DEATHPOINT WARNING! ***");
        flush();
        msg_print(nullptr);
    }
    return false;
}

void mimic_limbs() {
    player_type& p = *player;
    // Without the mimicry skill the counter stands still and the limbs stay as they are.
    if (!get_skill(SKILL_MIMICRY)) return;
    u32 bits = p.mimic_flags & (MIMIC_LEGS | MIMIC_ARMS | MIMIC_WALLS);
    if (!bits) return;
    // The upper 16 bits of mimic_flags hold the remaining time and the lower 16 the flags. Both
    // must be put back together: a value of 0x0003 in the upper half becomes 0x0002 with the lower
    // half unchanged.
    u32 counter = (p.mimic_flags >> 16) - 1;
    p.mimic_flags = (p.mimic_flags & 0xFFFF) | (counter << 16);
    if (counter == 0) {
        if (bits & MIMIC_LEGS) msg_print("You lose your extra pair of legs.");
        if (bits & MIMIC_ARMS) msg_print("You lose your extra pair of arms.");
        if (bits & MIMIC_WALLS) msg_print("You lose your affinity for walls.");
        // All limbs share one counter, so they are lost together.
        p.mimic_flags &= ~u32(MIMIC_LEGS | MIMIC_ARMS | MIMIC_WALLS);
        if (disturb_state) disturb(0, 0);
    }
    p.update |= PU_BODY;
}

void recovery() {
    player_type& p = *player;
    // Clamped to the 38 entries of the table, so that an unusual constitution index cannot read
    // past its ends.
    int index = std::clamp<int>(p.stat_ind[A_CON], 0, 37);
    // The added 1 makes poison, stun and cuts wear off even where the table holds 0.
    int a = con_recovery_table[index] + 1;
    if (p.poisoned) set_poisoned(p.poisoned - a);
    if (p.stun) set_stun(p.stun - a);
    // A cut above 1000 does not close by itself: its own value is set again until something else
    // lowers it.
    if (p.cut) set_cut(p.cut - (p.cut > 1000 ? 0 : a));
}

// The fuel of a fuelled light burns down; a blind player's light never goes out.
void light_fuel() {
    player_type& p = *player;
    object_type& light = p.inventory_real[INVEN_LITE];
    if (light.tval != TV_LITE || light.timeout <= 0) return;
    if (!(object_flag_word(&light, 3) & TR4_FUEL_LITE)) return;
    light.timeout--;
    // The window is refreshed on every hundredth turn of fuel and then on each of the last
    // hundred, not on every step of a full light.
    if (light.timeout < 100 || light.timeout % 100 == 0) p.window |= PW_EQUIP;
    if (p.blind) {
        // The last unit is given back, so the light goes out on the first step after sight
        // returns. Until then a blind player gets no message about it.
        if (light.timeout == 0) light.timeout = 1;
    } else if (light.timeout == 0) {
        disturb(0, 0);
        cmsg_print(TERM_YELLOW, "Your light has gone out!");
    } else if (light.timeout < 100) {
        if (disturb_minor) disturb(0, 0);
        cmsg_print(TERM_YELLOW, "Your light is growing faint.");
        stop_wild_travel();
    }
    // Asked for on each burning step, so that the light radius follows the fuel.
    p.update |= PU_TORCH;
}

} // namespace

// Runs before regeneration so that the sun, drowning and walls can veto it through step.no_regen.
// Poison and cuts are not flagged here, since world_food_and_regeneration looks at them itself.
void world_damage(world_step& step) {
    player_type& p = *player;
    if (p.poisoned && !p.invuln) take_hit(1, "poison");
    light_damage(step);
    // Deep water drowns just those who carry more than half their weight limit; flying, water
    // walking and both kinds of breathing protect. Invulnerability is not consulted.
    if (!p.ffall && !p.walk_water && !p.magical_breath && !p.water_breath &&
        cave_grid[p.py][p.px].feat == FEAT_DEEP_WATER && weight_limit() / 2 < calc_total_weight()) {
        msg_print("You are drowning!");
        take_hit(1 + rand_div_int(p.lev > 0 ? p.lev : 1), "drowning");
        step.no_regen = true;
    }
    wall_damage(step);
    // Cuts up to 100 cost 1 point, up to 200 cost 2, and deeper ones 3.
    if (p.cut && !p.invuln) take_hit(p.cut > 200 ? 3 : p.cut > 100 ? 2 : 1, "a fatal wound");
}

void world_food_and_regeneration(world_step& step) {
    player_type& p = *player;
    // A gorged player loses 100 on every step until below the maximum; otherwise food drops when
    // the turn is a multiple of 100.
    if (p.food >= PY_FOOD_MAX) set_food(p.food - 100);
    else if (turn % 100 == 0) set_food(p.food - digestion());
    // The hit grows with the hunger: 50 below the starving mark costs 5, and less than 10 below it
    // comes to 0.
    if (p.food < PY_FOOD_STARVE && !p.invuln) take_hit((PY_FOOD_STARVE - p.food) / 10, "starvation");

    int r = base_regen;
    if (p.food < PY_FOOD_WEAK) {
        // Hunger lowers the rate in stages: 98 when weak, 33 when faint and 0 when starving. Below
        // the fainting mark there is also a one in ten chance to pass out for 1 to 5 steps.
        r = p.food < PY_FOOD_STARVE ? 0 : p.food < PY_FOOD_FAINT ? 33 : 98;
        if (p.food < PY_FOOD_FAINT && !p.paralyzed && rand_div_int(100) < 10) {
            msg_print("You faint from the lack of food.");
            disturb(1, 0);
            set_paralyzed(p.paralyzed + 1 + rand_div_int(5));
        }
    }
    // The road's effect takes place inside this condition, so it must be evaluated exactly once
    // per step. On the road the bonus for regeneration is passed over.
    if (!on_overview() && straight_road_effect()) step.no_regen = true;
    else if (p.regenerate) r *= 2;
    // Stacks with the doubling above: a regenerating player at rest reaches 197 * 4 = 788.
    if (p.searching || resting) r *= 2;
    step.regen = r;

    // Called before poison, cuts and no_regen cut the rate to 0, so these hold back hit points but
    // not mana.
    mana_regeneration(r);
    piety();

    if (p.tim_regen) r += p.tim_regen_pow;
    if (p.poisoned || p.cut || step.no_regen) r = 0;
    // Added after the rate was set to 0, so a follower of Yavanna who prays on grass heals even
    // while poisoned or bleeding. step.no_regen still prevents it through the test below.
    if (p.pgod == GOD_YAVANNA && p.praying && cave_grid[p.py][p.px].feat == FEAT_GRASS) r += wisdom_scale(800) + 200;
    int feat = cave_grid[p.py][p.px].feat;
    if (p.chp < p.mhp && !step.no_regen)
        regenerate_hp(feat >= FEAT_PATTERN_START && feat <= FEAT_PATTERN_4 ? r / 5 : r);
    step.regen = r;
    drained_stats();
}

// When the undead form kills, the step is marked as ended and nothing further is counted down, so
// no effect acts on a dead character.
void world_timed_effects(world_step& step) {
    count_down();
    if (undead_form()) {
        step.ended = true;
        return;
    }
    count_down_rest();
    if (player->tim_thunder) thunder_aura();
    count_down_after_thunder();
    mimic_limbs();
    recovery();
}

// The drains work on the pools directly, without take_hit. They disturb the player when a pool
// runs dry, to break off resting or other repeated work.
void world_drains(world_step&) {
    player_type& p = *player;
    // Just the periodic message is held back by a TR4_BLACK_BREATH object; the loss of experience
    // further down does not look at the ward.
    if (p.black_breath && turn % 3000 == 0) {
        bool warded = false;
        for (int slot = INVEN_WIELD; slot < INVEN_TOTAL && !warded; slot++) {
            const object_type& o = p.inventory_real[slot];
            if (!o.k_idx) continue;
            warded = (object_flag_word(&o, 3) & TR4_BLACK_BREATH) != 0;
        }
        if (!warded) {
            cmsg_print(TERM_L_DARK, "The Black Breath saps your soul!");
            disturb(0, 0);
        }
    }
    light_fuel();
    // A 5 percent chance per step, or 2 with the racial resistance. At level 30 both the current
    // and the maximum experience lose 7, so the loss is lasting, and a random stat suffers too.
    if (p.black_breath && rand_div_int(100) < (player_has_pr1(PR1_RESIST_BLACK_BREATH) ? 2 : 5) && p.exp > 0) {
        p.exp -= p.lev / 5 + 1;
        p.max_exp -= p.lev / 5 + 1;
        do_dec_stat(rand_div_int(STAT_COUNT), 2);
        check_experience();
    }
    if (p.drain_mana && p.csp) {
        int csp = p.csp - p.drain_mana;
        // Three times in ten the drain counts double: 10 mana with a drain of 6 would end at -2
        // and is set to 0.
        if (rand_div_int(100) < 30) csp -= p.drain_mana;
        if (csp <= 0) {
            csp = 0;
            disturb(0, 0);
        }
        p.csp = s16(csp);
        p.redraw |= PR_MANA;
        p.window |= PW_PLAYER;
    }
    if (p.pet_upkeep > 0) {
        // The upkeep is kept in hundredths of a mana point and rounded down, so 250 costs 2 per
        // step.
        int csp = p.csp - p.pet_upkeep / 100;
        if (csp <= 0) {
            csp = 0;
            disturb(0, 0);
        }
        p.csp = s16(csp);
        p.redraw |= PR_MANA;
        p.window |= PW_PLAYER;
    }
    if (p.drain_life) {
        // The random part grows with the maximum: at 450 hit points it is 0 to 3, added to
        // drain_life. The cap at the current hit points lets the drain bring the player to 0 but
        // not below, so it does not kill by itself.
        int loss = std::min(rand_div_int(std::max(p.mhp / 100, 1)) + p.drain_life, int(p.chp));
        p.chp = s16(p.chp - loss);
        if (p.chp == 0) disturb(0, 0);
        p.redraw |= PR_HP;
        p.window |= PW_PLAYER;
    }
    // A one in ten chance to lose a single point, again from the maximum as well, so that it does
    // not come back by restoring.
    if (p.exp_drain && rand_div_int(100) < 10 && p.exp > 0) {
        p.exp--;
        p.max_exp--;
        check_experience();
    }
}
