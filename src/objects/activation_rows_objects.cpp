// Activations 61 to 126: summons and charms, cures, lasting boosts and the utilities of lesser objects.
#include <iterator>

#include "cave/area_mapping.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/alchemy.h"
#include "magic/detection.h"
#include "magic/item_identify.h"
#include "magic/item_recharge.h"
#include "magic/monster_area_effects.h"
#include "magic/passwall.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_grid_effects.h"
#include "magic/room_light.h"
#include "magic/stat_changes.h"
#include "magic/teleport.h"
#include "magic/touch_spells.h"
#include "magic/wild_mode.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "objects/activation_effects.h"
#include "objects/activation_specials.h"
#include "objects/activations.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Shared by the detect_* calls in the table, so a change here alters the reach of several
// activations at once. map_area and probing take no radius and are not governed by it.
constexpr int DETECT_RAD = 25;

// Prints a message from inside a comma expression. In "return say(text), act(), true" the operands
// run from left to right, so the message appears before the effect, say's own result is dropped,
// and the last operand is what the effect returns.
bool say(const char* text) {
    msg_print(text);
    return true;
}

// Walks the stat constants from A_STR to A_CHR inclusive, which relies on them being consecutive
// integers. The results of do_res_stat are not looked at, so a stat with nothing to restore does
// not stop the loop.
void restore_stats() {
    for (int stat = A_STR; stat <= A_CHR; stat++)
        do_res_stat(stat, true);
}

// Makes the given number of separate friendly summons centred on the player, all with the same
// level and type. The outcome of each attempt is ignored, so the caller gets true even when no
// creature finds room to appear.
bool summon_friends(int level, int type, int times) {
    // With times at zero or below, the loop is skipped and the result is still true. The final
    // true argument asks for a group on each pass, so the count is of calls, not of creatures.
    for (int i = 0; i < times; i++)
        summon_specific_friendly(player->py, player->px, level, type, true);
    return true;
}

