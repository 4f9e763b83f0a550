// Activations 127 to 197: the cursed ones, the simple cures of lesser objects, the large balls, the
// dragon breaths and the rest.
#include <iterator>

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/earthquake.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/room_light.h"
#include "magic/sanity.h"
#include "magic/stat_change.h"
#include "magic/teleport.h"
#include "monsters/monster_summon.h"
#include "objects/activation_effects.h"
#include "objects/activation_specials.h"
#include "objects/object_make.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/pending_work.h"
#include "player/spin_attack.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// The deepest level reached in the current dungeon; 0 for a dungeon index outside the table.
int deepest_level() {
    // The checks run left to right: the table must exist and the index must lie from 0 to
    // max_d_idx - 1. The table is read below only if all three hold, so summoning rows 140 and 150
    // can call this at any time and fall back to level 0.
    bool known = max_dlv && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx;
    return known ? max_dlv[current_dungeon_idx] : 0;
}

// Relies on the stat constants being consecutive, with A_STR the first and A_CHR the last. Row 136
// calls it with 15 and row 137 with 25; the mode is FALSE for both.
void lose_all_stats(int amount) {
    for (int stat = A_STR; stat <= A_CHR; stat++)
        dec_stat(stat, amount, FALSE);
}

// Marks the inventory and equipment windows for redrawing. The flags are or-ed in, so requests
// already pending survive. It always returns true, which lets an effect end with it as its result.
bool lists_touched() {
    player->window |= PW_INVEN | PW_EQUIP;
    return true;
}

// A breath of one of the kinds, R(n) choosing; the kind's word in the message.
struct breath_kind {
    // Completes the sentence "You breathe %s.", so it is written in lower case and without a full
    // stop.
    const char* word;
    // The effect type that goes with the word; the pair is chosen as a unit, so the message always
    // matches the ball.
    int gf;
};

// The caller supplies the damage and the possible kinds; the radius is 2 for all of them. The list
// must not be empty, because one entry is always picked.
bool breathe_one_of(activation_use& u, int dam, std::initializer_list<breath_kind> kinds) {
    // Asked before the choice is made, so a cancelled breath neither rolls nor reveals a kind.
    if (!activation_aim(u)) return false;
    // An initializer_list has no index operator, hence begin(). With five kinds the roll gives 0
    // to 4, each equally likely; listing a kind twice would double its chance. The reference stays
    // valid because the list outlives this call.
    const breath_kind& k = kinds.begin()[rand_div_int(static_cast<s32>(kinds.size()))];
    msg_printf("You breathe %s.", k.word);
    fire_ball(k.gf, u.dir, dam, 2);
    return true;
}

// A small ball and a resistance to its element.
bool ball_and_resist(activation_use& u, int gf, bool (*resist)(int), s16 counter) {
    // Cancelling gives up the resistance as well as the ball.
    if (!activation_aim(u)) return false;
    // Damage 50 and radius 2 are the same for all four elements; rows 180 to 183 differ only in
    // the effect type and the matching resistance.
    fire_ball(gf, u.dir, 50, 2);
    // The caller passes the setter and the current counter of the same element, and the two must
    // belong together. The counter is a copy taken at the call, and 21 to 40 turns are added to
    // it: with 10 left and a roll of 5 the new value is 10 + 5 + 21 = 36.
    resist(counter + rand_div_int(20) + 21);
    return true;
}

// Shared by rows 170 to 173, whose arg supplies the element, damage and radius.
bool large_ball(activation_use& u) {
    // The result can be dropped because activation_target_ball asks nothing and returns true in
    // every case.
    activation_target_ball(u);
    return lists_touched();
}

