// The polymorph of the player: a cascade of changes whose number and violence grow with the level.
#include "magic/player_polymorph.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/player_info.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/stat_change.h"
#include "player/birth_rolls.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Draws of a new race before giving up: a race table without another race cheap enough never ends.
constexpr int race_draws = 1000;

// Each stat, with chance 1 in 2 when `some`, loses 7 to 12 points (permanently with chance 1 in 3);
// how many stats lost.
int lower_stats(bool some) {
    // With `some` false the coin toss is skipped and every stat is hit, so the count returned is
    // STAT_COUNT; deform uses the count as a further cost.
    int lowered = 0;
    for (int stat = 0; stat < STAT_COUNT; stat++) {
        if (some && rand_div_int(2)) continue;
        const int amount = rand_div_int(6) + 7;
        const int mode = rand_div_int(3) ? 0 : 1;
        dec_stat(stat, amount, mode);
        lowered++;
    }
    return lowered;
}

// Costs 2 of the effect and returns the new sex as the word change_race puts before the race name.
// Any value other than SEX_MALE turns into male. sex_ptr has to be moved together with psex, or
// the two would disagree.
std::string change_sex(int* effect) {
    *effect -= 2;
    player->psex = player->psex == SEX_MALE ? SEX_FEMALE : SEX_MALE;
    sex_ptr = &sex_info[player->psex];
    return player->psex == SEX_MALE ? "male" : "female";
}

// Costs 15 plus one point per stat that lower_stats reports, so a heavier deformation leaves less
// for the later stages.
std::string deform(int* effect, const std::string& sex) {
    *effect -= 15;
    *effect -= lower_stats(true);
    // A further charisma loss of 1 to 6 points, always with mode 1 and not counted in the cost.
    dec_stat(A_CHR, rand_div_int(6) + 1, 1);
    return sex.empty() ? "deformed" : "deformed " + sex.substr(0, 9);
}

// A race other than the current one whose experience factor is at most the limit, -1 when the draws
// found none.
int draw_new_race(int effect) {
    // The effect may be zero or negative after the earlier costs, so it is raised to 1 before the
    // draw. An effect of 30 gives a limit from 100 to 187; an effect of 0 gives exactly 100.
    const int limit = rand_div_int(std::max(effect, 1)) * 3 + 100;
    // An empty race table skips the loop, so no draw is made from a range of zero.
    for (int i = 0; i < race_draws && max_rp_idx > 0; i++) {
        const int r = rand_div_int(max_rp_idx);
        if (r != player->prace && race_info[r].r_exp <= limit) return r;
    }
    return -1;
}

// The adjectives passed in begin with "male", "female" or "deformed", so plain "a" fits them; only
// a bare race name needs the vowel test.
void announce_race(const std::string& adjective, const char* race) {
    if (!adjective.empty()) {
        msg_printf("You turn into a %s %s!", adjective.c_str(), race);
        return;
    }
    // strchr also matches the terminating null, so an empty name would count as a vowel without
    // the second test.
    const bool vowel = std::strchr("aeiouAEIOU", race[0]) && race[0];
    msg_printf("You turn into a%s %s!", vowel ? "n" : "", race);
}

// Race, race_ptr and expfact are set before check_experience runs, so it works with the new race
// throughout.
void become_race(int r) {
    player->prace = byte(r);
    race_ptr = &race_info[r];
    // Either pointer may be null and then adds nothing. The sum is held at 0 or above before the
    // cast, since -5 would become 65531 in 16 bits.
    const int expfact =
        race_ptr->r_exp + (race_mod_ptr ? race_mod_ptr->r_exp : 0) + (cp_ptr ? cp_ptr->c_exp : 0);
    player->expfact = u16(std::max(expfact, 0));
    roll_height_weight();
    check_experience();
    // Set after check_experience, which may change the level; an earlier, higher maximum is
    // forgotten.
    player->max_plv = player->lev;
    player->redraw |= PR_BASIC;
    player->update |= PU_BONUS;
    process_pending_flags();
    redraw_grid(player->py, player->px);
}

// Works on the caller's effect through the pointer, so whatever is spent here makes the later
// stages of polymorph_self less likely.
void change_race(int* effect) {
    *effect -= 10;
    std::string adjective;
    if (rand_div_int(5) < *effect && !rand_div_int(4)) adjective = change_sex(effect);
    if (rand_div_int(30) < *effect && !rand_div_int(5)) adjective = deform(effect, adjective);
    // Each round costs 10, which ends the loop: from 20 at most two corruptions go, because at 0
    // the first test cannot pass.
    while (rand_div_int(20) < *effect && !rand_div_int(10)) {
        lose_corruption(0);
        *effect -= 10;
    }
    const int r = draw_new_race(*effect);
    // Without a new race the changes made above stay, and the effect spent on them stays spent.
    if (r < 0) return;
    announce_race(adjective, rp_name + race_info[r].title);
    become_race(r);
}

// Lowers all stats for 20 points. One time in six it also deals 1 to 10 dice of the player's
// level, up to 300 damage at level 30, and costs 10 more.
void rearrange_organs(int* effect) {
    *effect -= 20;
    msg_print("Your internal organs are rearranged!");
    lower_stats(false);
    if (rand_div_int(6)) return;
    msg_print("You find living difficult in your present form!");
    take_hit(damroll(rand_div_int(10) + 1, player->lev), "a lethal corruption");
    *effect -= 10;
}

} // namespace

void polymorph_wounds() {
    const int d = damroll(player->lev, 5);
    const bool new_wound = !rand_div_int(5);
    // The new wound is drawn before this test, so a healthy, uncut player can still be wounded one
    // time in five.
    if (!player->cut && player->chp == player->mhp && !new_wound) return;
    msg_print("Your wounds are polymorphed into less serious ones.");
    // Healing comes before the damage of a new wound, which takes back only half of the same roll
    // d.
    hp_player(d);
    if (new_wound) {
        msg_print("A new wound was created!");
        take_hit(d / 2, "a polymorphed wound");
        // The new cut replaces the old one instead of adding to it.
        set_cut(d);
    } else {
        set_cut(player->cut - d / 2);
    }
}

// The level is a budget: each stage passes with a chance that shrinks as the effect is spent, and
// subtracts its own cost. At level 10 with the first four stages missed, the wounds stage is
// certain (a draw below 5 is below 10) and leaves 5.
void polymorph_self() {
    int effect = player->lev;
    msg_print("You feel a change coming over you...");
    if (rand_div_int(20) < effect && !rand_div_int(3)) change_race(&effect);
    if (rand_div_int(30) < effect && !rand_div_int(6)) rearrange_organs(&effect);
    if (rand_div_int(20) < effect && !rand_div_int(4)) {
        effect -= 10;
        reroll_hp_table();
    }
    while (rand_div_int(15) < effect && !rand_div_int(3)) {
        effect -= 7;
        gain_corruption(0);
    }
    if (rand_div_int(5) < effect) {
        effect -= 5;
        polymorph_wounds();
    }
    // Each point left over becomes one corrupt_player call, so a budget of 5 makes five; a
    // negative budget makes none.
    for (; effect > 0; effect--)
        corrupt_player();
}
