// Activations 1 to 60: mostly those of the fixed artifacts.
#include <iterator>

#include "cave/cave_grid.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/earthquake.h"
#include "magic/invoke_chaos.h"
#include "magic/item_identify.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/room_light.h"
#include "magic/sanity.h"
#include "magic/stat_change.h"
#include "magic/touch_spells.h"
#include "objects/activation_effects.h"
#include "objects/activation_specials.h"
#include "objects/activations.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

constexpr int DETECT_RAD = 25;

// Shows the glow before asking the direction, so a cancelled use has still printed it. The result
// of the drain is dropped: once a direction is given the activation counts as performed, whereas
// row 10 returns what the drain reports.
bool drain_bolt(activation_use& u, int dam) {
    msg_print("It glows black...");
    if (!activation_aim(u)) return false;
    drain_monster_life(u.dir, dam);
    return true;
}

// The lost stats of ruination, in the order they are taken.
void ruin_stats(int mode) {
    // One dec_stat call per stat, each with the same amount of 25 and the caller's mode. The list
    // is spelled out because its order is not that of the stat constants.
    for (int stat : {A_DEX, A_WIS, A_CON, A_STR, A_CHR, A_INT})
        dec_stat(stat, 25, mode);
}

// Common part of rows 39 to 41: the glow text, the hit points, then the five cures of
// activation_cure5. Hallucination is not among those cures; row 60 clears it separately.
void ring_heal(const char* glow, int hp) {
    msg_print(glow);
    hp_player(hp);
    activation_cure5();
}

// Shared by rows 48 and 54, which give no base or random of their own, so the recharge has to be
// set here. Both numbers follow the player's level: at level 30 the monsters are turned with power
// 70 and the recharge is 3 * 40 = 120. It asks nothing and so cannot be cancelled.
bool terror(activation_use& u) {
    turn_monsters(player->lev + 40);
    u.recharge = 3 * (player->lev + 10);
    return true;
}