// Each row joins a number, its description, its recharge values and an effect that returns false
// when it is called off, for example at the aiming prompt. The lambdas capture nothing; they work
// on the global player and on the activation_use they are given. Numbers rise but have gaps: 81
// directly follows 78 and so sits at index 18, not 20. A row's position therefore cannot stand in
// for its number. Fields a row omits, such as .random or .arg, keep their defaults.
const activation_row rows[] = {
    {.number = 61,
     .text = "summon the Legion of the Dawn every 500+d500 turns",
     .base = 501,
     .random = 500,
     .effect =
         [](activation_use&) {
             // The summoning level here is the current dungeon level, whereas the animal and human
             // summons take theirs from u.dev. The user's skill therefore has no bearing on this
             // call.
             msg_print("You summon the Legion of the Dawn.");
             return summon_friends(dun_level, SUMMON_DAWN, 1);
         }},
    {.number = 62,
     .text = "large fire ball (72) every 100 turns",
     .base = 100,
     .effect = activation_aimed_ball,
     .arg = {.before = "Your morning star rages in fire...", .gf = GF_FIRE, .dam = 72, .rad = 3}},
    {.number = 63,
     .text = "drain life (90) every 70 turns",
     .base = 70,
     .effect =
         [](activation_use& u) {
             // The message comes before the aiming prompt, so the player sees the glow even if the
             // aim is then cancelled.
             msg_print("Your hammer glows white...");
             // The aim must succeed before u.dir is used. Returning false here leaves without
             // draining anything.
             if (!activation_aim(u)) return false;
             // Once a direction is chosen the row returns true, whether or not the drain meets a
             // monster.
             drain_monster_life(u.dir, 90);
             return true;
         }},
    {.number = 64,
     .text = "fire branding of bolts every 999 turns",
     .base = 999,
     .effect =
         [](activation_use&) {
             msg_print("Your crossbow glows deep red...");
             // The result of the branding is passed straight on, so a failure there becomes the
             // failure of the activation. Most other rows end in a fixed true instead.
             return brand_bolts_fiery();
         }},
    {.number = 65,
     .text = "charm animal every 300 turns",
     .base = 300,
     .effect = [](activation_use& u) { return activation_aim(u) && (control_animal(u.dir, u.dev), true); }},
    {.number = 66,
     .text = "enslave undead every 333 turns",
     .base = 333,
     .effect = [](activation_use& u) { return activation_aim(u) && (control_undead(u.dir, u.dev), true); }},
    {.number = 67,
     .text = "charm monster every 400 turns",
     .base = 400,
     .effect = [](activation_use& u) { return activation_aim(u) && (charm_monster(u.dir, u.dev), true); }},
    {.number = 68,
     .text = "animal friendship every 500 turns",
     .base = 500,
     .effect = [](activation_use& u) { return control_animals(u.dev * 2), true; }},
    {.number = 69,
     .text = "mass charm every 750 turns",
     .base = 750,
     .effect = [](activation_use& u) { return charm_monsters(u.dev * 2), true; }},
    {.number = 70,
     .text = "summon animal every 200+d300 turns",
     .base = 201,
     .random = 300,
     .effect = [](activation_use& u) { return summon_friends(u.dev, SUMMON_ANIMAL_RANGER, 1); }},
    {.number = 71,
     .text = "summon phantasmal servant every 200+d200 turns",
     .base = 201,
     .random = 200,
     .effect =
         [](activation_use&) {
             // As with the Legion, the dungeon level sets the strength and a single group summon
             // is made.
             msg_print("You summon a phantasmal servant.");
             return summon_friends(dun_level, SUMMON_PHANTOM, 1);
         }},
    {.number = 72,
     .text = "summon elemental every 750 turns",
     .base = 750,
     .effect =
         [](activation_use& u) {
             // The helper is given one text for the arrival and one for each temper, because the
             // creature may turn out hostile or obedient. The row only supplies the type and the
             // wording.
             activation_summon_risky(u, SUMMON_ELEMENTAL,
                                     {.arrive = "An elemental materialises...",
                                      .hostile = "You fail to control it!",
                                      .friendly = "It seems obedient to you."});
             // True is returned whichever way the summons turns out, so a hostile elemental still
             // counts as a completed activation.
             return true;
         }},
    {.number = 73,
     .text = "summon demon every 666+d333 turns",
     .base = 667,
     .random = 333,
     .effect =
         [](activation_use& u) {
             // Works like the elemental row with another type and other texts. The
             // .friendly_arrive text is left at its default here.
             activation_summon_risky(u, SUMMON_DEMON,
                                     {.arrive = "The area fills with a stench of sulphur and brimstone.",
                                      .hostile = "'NON SERVIAM! Wretch! I shall feast on thy mortal soul!'",
                                      .friendly = "'What is thy bidding... Master?'"});
             return true;
         }},
    {.number = 74,
     .text = "summon undead every 666+d333 turns",
     .base = 667,
     .random = 333,
     .effect = [](activation_use& u) { return activation_summon_undead(u.dev), true; }},
    {.number = 75,
     .text = "heal and cure black breath every 200 turns",
     .base = 200,
     .effect =
         [](activation_use&) {
             // The test keeps the message from appearing for a player who is not afflicted.
             if (player->black_breath) {
                 msg_print("The hold of the Black Breath on you is broken!");
                 player->black_breath = FALSE;
             }
             // The healing stands outside the test, so it is given with or without the Black
             // Breath.
             hp_player(100);
             return true;
         }},
    {.number = 76,
     .text = "restore mana every 666 turns",
     .base = 666,
     .effect =
         [](activation_use&) {
             player_type& p = *player;
             msg_print("Your mage staff glows deep blue...");
             // At full mana the block is skipped: nothing is redrawn and no second message
             // appears, yet the row still returns true.
             if (p.csp < p.msp) {
                 p.csp = p.msp;
                 // The fractional part is cleared along with the refill, so that no leftover
                 // fraction stands on top of the maximum.
                 p.csp_frac = 0;
                 msg_print("Your feel your head clear.");
                 // The update flags are combined with "or", which keeps redraw work that other
                 // code has already queued. Without them the display could go on showing the old
                 // mana.
                 p.redraw |= PR_MANA;
                 p.window |= PW_PLAYER;
             }
             return true;
         }},
    {.number = 77,
     .text = "summon a thunderlord every 1000 turns",
     .base = 1000,
     .effect =
         [](activation_use& u) {
             // This row also sets .friendly_arrive, which gives the helper a separate arrival line
             // for the friendly case. The elemental and demon rows leave that field out.
             activation_summon_risky(u, SUMMON_THUNDERLORD,
                                     {.arrive = "A Thunderlord comes from thin air!",
                                      .hostile = "'I will burn you!'",
                                      .friendly = "'I will help you in your difficult task.'",
                                      .friendly_arrive = "A Thunderlord comes from the thin air!"});
             return true;
         }},
    {.number = 78,
     .text = "clairvoyance every 100+d100 turns",
     .base = 100,
     .random = 100,
     .effect =
         [](activation_use&) {
             msg_print("The stone glows a deep green...");
             wiz_lite_extra();
             // The three detections are separate calls with the same radius, so traps, doors and
             // stairs are all searched for over the same reach.
             detect_traps(DETECT_RAD);
             detect_doors(DETECT_RAD);
             detect_stairs(DETECT_RAD);
             return true;
         }},
    {.number = 81,
     .text = "cure light wounds every 10 turns",
     .base = 10,
     .effect =
         [](activation_use&) {
             // Passing zero ends the fear outright instead of shortening it.
             set_afraid(0);
             hp_player(30);
             return true;
         }},
    {.number = 82,
     .text = "cure serious wounds every 3+d3 turns",
     .base = 3,
     .random = 3,
     .effect =
         [](activation_use&) {
             msg_print("It radiates deep purple...");
             // Four eight-sided dice heal between 4 and 32 points.
             hp_player(damroll(4, 8));
             // Halves the cut and then takes off another 50: a cut of 200 becomes 50, and one of
             // 100 becomes 0. Smaller cuts give a negative argument, for example 60 gives -20, so
             // set_cut has to cope with values below zero.
             set_cut(player->cut / 2 - 50);
             return true;
         }},
    {.number = 83,
     .text = "remove fear and cure poison every 5 turns",
     .base = 5,
     .effect =
         [](activation_use&) {
             msg_print("It glows deep blue...");
             // Both timers are set to zero, so the strength of the fear or poison makes no
             // difference.
             set_afraid(0);
             set_poisoned(0);
             return true;
         }},
    {.number = 84,
     .text = "restore life levels every 450 turns",
     .base = 450,
     .effect = [](activation_use&) { return say("It glows a deep red..."), restore_level(), true; }},
    {.number = 85,
     .text = "restore stats and life levels every 750 turns",
     .base = 750,
     .effect =
         [](activation_use&) {
             msg_print("It glows a deep green...");
             // Stats and life levels are restored by separate calls, and neither result is
             // checked. A player who has lost nothing still gets true.
             restore_stats();
             restore_level();
             return true;
         }},
    {.number = 86,
     .text = "heal 700 hit points every 250 turns",
     .base = 250,
     .effect =
         [](activation_use&) {
             msg_print("It glows deep blue...");
             msg_print("You feel a warm tingling inside...");
             hp_player(700);
             // The cut is closed completely, unlike in the serious wounds row, where a deep cut is
             // only reduced.
             set_cut(0);
             return true;
         }},
    {.number = 87,
     .text = "heal 1000 hit points every 888 turns",
     .base = 888,
     .effect =
         [](activation_use&) {
             msg_print("It glows a bright white...");
             msg_print("You feel much better...");
             // Follows the same steps as the 700 point row, with a larger heal before the cut is
             // closed.
             hp_player(1000);
             set_cut(0);
             return true;
         }},
    {.number = 89,
     .text = "open a secret passage every 75 turns",
     .base = 75,
     .effect =
         [](activation_use& u) {
             msg_print("Your pick twists in your hands.");
             // A cancelled aim leaves before passwall is called, so the player stays in place and
             // neither of the closing messages is printed.
             if (!activation_aim(u)) return false;
             // passwall runs first, as the condition, and its result picks the message. Pointing
             // at a grid without a wall still returns true, so only a cancelled aim makes this row
             // fail.
             msg_print(passwall(u.dir, true) ? "A passage opens, and you step through."
                                             : "There is no wall there!");
             return true;
         }},
    {.number = 90,
     .text = "detection every 99 turns",
     .base = 99,
     .effect =
         [](activation_use&) { return say("Your drum shows you the world."), detect_all(DETECT_RAD), true; }},
    {.number = 91,
     .text = "temporary ESP (dur 25+d30) every 200 turns",
     .base = 200,
     .effect = [](activation_use&) { return set_tim_esp(player->tim_esp + rand_div_int(30) + 26), true; }},
    {.number = 92,
     .text = "heroism and berserk (dur 50+d50) every 100+d100 turns",
     .base = 101,
     .random = 100,
     .effect =
         [](activation_use&) {
             // The new time is added to what is left. The roll gives 0 to 49, so 51 to 100 turns
             // are added: with 20 turns remaining, the result lies between 71 and 120.
             set_shero(player->shero + rand_div_int(50) + 51);
             // Rolled separately from the line above, so the two effects can run out at different
             // times.
             set_blessed(player->blessed + rand_div_int(50) + 51);
             return true;
         }},
    {.number = 93,
     .text = "protect evil (dur level*3 + d25) every 225+d225 turns",
     .base = 225,
     .random = 225,
     .effect =
         [](activation_use&) {
             msg_print("It lets out a shrill wail...");
             // At level 30 this adds 90 plus 1 to 25, so 91 to 115 turns on top of any protection
             // still running. The +1 turns a roll of 0 to 24 into a d25.
             set_protevil(player->protevil + 3 * player->lev + rand_div_int(25) + 1);
             return true;
         }},
    {.number = 94,
     .text = "resist elements (dur 40+d40) every 200 turns",
     .base = 200,
     .effect =
         [](activation_use&) { return say("It glows many colours..."), activation_resist_all(40), true; }},
    {.number = 95,
     .text = "speed (dur 20+d20) every 250 turns",
     .base = 250,
     .effect = [](activation_use&) { return say("It glows bright green..."), activation_haste(20), true; }},
    {.number = 96,
     .text = "speed (dur 75+d75) every 200+d200 turns",
     .base = 200,
     .random = 200,
     .effect = [](activation_use&) { return say("It glows brightly..."), activation_haste(75), true; }},
    {.number = 97,
     .text = "wraith form (level/2 + d(level/2)) every 1000 turns",
     .base = 1000,
     .effect =
         [](activation_use& u) {
             // For a dev of 40 this adds 21 to 40 turns to the time left. The halves use integer
             // division, so 41 gives the same range as 40. The value used is u.dev, not
             // player->lev.
             return set_shadow(player->tim_wraith + rand_div_int(u.dev / 2) + u.dev / 2 + 1), true;
         }},
    {.number = 98,
     .text = "invulnerability (dur 8+d8) every 1000 turns",
     .base = 1000,
     .effect = [](activation_use&) { return set_invuln(player->invuln + rand_div_int(8) + 9), true; }},
    {.number = 99,
     .text = "heroism, berserker, haste every 250 turns",
     .base = 250,
     .effect =
         [](activation_use&) {
             msg_print("Your horn glows deep red.");
             set_afraid(0);
             // Five ten-sided dice plus 30 give 35 to 80 turns. Each of the three boosts makes its
             // own roll and adds it to its own timer, so they seldom end together.
             set_shero(player->shero + damroll(5, 10) + 30);
             set_afraid(0);
             set_hero(player->hero + damroll(5, 10) + 30);
             set_fast(player->fast + damroll(5, 10) + 30, 10);
             hp_player(30);
             return true;
         }},
    {.number = 100,
     .text = "sound ball (300) every 300 turns",
     .base = 300,
     .effect = activation_aimed_ball,
     .arg = {.before = "Your horn emits a loud sound.", .gf = GF_SOUND, .dam = 300, .rad = 6}},
    {.number = 101,
     .text = "mass human summoning every 1000 turns",
     .base = 1000,
     .effect =
         [](activation_use& u) {
             msg_print("Your horn calls for help.");
             // Fifteen separate group summons are made. The level is multiplied before it is
             // divided, which keeps the half: a dev of 25 gives 37, where dividing first would
             // give 36.
             return summon_friends(u.dev * 3 / 2, SUMMON_HUMAN, 15);
         }},
    {.number = 102,
     .text = "berserker and +10 to speed (50) every 100+d200 turns",
     .base = 100,
     .random = 200,
     .effect =
         [](activation_use&) {
             activation_haste(50);
             hp_player(30);
             set_afraid(0);
             // Adds 51 to 100 turns to any berserk time left. The haste above is given a base of
             // 50 and makes its own roll, so the two need not end together.
             set_shero(player->shero + rand_div_int(50) + 51);
             return true;
         }},
    {.number = 103,
     .text = "fire ball (300) every 200+d200 turns",
     .base = 200,
     .random = 200,
     .effect = activation_aimed_ball,
     .arg = {.before = "Your lochaber axe erupts in fire...", .gf = GF_FIRE, .dam = 300, .rad = 4}},
    {.number = 104,
     .text = "darkness ball (150) every 100 turns",
     .base = 100,
     .effect = activation_aimed_ball,
     .arg = {.before = "Your spear is covered of darkness...", .gf = GF_DARK, .dam = 150, .rad = 3}},
    {.number = 105,
     .text = "alter reality every 100 turns",
     .base = 100,
     .effect = [](activation_use&) { return say("Your hammer hits the floor..."), alter_reality(), true; }},
    {.number = 106,
     .text = "dispel monsters (300) every 200+d200 turns",
     .base = 201,
     .random = 200,
     .effect =
         [](activation_use&) { return say("Your axe glows blood red..."), dispel_monsters(300), true; }},
    {.number = 107,
     .text = "vampiric drain (3*100) every 250 turns",
     .base = 250,
     .effect =
         [](activation_use& u) {
             msg_print("Your axe emits a black aura...");
             // As in the drain life row, the direction has to be settled before it is used, and
             // cancelling returns false after the message has been shown.
             if (!activation_aim(u)) return false;
             // The row makes one call with 100. The threefold drain named in the text is not
             // repeated here, so 100 is not the full amount it promises.
             activation_vampiric(u.dir, 100);
             return true;
         }},
    {.number = 108,
     .text = "detect orcs every 10 turns",
     .base = 10,
     .effect =
         [](activation_use&) {
             // The flag argument limits the detection to monsters marked RF3_ORC.
             return say("Your weapon glows brightly..."), detect_monsters_xxx(RF3_ORC, DETECT_RAD), true;
         }},
    {.number = 111,
     .text = "light area (dam 2d15) every 10+d10 turns",
     .base = 10,
     .random = 10,
     .effect =
         [](activation_use&) {
             // The dice give 2 to 30 damage, and the second argument is the radius. say comes
             // first in the comma expression, so its message precedes anything the light causes.
             return say("It wells with clear light..."), lite_area(damroll(2, 15), 3), true;
         }},
    {.number = 112,
     .text = "light (dam 2d15) & map area every 50+d50 turns",
     .base = 50,
     .random = 50,
     .effect =
         [](activation_use&) {
             msg_print("It shines brightly...");
             map_area();
             // Uses the same dice and radius as the plain light row, so changing one without the
             // other makes the two drift apart.
             lite_area(damroll(2, 15), 3);
             return true;
         }},
    {.number = 113,
     .text = "detection every 55+d55 turns",
     .base = 55,
     .random = 55,
     .effect =
         [](activation_use&) {
             msg_print("It glows bright white...");
             msg_print("An image forms in your mind...");
             // Has the same reach as the drum's detection; only the messages and the recharge
             // differ.
             detect_all(DETECT_RAD);
             return true;
         }},
    {.number = 114,
     .text = "detection, probing and identify true every 1000 turns",
     .base = 1000,
     .effect =
         [](activation_use&) {
             msg_print("It glows brightly...");
             detect_all(DETECT_RAD);
             probing();
             // Whatever comes of the identification, the row returns true, because the detection
             // and probing have already been carried out by then.
             identify_fully();
             return true;
         }},
    {.number = 115,
     .text = "identify true every 750 turns",
     .base = 750,
     .effect = [](activation_use&) { return say("It glows yellow..."), identify_fully(), true; }},
    {.number = 116,
     .text = "identify spell every 10 turns",
     .base = 10,
     .effect = [](activation_use&) { return ident_spell(), true; }},
    {.number = 117,
     .text = "explosive rune every 200 turns",
     .base = 200,
     .effect = [](activation_use&) { return say("It glows bright red..."), explosive_rune(), true; }},
    {.number = 118,
     .text = "rune of protection every 400 turns",
     .base = 400,
     .effect = [](activation_use&) { return say("It glows light blue..."), warding_glyph(), true; }},
    {.number = 119,
     .text = "satisfy hunger every 200 turns",
     .base = 200,
     .effect = [](activation_use&) { return set_food(14999), true; }},
    {.number = 120,
     .text = "destroy doors and traps every 10 turns",
     .base = 10,
     .effect = [](activation_use&) { return say("It glows bright red..."), destroy_doors_touch(), true; }},
    {.number = 121,
     .text = "stone to mud every 5 turns",
     .base = 5,
     .effect =
         [](activation_use& u) {
             msg_print("It pulsates...");
             // A cancelled aim stops at the && and returns false without touching any wall.
             // Otherwise the comma drops whatever wall_to_mud yields and returns true, so a
             // direction with nothing to dissolve still succeeds. The charm rows use the same
             // form.
             return activation_aim(u) && (wall_to_mud(u.dir), true);
         }},
    {.number = 122,
     .text = "recharging every 70 turns",
     .base = 70,
     .effect = [](activation_use&) { return recharge(60), true; }},
    {.number = 123,
     .text = "alchemy every 500 turns",
     .base = 500,
     .effect = [](activation_use&) { return say("It glows bright yellow..."), alchemy(), true; }},
    {.number = 124,
     .text = "dimension door every 100 turns",
     .base = 100,
     .effect = [](activation_use& u) { return activation_dimension_door(u.dev); }},
    {.number = 125,
     .text = "teleport (range 100) every 45 turns",
     .base = 45,
     .effect =
         [](activation_use&) { return say("It twists space around you..."), teleport_player(100), true; }},
    {.number = 126,
     .text = "word of recall every 200 turns",
     .base = 200,
     .effect = [](activation_use&) { return activation_word_of_recall(), true; }},
};

} // namespace

// Hands out a pointer to the table with its length. The array has static storage, so the pointer
// stays valid for the whole run. The length comes from the array itself, so adding a row needs no
// change here.
activation_rows activation_rows_objects() {
    return {rows, static_cast<int>(std::size(rows))};
}