// Many effects are written as "return call(), true": the comma runs the call, discards its result
// and reports success, which also works for calls returning nothing. Rows without base or random
// set no recharge here. The afflictions of rows 141 to 149 add to the time remaining, 21 to 30
// turns, or 31 to 40 in row 147; hunger in row 144 is set outright to 1000. Row 178 both stores
// and returns the outcome of the ring's destruction, so object_gone is true exactly when the
// activation succeeds.
const activation_row rows[] = {
    {.number = 127,
     .text = "death",
     .effect = [](activation_use&) { return take_hit(5000, "activating a death spell"), true; }},
    {.number = 128,
     .text = "Ruination",
     .effect =
         [](activation_use&) {
             // There is no prompt, so the damage and the losses cannot be declined once the
             // activation starts.
             msg_print("Your nerves and muscles feel weak and lifeless!");
             // Ten ten-sided dice take 10 to 100 hit points before the stats are touched.
             take_hit(damroll(10, 10), "activating Ruination");
             // The stats and the amount are those of row 35, in the same order, but with mode TRUE
             // where that row passes 3. Rows 130 to 135 lower single stats by the same 25 with
             // mode FALSE.
             for (int stat : {A_DEX, A_WIS, A_CON, A_STR, A_CHR, A_INT})
                 dec_stat(stat, 25, TRUE);
             return true;
         }},
    {.number = 129,
     .text = "Destruction",
     .effect = [](activation_use&) { return earthquake(player->py, player->px, 12), true; }},
    {.number = 130,
     .text = "decreasing Intelligence",
     .effect = [](activation_use&) { return dec_stat(A_INT, 25, FALSE), true; }},
    {.number = 131,
     .text = "decreasing Strength",
     .effect = [](activation_use&) { return dec_stat(A_STR, 25, FALSE), true; }},
    {.number = 132,
     .text = "decreasing Constitution",
     .effect = [](activation_use&) { return dec_stat(A_CON, 25, FALSE), true; }},
    {.number = 133,
     .text = "decreasing Charisma",
     .effect = [](activation_use&) { return dec_stat(A_CHR, 25, FALSE), true; }},
    {.number = 134,
     .text = "decreasing Dexterity",
     .effect = [](activation_use&) { return dec_stat(A_DEX, 25, FALSE), true; }},
    {.number = 135,
     .text = "decreasing Wisdom",
     .effect = [](activation_use&) { return dec_stat(A_WIS, 25, FALSE), true; }},
    {.number = 136, .text = "stat loss", .effect = [](activation_use&) { return lose_all_stats(15), true; }},
    {.number = 137,
     .text = "high stat loss",
     .effect = [](activation_use&) { return lose_all_stats(25), true; }},
    {.number = 138,
     .text = "experience loss",
     .effect = [](activation_use&) { return lose_exp(player->exp / 20), true; }},
    {.number = 139,
     .text = "high experience loss",
     .effect = [](activation_use&) { return lose_exp(player->exp / 10), true; }},
    {.number = 140,
     .text = "summon monster",
     .effect =
         [](activation_use&) { return summon_specific(player->py, player->px, deepest_level(), 0), true; }},
    {.number = 141,
     .text = "paralyze",
     .effect =
         [](activation_use&) { return set_paralyzed(player->paralyzed + rand_div_int(10) + 21), true; }},
    {.number = 142,
     .text = "hallucination",
     .effect = [](activation_use&) { return set_image(player->image + rand_div_int(10) + 21), true; }},
    {.number = 143,
     .text = "poison",
     .effect = [](activation_use&) { return set_poisoned(player->poisoned + rand_div_int(10) + 21), true; }},
    {.number = 144, .text = "create hunger", .effect = [](activation_use&) { return set_food(1000), true; }},
    {.number = 145,
     .text = "stun",
     .effect = [](activation_use&) { return set_stun(player->stun + rand_div_int(10) + 21), true; }},
    {.number = 146,
     .text = "cuts",
     .effect = [](activation_use&) { return set_cut(player->cut + rand_div_int(10) + 21), true; }},
    {.number = 147,
     .text = "confusion",
     .effect = [](activation_use&) { return set_confused(player->confused + rand_div_int(10) + 31), true; }},
    {.number = 148,
     .text = "confusion",
     .effect = [](activation_use&) { return set_confused(player->confused + rand_div_int(10) + 21), true; }},
    {.number = 149,
     .text = "blindness",
     .effect = [](activation_use&) { return set_blind(player->blind + rand_div_int(10) + 21), true; }},
    {.number = 150,
     .text = "summon pet",
     .effect =
         [](activation_use&) {
             // The strength comes from the deepest level reached in this dungeon, not from the
             // level the player stands on. The final false asks for no group, and the activation
             // reports success even if no pet appears.
             return summon_specific_friendly(player->py, player->px, deepest_level(), 0, false), true;
         }},
    {.number = 151,
     .text = "cure confusion",
     .effect = [](activation_use&) { return set_confused(0), true; }},
    {.number = 152,
     .text = "cure hallucination",
     .effect = [](activation_use&) { return set_image(0), true; }},
    {.number = 153, .text = "cure poison", .effect = [](activation_use&) { return set_poisoned(0), true; }},
    {.number = 154,
     .text = "satisfy hunger",
     .effect = [](activation_use&) { return set_food(14999), true; }},
    {.number = 155, .text = "cure stun", .effect = [](activation_use&) { return set_stun(0), true; }},
    {.number = 156, .text = "cure cuts", .effect = [](activation_use&) { return set_cut(0), true; }},
    {.number = 157, .text = "cure fear", .effect = [](activation_use&) { return set_afraid(0), true; }},
    {.number = 158,
     .text = "cure confusion",
     .effect = [](activation_use&) { return set_confused(0), true; }},
    {.number = 159, .text = "cure blindness", .effect = [](activation_use&) { return set_blind(0), true; }},
    {.number = 160,
     .text = "curing",
     .effect =
         [](activation_use&) {
             // Each setter is given 0 to end its affliction outright, whatever time was left.
             set_blind(0);
             set_poisoned(0);
             set_confused(0);
             set_stun(0);
             set_cut(0);
             // Hallucination goes beyond what activation_cure5 clears, which is why the row spells
             // out its cures. Insanity is untouched here; row 167 heals that.
             set_image(0);
             return true;
         }},
    {.number = 161,
     .text = "darkness",
     .effect = [](activation_use&) { return unlite_area(damroll(2, 10), 10), true; }},
    {.number = 162,
     .text = "teleport level",
     .effect = [](activation_use&) { return teleport_player_level(), true; }},
    {.number = 163,
     .text = "acquirement",
     .effect = [](activation_use&) { return acquirement(player->py, player->px, 1, false, false), true; }},
    {.number = 164, .text = "something weird", .effect = [](activation_use&) { return true; }},
    {.number = 165,
     .text = "aggravate",
     .effect = [](activation_use&) { return aggravate_monsters(1), true; }},
    {.number = 166,
     .text = "gain corruption",
     .effect = [](activation_use&) { return gain_corruption(0), true; }},
    {.number = 167,
     .text = "cure insanity",
     .effect = [](activation_use&) { return heal_insanity(damroll(10, 10)), true; }},
    // No description: asking for one is answered as performing it is.
    {.number = 168,
     .text = nullptr,
     .effect = [](activation_use&) { return msg_print("Ahah, you wish."), false; }},
    {.number = 169,
     .text = "light absorption",
     .effect = [](activation_use& u) { return activation_light_absorption(u); }},
    {.number = 170,
     .text = "large fire ball (300) every 100 turns",
     .base = 100,
     .effect = large_ball,
     .arg = {.gf = GF_FIRE, .dam = 300, .rad = 7}},
    {.number = 171,
     .text = "large cold ball (300) every 100 turns",
     .base = 100,
     .effect = large_ball,
     .arg = {.gf = GF_COLD, .dam = 300, .rad = 7}},
    {.number = 172,
     .text = "large lightning ball (300) every 100 turns",
     .base = 100,
     .effect = large_ball,
     .arg = {.gf = GF_ELEC, .dam = 300, .rad = 7}},
    {.number = 173,
     .text = "large acid ball (300) every 100 turns",
     .base = 100,
     .effect = large_ball,
     .arg = {.gf = GF_ACID, .dam = 300, .rad = 7}},
    {.number = 174,
     .text = "spinning around every 50+d25 turns",
     .base = 51,
     .random = 25,
     .effect = [](activation_use&) { return spin_attack(), lists_touched(); }},
    {.number = 175,
     .text = "detect treasure every 10+d20 turns",
     .base = 11,
     .random = 20,
     .effect = [](activation_use&) { return detect_treasure(25), lists_touched(); }},
    {.number = 176,
     .text = "wraith-form every 50+d50 turns",
     .base = 51,
     .random = 50,
     .effect =
         [](activation_use&) {
             player_type& p = *player;
             // A player already in wraith form gains 1 to 20 turns on top of the remaining time;
             // otherwise the form starts at 21 to 40 turns. With 12 turns left and a roll of 7,
             // the new value is 12 + 7 + 1 = 20.
             set_shadow(p.wraith_form ? p.tim_wraith + rand_div_int(20) + 1 : rand_div_int(20) + 21);
             // Supplies the true result and has the item windows redrawn, as rows 170 to 175, 177
             // and 179 also do.
             return lists_touched();
         }},
    {.number = 177,
     .text = "phasing every 10+d10 turns",
     .base = 11,
     .random = 10,
     .effect = [](activation_use&) { return teleport_player(10), lists_touched(); }},
    {.number = 178,
     .text = "teleportation and destruction of the ring",
     .effect = [](activation_use& u) { return u.object_gone = activation_ring_destruction(u.item); }},
    {.number = 179,
     .text = "venom breathing every 40+d60 turns",
     .base = 40,
     .random = 60,
     .effect = [](activation_use& u) { return activation_aimed_ball(u) && lists_touched(); },
     .arg = {.after = "You breathe venom...", .gf = GF_POIS, .dam = 100, .rad = 2}},
    {.number = 180,
     .text = "ball of cold and resist cold every 50+d50 turns",
     .base = 50,
     .random = 50,
     .effect =
         [](activation_use& u) { return ball_and_resist(u, GF_COLD, set_oppose_cold, player->oppose_cold); }},
    {.number = 181,
     .text = "ball of fire and resist fire every 50+d50 turns",
     .base = 50,
     .random = 50,
     .effect =
         [](activation_use& u) { return ball_and_resist(u, GF_FIRE, set_oppose_fire, player->oppose_fire); }},
    {.number = 182,
     .text = "ball of acid and resist acid every 50+d50 turns",
     .base = 50,
     .random = 50,
     .effect =
         [](activation_use& u) { return ball_and_resist(u, GF_ACID, set_oppose_acid, player->oppose_acid); }},
    {.number = 183,
     .text = "ball of lightning and resist lightning every 50+d50 turns",
     .base = 50,
     .random = 50,
     .effect =
         [](activation_use& u) { return ball_and_resist(u, GF_ELEC, set_oppose_elec, player->oppose_elec); }},
    {.number = 184,
     .text = "breathe lightning (100) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe lightning.", .gf = GF_ELEC, .dam = 100, .rad = 2}},
    {.number = 185,
     .text = "breathe frost (110) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe frost.", .gf = GF_COLD, .dam = 110, .rad = 2}},
    {.number = 186,
     .text = "breathe fire (200) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe fire.", .gf = GF_FIRE, .dam = 200, .rad = 2}},
    {.number = 187,
     .text = "breathe acid (130) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe acid.", .gf = GF_ACID, .dam = 130, .rad = 2}},
    {.number = 188,
     .text = "breathe poison gas (150) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe poison gas.", .gf = GF_POIS, .dam = 150, .rad = 2}},
    {.number = 189,
     .text = "breathe multi-hued (250) every 60+d60 turns",
     .base = 60,
     .random = 60,
     .effect =
         [](activation_use& u) {
             // Five kinds, so each comes up one time in five. The damage is 250 whichever is
             // rolled, and the player learns the element only from the message after aiming.
             return breathe_one_of(u, 250,
                                   {{"fire", GF_FIRE},
                                    {"lightning", GF_ELEC},
                                    {"frost", GF_COLD},
                                    {"acid", GF_ACID},
                                    {"poison gas", GF_POIS}});
         }},
    {.number = 190,
     .text = "breathe confusion (120) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe confusion.", .gf = GF_CONFUSION, .dam = 120, .rad = 2}},
    {.number = 191,
     .text = "breathe sound (130) every 90+d90 turns",
     .base = 90,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe sound.", .gf = GF_SOUND, .dam = 130, .rad = 2}},
    {.number = 192,
     .text = "breathe chaos/disenchant (220) every 60+d90 turns",
     .base = 60,
     .random = 90,
     .effect =
         [](activation_use& u) {
             // Two kinds give even odds. Unlike the single-element breaths this cannot use
             // activation_aimed_ball, since arg holds one fixed effect type and one fixed text.
             return breathe_one_of(u, 220, {{"disenchantment", GF_DISENCHANT}, {"chaos", GF_CHAOS}});
         }},
    {.number = 193,
     .text = "breathe sound/shards (230) every 60+d90 turns",
     .base = 60,
     .random = 90,
     .effect =
         [](activation_use& u) {
             // Shards or sound with even odds, at 230 damage either way.
             return breathe_one_of(u, 230, {{"shards", GF_SHARDS}, {"sound", GF_SOUND}});
         }},
    {.number = 194,
     .text = "breathe balance (250) every 60+d90 turns",
     .base = 60,
     .random = 90,
     .effect =
         [](activation_use& u) {
             // Joins the kinds of rows 192 and 193 in one list, each with a chance of one in four.
             return breathe_one_of(u, 250,
                                   {{"shards", GF_SHARDS},
                                    {"chaos", GF_CHAOS},
                                    {"disenchantment", GF_DISENCHANT},
                                    {"sound", GF_SOUND}});
         }},
    {.number = 195,
     .text = "breathe light/darkness (200) every 60+d90 turns",
     .base = 60,
     .random = 90,
     .effect =
         [](activation_use& u) {
             // Light or darkness with even odds; nothing about the surroundings or the player
             // influences the choice.
             return breathe_one_of(u, 200, {{"light", GF_LITE}, {"darkness", GF_DARK}});
         }},
    {.number = 196,
     .text = "breathe the elements (300) every 60+d90 turns",
     .base = 60,
     .random = 90,
     .effect = activation_aimed_ball,
     .arg = {.after = "You breathe the elements.", .gf = GF_MISSILE, .dam = 300, .rad = 3}},
    {.number = 197,
     .text = "grow mushrooms every 50+d50 turns",
     .base = 51,
     .random = 50,
     .effect =
         [](activation_use&) {
             // Printed once, before the summoning, and so shown even if no mushroom finds a place.
             msg_print("You twirl and spores fly everywhere!");
             // Makes eight separate attempts, each at the player's level and without a group. The
             // results are not examined, so a failed attempt neither stops the rest nor changes
             // the outcome.
             for (int i = 0; i < 8; i++)
                 summon_specific_friendly(player->py, player->px, player->lev, SUMMON_BIZARRE1, false);
             // Success does not depend on how many of the eight came.
             return true;
         }},
};

} // namespace

// Hands out this file's table in the same form as activation_rows_artifacts does; both arrays are
// called rows and do not clash because each sits in an unnamed namespace.
activation_rows activation_rows_breaths() {
    // The length follows the array, so new rows need no change here.
    return {rows, static_cast<int>(std::size(rows))};
}