// Each row ties an activation number to its description, its recharge (a fixed base plus an
// optional random part) and its effect. Plain bolts and balls name a shared function and describe
// themselves in arg; the others use a lambda that works on the activation_use and the global
// player. An effect returns false when it was not carried out, for example after a cancelled
// direction. Rows 42, 48 and 54 leave base out and set u.recharge in the effect instead.
// Designated initializers must keep the order in which the fields are declared, so arg comes after
// effect.
const activation_row rows[] =
    {
        {.number = 1,
         .text = "beam of sunlight every 10 turns",
         .base = 10,
         .effect =
             [](activation_use& u) {
                 // The direction comes first here, so cancelling leaves no message behind.
                 if (!activation_aim(u)) return false;
                 msg_print("A line of sunlight appears.");
                 lite_line(u.dir);
                 return true;
             }},
        {.number = 2,
         .text = "magic missile (2d6) every 2 turns",
         .base = 2,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It glows extremely brightly...", .gf = GF_MISSILE, .dice = 2, .sides = 6}},
        {.number = 3,
         .text = "stinking cloud (12), rad. 3, every 4+d4 turns",
         .base = 4,
         .random = 4,
         .effect = activation_aimed_ball,
         .arg = {.before = "It throbs deep green...", .gf = GF_POIS, .dam = 12, .rad = 3}},
        {.number = 4,
         .text = "lightning bolt (4d8) every 6+d6 turns",
         .base = 6,
         .random = 6,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It is covered in sparks...", .gf = GF_ELEC, .dice = 4, .sides = 8}},
        {.number = 5,
         .text = "acid bolt (5d8) every 5+d5 turns",
         .base = 5,
         .random = 5,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It is covered in acid...", .gf = GF_ACID, .dice = 5, .sides = 8}},
        {.number = 6,
         .text = "frost bolt (6d8) every 7+d7 turns",
         .base = 7,
         .random = 7,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It is covered in frost...", .gf = GF_COLD, .dice = 6, .sides = 8}},
        {.number = 7,
         .text = "fire bolt (9d8) every 8+d8 turns",
         .base = 8,
         .random = 8,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It is covered in fire...", .gf = GF_FIRE, .dice = 9, .sides = 8}},
        {.number = 8,
         .text = "ball of cold (48) every 400 turns",
         .base = 400,
         .effect = activation_aimed_ball,
         .arg = {.before = "It is covered in frost...", .gf = GF_COLD, .dam = 48, .rad = 2}},
        {.number = 9,
         .text = "ball of fire (72) every 400 turns",
         .base = 400,
         .effect = activation_aimed_ball,
         .arg = {.before = "It glows an intense red...", .gf = GF_FIRE, .dam = 72, .rad = 2}},
        {.number = 10,
         .text = "drain life (100) every 100+d100 turns",
         .base = 100,
         .random = 100,
         .effect =
             [](activation_use& u) {
                 // The glow is printed before the prompt. The && keeps the drain from running
                 // without a direction, and it also makes the drain's own result the result of the
                 // activation: a use that drains nothing returns false, unlike row 13, which goes
                 // through drain_bolt.
                 msg_print("It glows black...");
                 return activation_aim(u) && drain_monster_life(u.dir, 100);
             }},
        {.number = 11,
         .text = "ball of cold (100) every 300 turns",
         .base = 300,
         .effect = activation_aimed_ball,
         .arg = {.before = "It glows an intense blue...", .gf = GF_COLD, .dam = 100, .rad = 2}},
        {.number = 12,
         .text = "ball of lightning (100) every 500 turns",
         .base = 500,
         .effect = activation_aimed_ball,
         .arg = {.before = "It crackles with electricity...", .gf = GF_ELEC, .dam = 100, .rad = 3}},
        {.number = 13,
         .text = "drain life (120) every 400 turns",
         .base = 400,
         .effect = [](activation_use& u) { return drain_bolt(u, 120); }},
        {.number = 14,
         .text = "vampiric drain (3*50) every 400 turns",
         .base = 400,
         .effect =
             [](activation_use& u) {
                 // No text is printed before or after the prompt. The three drains of 50 share the
                 // one direction asked for here and can heal up to 150 in total.
                 if (!activation_aim(u)) return false;
                 activation_vampiric(u.dir, 50);
                 return true;
             }},
        {.number = 15,
         .text = "arrows (150) every 90+d90 turns",
         .base = 90,
         .random = 90,
         .effect = activation_aimed_bolt,
         .arg = {.before = "It grows magical spikes...", .gf = GF_ARROW, .dam = 150}},
        {.number = 16,
         .text = "fire ball (120) every 225+d225 turns",
         .base = 225,
         .random = 225,
         .effect = activation_aimed_ball,
         .arg = {.before = "It glows deep red...", .gf = GF_FIRE, .dam = 120, .rad = 3}},
        {.number = 17,
         .text = "ball of cold (200) every 325+d325 turns",
         .base = 325,
         .random = 325,
         .effect = activation_aimed_ball,
         .arg = {.before = "It glows bright white...", .gf = GF_COLD, .dam = 200, .rad = 3}},
        {.number = 18,
         .text = "Lightning Ball (250) every 425+d425 turns",
         .base = 425,
         .random = 425,
         .effect = activation_aimed_ball,
         .arg = {.before = "It glows deep blue...", .gf = GF_ELEC, .dam = 250, .rad = 3}},
        {.number = 19,
         .text = "whirlwind attack every 250 turns",
         .base = 250,
         .effect =
             [](activation_use&) {
                 // The whirlwind asks for no direction at this point, and the row reports success
                 // whatever it meets.
                 activation_whirlwind();
                 return true;
             }},
        {.number = 20,
         .text = "vampiric drain (3*100) every 400 turns",
         .base = 400,
         .effect =
             [](activation_use& u) {
                 // Works as row 14 does with twice the strength: up to three times 100 hit points
                 // drained and healed.
                 if (!activation_aim(u)) return false;
                 activation_vampiric(u.dir, 100);
                 return true;
             }},
        {.number = 21,
         .text = "call chaos every 350 turns",
         .base = 350,
         .effect =
             [](activation_use&) {
                 // The message comes before the call, so it precedes whatever invoke_chaos prints
                 // or does.
                 msg_print("It glows in scintillating colours...");
                 invoke_chaos();
                 return true;
             }},
        {.number = 22,
         .text = "launch rocket (120+level) every 400 turns",
         .base = 400,
         .effect =
             [](activation_use& u) {
                 // This cannot be an activation_aimed_ball row, because its damage depends on the
                 // device level and arg holds only constants. Cancelling returns before the launch
                 // message.
                 if (!activation_aim(u)) return false;
                 msg_print("You launch a rocket!");
                 // The level in the description is the device level, not the player's: a device
                 // level of 30 makes a rocket of 150 with radius 2.
                 fire_ball(GF_ROCKET, u.dir, 120 + u.dev, 2);
                 return true;
             }},
        {.number = 23,
         .text = "dispel evil (level*5) every 300+d300 turns",
         .base = 300,
         .random = 300,
         .effect =
             [](activation_use&) {
                 // The strength is worked out at the moment of use from the player's level, not
                 // the device level: level 30 gives 150. Row 30 uses the same call with a factor
                 // of 4, giving 120 at that level.
                 msg_print("It floods the area with goodness...");
                 dispel_evil(player->lev * 5);
                 return true;
             }},
        {.number = 24,
         .text = "elemental breath (300) every 500 turns",
         .base = 500,
         .effect = activation_aimed_ball,
         .arg = {.after = "You breathe the elements.", .gf = GF_MISSILE, .dam = 300, .rad = 4}},
        {.number = 25,
         .text = "dispel good (level*5) every 300+d300 turns",
         .base = 300,
         .random = 300,
         .effect =
             [](activation_use&) {
                 // Counterpart of row 23 with the same strength, aimed at good monsters instead of
                 // evil ones.
                 msg_print("It floods the area with evil...");
                 dispel_good(player->lev * 5);
                 return true;
             }},
        {.number = 26,
         .text = "starlight (75) every 75+d75 turns",
         .base = 75,
         .random = 75,
         .effect =
             [](activation_use&) {
                 // Walks the nine keypad directions and leaves out 5, which stands for the current
                 // target and not for a compass direction. That makes eight beams of 75, one for
                 // each neighbouring square, with no prompt.
                 for (int d = 1; d <= 9; d++)
                     if (d != 5) fire_beam(GF_LITE, d, 75);
                 return true;
             }},
        {.number = 27,
         .text = "temporary ESP (dur 20+d20) every 20+d50 turns",
         .base = 20,
         .random = 50,
         .effect =
             [](activation_use&) { return set_tim_esp(player->tim_esp + rand_div_int(20) + 21), true; }},
        {.number = 28,
         .text = "destruction every 200+d200 turns",
         .base = 200,
         .random = 200,
         .effect =
             [](activation_use&) {
                 // Takes effect around the player at once, without a prompt, and reports success
                 // whatever destroy_area did.
                 destroy_area(player->py, player->px, 15, true, false);
                 return true;
             }},
        {.number = 29,
         .text = "berserk strength every 50+d50 turns",
         .base = 50,
         .random = 50,
         .effect =
             [](activation_use&) {
                 // Fear is lifted before the rage begins.
                 set_afraid(0);
                 // Adds 26 to 50 turns to what is left of the rage, so a second use extends it:
                 // with 10 turns left, a roll of 4 gives 10 + 4 + 26 = 40.
                 set_shero(player->shero + rand_div_int(25) + 26);
                 hp_player(30);
                 return true;
             }},
        {.number = 30,
         .text = "dispel evil (x4) every 100+d100 turns",
         .base = 100,
         .random = 100,
         .effect = [](activation_use&) { return dispel_evil(player->lev * 4), true; }},
        {.number = 31,
         .text = "mana bolt (9d8) 7+d7 turns",
         .base = 7,
         .random = 7,
         .effect = activation_aimed_bolt,
         .arg = {.gf = GF_MANA, .dice = 9, .sides = 8}},
        {.number = 32,
         .text = "magic arrow (10d10) every 20+d20 turns",
         .base = 20,
         .random = 20,
         .effect = activation_aimed_bolt,
         .arg = {.gf = GF_MISSILE, .dice = 10, .sides = 10}},
        {.number = 33,
         .text = "analyze monster every 500+d200 turns",
         .base = 500,
         .random = 200,
         .effect = [](activation_use&) { return activation_analyze_monster(); }},
        {.number = 34,
         .text = "whispers from beyond(sanity drain) 100+d200 turns",
         .base = 100,
         .random = 200,
         .effect =
             [](activation_use&) {
                 // The outcome of the identification is not looked at. The price on the next line
                 // is paid even when nothing was identified.
                 identify_fully();
                 // Ten seven-sided dice cost 10 to 70 sanity; the string names the cause of the
                 // loss.
                 take_sanity_hit(damroll(10, 7), "the sounds of the dead");
                 return true;
             }},
        {.number = 35,
         .text = "ruination every 10+d10 turns",
         .base = 10,
         .random = 10,
         .effect =
             [](activation_use&) {
                 // The whole activation runs without a prompt, so the player cannot back out once
                 // it has started.
                 msg_print("The phial wells with dark light...");
                 unlite_area(damroll(2, 15), 3);
                 // This hit of 10 to 100 is separate from the 2 to 30 rolled for unlite_area just
                 // above. The string names the source of the damage.
                 take_hit(damroll(10, 10), "activating The Phial of Undeath");
                 // Mode 3 is handed on to each of the six dec_stat calls; row 128 makes the same
                 // six reductions with mode TRUE.
                 ruin_stats(3);
                 return true;
             }},
        {.number = 36,
         .text = "detection every 30+d30 turns",
         .base = 30,
         .random = 30,
         .effect =
             [](activation_use&) {
                 // Detection needs no direction; DETECT_RAD sets its reach and is used by this row
                 // alone.
                 msg_print("The stone glows a deep green...");
                 detect_all(DETECT_RAD);
                 return true;
             }},
        {.number = 37,
         .text = "dispel small life every 55+d55 turns",
         .base = 55,
         .random = 55,
         .effect =
             [](activation_use&) {
                 // The strength is a fixed 4 and does not grow with the player's level as it does
                 // in rows 23, 25 and 30, which is why only very weak monsters can die of it.
                 msg_print("You exterminate small life.");
                 dispel_monsters(4);
                 return true;
             }},
        {.number = 38,
         .text = "haste self (75+d75 turns) every 150+d150 turns",
         .base = 150,
         .random = 150,
         .effect =
             [](activation_use&) {
                 // The text appears whether the haste is new or merely extended. The 75+d75 turns
                 // of the description hold for a player who is not yet hasted; otherwise
                 // activation_haste adds 5 turns.
                 msg_print("The ring glows brightly...");
                 activation_haste(75);
                 return true;
             }},
        {.number = 39,
         .text = "healing (500) every 200+d100 turns",
         .base = 200,
         .random = 100,
         .effect = [](activation_use&) { return ring_heal("The ring glows deep red...", 500), true; }},
        {.number = 40,
         .text = "healing (800) every 100+d200 turns",
         .base = 100,
         .random = 200,
         .effect = [](activation_use&) { return ring_heal("The ring glows bright white...", 800), true; }},
        {.number = 41,
         .text = "greater healing (900) every 200+d200 turns",
         .base = 200,
         .random = 200,
         .effect =
             [](activation_use&) {
                 // Healing and the ordinary cures happen on every use, before the Black Breath is
                 // considered.
                 ring_heal("The ring glows deep blue...", 900);
                 // The flag is tested so that the message appears only for a player who was
                 // actually afflicted.
                 if (player->black_breath) {
                     player->black_breath = FALSE;
                     msg_print("The hold of the Black Breath on you is broken!");
                 }
                 return true;
             }},
        {.number = 42,
         .text = "powerful things",
         .effect =
             [](activation_use& u) {
                 msg_print("The ring glows intensely black...");
                 // The recharge depends on which power ring_power_choice ends up with, so the row
                 // has no base. The effect returns true for every outcome, and the returned number
                 // alone carries the difference.
                 u.recharge = ring_power_choice();
                 return true;
             }},
        {.number = 43,
         .text = "perilous identify every turn",
         .base = 1,
         .effect = [](activation_use&) { return activation_perilous_identify(); }},
        {.number = 44,
         .text = "star ball (150) every 1000 turns",
         .base = 1000,
         .effect =
             [](activation_use&) {
                 // The player is the centre of the effect and no direction is asked.
                 msg_print("Your armor is surrounded by lightning...");
                 // Fires one ball for each of the first eight entries of the direction table ddd,
                 // each with the full 150 damage and radius 3. Where the balls overlap, a monster
                 // can be caught by more than one.
                 for (int i = 0; i < 8; i++)
                     fire_ball(GF_ELEC, ddd[i], 150, 3);
                 return true;
             }},
        {.number = 45,
         .text = "invulnerability (4+d8) every 800 turns",
         .base = 800,
         .effect = [](activation_use&) { return set_invuln(player->invuln + rand_div_int(8) + 5), true; }},
        {.number = 46,
         .text = "breathe elements (300), berserk rage, bless, and resistance every 400 turns",
         .base = 400,
         .effect =
             [](activation_use& u) {
                 // The prompt guards the whole row: cancelling gives up the rage, the blessing and
                 // the resistances along with the breath.
                 if (!activation_aim(u)) return false;
                 msg_print("You breathe the elements.");
                 fire_ball(GF_MISSILE, u.dir, 300, 4);
                 msg_print("Your armor glows many colours...");
                 set_afraid(0);
                 // Adds 51 to 100 turns to the time remaining; the blessing below uses the same
                 // formula with its own roll.
                 set_shero(player->shero + rand_div_int(50) + 51);
                 hp_player(30);
                 set_blessed(player->blessed + rand_div_int(50) + 51);
                 // Each of the five resistances gains 51 to 100 turns, rolled separately.
                 activation_resist_all(50);
                 return true;
             }},
        {.number = 47,
         .text = "heal (777), curing and heroism every 300 turns",
         .base = 300,
         .effect =
             [](activation_use&) {
                 msg_print("A heavenly choir sings...");
                 // Clears the same five afflictions as activation_cure5 but in another order, and
                 // so with any messages of recovery in another order too.
                 set_poisoned(0);
                 set_cut(0);
                 set_stun(0);
                 set_confused(0);
                 set_blind(0);
                 // Adds 26 to 50 turns to the heroism that is left. The hit points come last,
                 // after every timed effect has been changed.
                 set_hero(player->hero + rand_div_int(25) + 26);
                 hp_player(777);
                 return true;
             }},
        {.number = 48, .text = "rays of fear in every direction", .effect = terror},
        {.number = 49,
         .text = "resistance (20+d20 turns) every 111 turns",
         .base = 111,
         .effect =
             [](activation_use&) {
                 // Activates the same helper as row 46 with 20 in place of 50, so each resistance
                 // gains 21 to 40 turns.
                 msg_print("Your cloak glows many colours...");
                 activation_resist_all(20);
                 return true;
             }},
        {.number = 50,
         .text = "frost ball (48) every 5+d5 turns",
         .base = 5,
         .random = 5,
         .effect = activation_aimed_ball,
         .arg = {.before = "Your dagger is covered in frost...", .gf = GF_COLD, .dam = 48, .rad = 2}},
        {.number = 51,
         .text = "confuse monster every 15 turns",
         .base = 15,
         .effect =
             [](activation_use& u) {
                 // The glow is shown before the prompt, so it appears even when the player then
                 // cancels.
                 msg_print("It glows in scintillating colours...");
                 if (!activation_aim(u)) return false;
                 // The power is a fixed 20, independent of player and device level. The activation
                 // counts as performed whether or not a monster was confused.
                 confuse_monster(u.dir, 20);
                 return true;
             }},
        {.number = 52,
         .text = "sleep nearby monsters every 55 turns",
         .base = 55,
         .effect =
             [](activation_use&) {
                 // Affects the monsters near the player without a prompt and reports success even
                 // if none falls asleep.
                 msg_print("It glows deep blue...");
                 sleep_monsters_touch();
                 return true;
             }},
        {.number = 53,
         .text = "earthquake (rad 10) every 50 turns",
         .base = 50,
         .effect =
             [](activation_use&) {
                 // Quest levels and depth 0 are left untouched: the effect returns false before
                 // anything has changed, and it prints no reason. Row 129 calls earthquake without
                 // this check.
                 if (get_level_quest(dun_level) || dun_level == 0) return false;
                 earthquake(player->py, player->px, 10);
                 return true;
             }},
        {.number = 54, .text = "terror every 3 * (level+10) turns", .effect = terror},
        {.number = 55,
         .text = "teleport away every 200 turns",
         .base = 200,
         .effect =
             [](activation_use& u) {
                 // The prompt precedes the beam, so a cancelled use moves no monster.
                 if (!activation_aim(u)) return false;
                 // The device level is passed where other beams pass their damage, so a stronger
                 // device projects a stronger effect.
                 fire_beam(GF_AWAY_ALL, u.dir, u.dev);
                 return true;
             }},
        {.number = 56,
         .text = "banish evil every 250+d250 turns",
         .base = 251,
         .random = 250,
         .effect =
             [](activation_use&) {
                 // Only the message depends on banish_evil succeeding. The activation returns true
                 // in both cases, so a use that banishes nothing still counts as performed.
                 if (banish_evil(100)) msg_print("The power of the artifact banishes evil!");
                 return true;
             }},
        {.number = 57,
         .text = "genocide every 500 turns",
         .base = 500,
         .effect =
             [](activation_use&) {
                 // The text precedes any question the genocide may ask, and true is returned
                 // whatever comes of it.
                 msg_print("It glows deep blue...");
                 genocide(true);
                 return true;
             }},
        {.number = 58,
         .text = "mass genocide every 1000 turns",
         .base = 1000,
         .effect =
             [](activation_use&) {
                 // Follows the pattern of row 57: message first, then the effect, with success
                 // reported in every case.
                 msg_print("It lets out a long, shrill note...");
                 mass_genocide(true);
                 return true;
             }},
        {.number = 59,
         .text = "a getaway every 35 turns",
         .base = 35,
         .effect = [](activation_use&) { return activation_getaway(), true; }},
        {.number = 60,
         .text = "healing(7000), curing every 500 turns",
         .base = 500,
         .effect =
             [](activation_use&) {
                 msg_print("Your sword glows an intense white...");
                 // The hit points and the sanity are restored before the afflictions are cleared
                 // one by one.
                 hp_player(7000);
                 heal_insanity(50);
                 set_blind(0);
                 set_poisoned(0);
                 set_confused(0);
                 set_stun(0);
                 set_cut(0);
                 // Hallucination is the one affliction here that activation_cure5 does not cover,
                 // so replacing these lines by that helper would lose it.
                 set_image(0);
                 return true;
             }},
};

} // namespace

// Gives the rest of the program its access to the table, which is local to this source file and
// lives as long as the program runs.
activation_rows activation_rows_artifacts() {
    // The count is taken from the array itself, so a row added to the table is included without a
    // second edit.
    return {rows, static_cast<int>(std::size(rows))};
}
