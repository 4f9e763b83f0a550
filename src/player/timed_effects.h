// The setters of the character's timed states: each clamps the counter to 0..10000, tells the player when
// the state starts or ends, interrupts repeated actions and asks for the work the state needs. Each
// returns TRUE when the player noticed a change; extra arguments are stored beside the counter.
#pragma once

#include "foundation/types.h"

// The anti-breeding aura, read by monster breeding.
extern s16 no_breeds;

bool set_project(int v, int gf, int dam, int rad, int flag);
bool set_roots(int v, int ac, int dam);
bool set_tim_breath(int v, bool magical);
bool set_absorb_soul(int v);
bool set_disrupt_shield(int v);
bool set_prob_travel(int v);
bool set_invis(int v, int power);
bool set_poison(int v);
bool set_no_breeders(int v);
bool set_tim_deadly(int v);
bool set_tim_ffall(int v);
bool set_tim_fly(int v);
bool set_meditation(int v);
bool set_tim_reflect(int v);
bool set_tim_res_time(int v);
bool set_tim_fire_aura(int v);
bool set_strike(int v);
bool set_oppose_ld(int v);
bool set_oppose_cc(int v);
bool set_oppose_ss(int v);
bool set_oppose_nex(int v);
bool set_blind(int v);
bool set_lite(int v);
bool set_confused(int v);
bool set_poisoned(int v);
bool set_afraid(int v);
bool set_paralyzed(int v);
bool set_image(int v);
bool set_light_speed(int v);
bool set_fast(int v, int speed);
bool set_slow(int v);
bool set_shield(int v, int power, int opt, int opt2, int opt3);
bool set_blessed(int v);
bool set_hero(int v);
bool set_holy(int v);
bool set_walk_water(int v);
bool set_shero(int v);
bool set_protevil(int v);
bool set_protgood(int v);
bool set_protundead(int v);
bool set_shadow(int v);
bool set_invuln(int v);
bool set_tim_esp(int v);
bool set_tim_thunder(int v, int p1, int p2);
bool set_tim_invis(int v);
bool set_tim_infra(int v);
bool set_mental_barrier(int v);
bool set_oppose_acid(int v);
bool set_oppose_elec(int v);
bool set_oppose_fire(int v);
bool set_oppose_cold(int v);
bool set_oppose_pois(int v);
bool set_tim_regen(int v, int power);

// The setters that do more than the family rule.
bool set_mimic(int v, int form, int level);
bool set_parasite(int v, int race);
bool set_rush(int v);
bool set_stun(int v);
bool set_cut(int v);
bool set_food(int v);

// Ends travel on the overview map where the player stands, without using the current action's energy.
void stop_wild_travel();
