// Effects several activations share.
#include "objects/activation_effects.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/player_effects.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// A null text prints nothing, so a row may supply just one of its two messages, or neither.
void say(const char* text) {
    if (text) msg_print(text);
}

} // namespace

bool activation_aim(activation_use& use) {
    return get_aim_dir(&use.dir);
}

// Non-zero sides select a roll and dam is then ignored: dice 2 with sides 6 gives 2 to 12, while
// dam 12 without sides gives a flat 12.
int activation_damage(const activation_args& a) {
    return a.sides ? damroll(a.dice, a.sides) : a.dam;
}

bool activation_aimed_bolt(activation_use& use) {
    const activation_args& a = use.row->arg;
    say(a.before);
    // The before text is already on screen when the player cancels; nothing is projected and the
    // after text is skipped.
    if (!activation_aim(use)) return false;
    say(a.after);
    fire_bolt(a.gf, use.dir, activation_damage(a));
    return true;
}

bool activation_aimed_ball(activation_use& use) {
    const activation_args& a = use.row->arg;
    say(a.before);
    if (!activation_aim(use)) return false;
    say(a.after);
    fire_ball(a.gf, use.dir, activation_damage(a), a.rad);
    return true;
}

bool activation_aimed_beam(activation_use& use) {
    const activation_args& a = use.row->arg;
    say(a.before);
    if (!activation_aim(use)) return false;
    say(a.after);
    fire_beam(a.gf, use.dir, activation_damage(a));
    return true;
}

bool activation_target_ball(activation_use& use) {
    const activation_args& a = use.row->arg;
    say(a.before);
    fire_ball(a.gf, 5, activation_damage(a), a.rad);
    return true;
}

void activation_haste(int n) {
    player_type& p = *player;
    // For n = 75 a fresh haste lasts 76 to 150 turns, but a running one gains just 5, so repeated
    // use cannot pile up long durations.
    if (!p.fast)
        set_fast(rand_div_int(n) + n + 1, 10);
    else
        set_fast(p.fast + 5, 10);
}

void activation_cure5() {
    set_blind(0);
    set_confused(0);
    set_poisoned(0);
    set_stun(0);
    set_cut(0);
}

void activation_resist_all(int n) {
    player_type& p = *player;
    // Every element gets its own roll on top of its remaining time; for n = 20 that adds 21 to 40
    // turns each.
    set_oppose_acid(p.oppose_acid + rand_div_int(n) + n + 1);
    set_oppose_elec(p.oppose_elec + rand_div_int(n) + n + 1);
    set_oppose_fire(p.oppose_fire + rand_div_int(n) + n + 1);
    set_oppose_cold(p.oppose_cold + rand_div_int(n) + n + 1);
    set_oppose_pois(p.oppose_pois + rand_div_int(n) + n + 1);
}

void activation_summon_risky(const activation_use& use, int type, const activation_summon_texts& texts) {
    const player_type& p = *player;
    // Integer arithmetic rounds down: a device level of 33 gives 99 / 2 = 49.
    int level = use.dev * 3 / 2;
    if (rand_div_int(3) == 0) {
        // A failed summoning returns before the texts, so they never announce monsters that did
        // not come.
        if (!summon_specific(p.py, p.px, level, type)) return;
        msg_print(texts.arrive);
        msg_print(texts.hostile);
        return;
    }
    if (!summon_specific_friendly(p.py, p.px, level, type, use.dev == 50)) return;
    msg_print(texts.friendly_arrive ? texts.friendly_arrive : texts.arrive);
    msg_print(texts.friendly);
}

void activation_vampiric(int dir, int dam) {
    // The passes are independent: one that drains nothing heals nothing, and the next is still
    // tried.
    for (int i = 0; i < 3; i++)
        if (drain_monster_life(dir, dam)) hp_player(dam);
}
