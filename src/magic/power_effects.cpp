// The table of the built-in innate powers: each row is the power's effect, the longer ones in their
// own files.
#include "magic/power_effects.h"

#include <algorithm>

#include "cave/area_mapping.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/check.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/world_steps.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/alchemy.h"
#include "magic/detection.h"
#include "magic/earthquake.h"
#include "magic/effect_types.h"
#include "magic/fetch.h"
#include "magic/monster_area_effects.h"
#include "magic/passwall.h"
#include "magic/pet_summoning.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_grid_effects.h"
#include "magic/player_polymorph.h"
#include "magic/power_effect_parts.h"
#include "magic/room_light.h"
#include "magic/self_knowledge.h"
#include "magic/skill_powers.h"
#include "magic/swap_position.h"
#include "magic/teleport.h"
#include "monsters/monster_summon.h"
#include "player/commands.h"
#include "player/mimic_forms.h"
#include "player/player_type.h"
#include "player/power_numbers.h"
#include "player/timed_effects.h"

namespace {

// Read from the player at each use, so an effect that changes the level partway is seen by the
// next call.
int lev() {
    return player->lev;
}

// An aimed ball of the element; a cancelled aim does nothing.
void aimed_ball(const char* text, int typ, int dam, int rad) {
    // The text may be null for a silent ball. It is printed before the aim is asked, so it appears
    // even if the player then cancels.
    if (text) msg_print(text);
    int dir;
    if (!get_aim_dir(&dir)) return;
    fire_ball(typ, dir, dam, rad);
}

void power_spit_acid() {
    // The radius is 1 up to level 29 and 2 from level 30, as the division drops the remainder.
    aimed_ball("You spit acid...", GF_ACID, lev(), lev() / 30 + 1);
}
void power_breathe_fire() {
    // Level 20 gives 40 damage at radius 2, level 50 gives 100 at radius 3. Cold and chaos use the
    // same formula.
    aimed_ball("You breathe fire...", GF_FIRE, lev() * 2, lev() / 20 + 1);
}
void power_breathe_cold() {
    aimed_ball("You breathe cold...", GF_COLD, lev() * 2, lev() / 20 + 1);
}
void power_breathe_chaos() {
    aimed_ball("You breathe chaos...", GF_CHAOS, lev() * 2, lev() / 20 + 1);
}
// Does not go through aimed_ball because the message here follows the aim: a cancelled breath
// prints nothing.
void power_breathe_elements() {
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You breathe the elements.");
    fire_ball(GF_MISSILE, dir, lev() * 2, lev() / 15 + 1);
}

void power_hypnotic_gaze() {
    msg_print("Your eyes look mesmerising...");
    int dir;
    if (get_aim_dir(&dir)) charm_monster(dir, lev());
}
void power_telekinesis() {
    msg_print("You concentrate...");
    int dir;
    if (get_aim_dir(&dir)) fetch(dir, lev() * 10, true);
}
void power_teleport() {
    msg_print("You concentrate...");
    // The distance grows from 14 at level 1 to 210 at level 50, while power_blink stays at 10.
    teleport_player(lev() * 4 + 10);
}
void power_mind_blast() {
    msg_print("You concentrate...");
    int dir;
    // Starts at 3 dice and gains one every five levels: level 6 rolls 4d3, level 50 rolls 12d3.
    if (get_aim_dir(&dir)) fire_bolt(GF_PSI, dir, damroll((lev() - 1) / 5 + 3, 3));
}
void power_radiation() {
    msg_print("Radiation flows from your body!");
    // No aim is asked; the direction is fixed at 0. The radius is 3 below level 20 and grows by
    // one every 20 levels.
    fire_ball(GF_NUKE, 0, lev() * 2, lev() / 20 + 3);
}
void power_smell_metal() {
    detect_treasure(25);
}
void power_smell_monsters() {
    detect_monsters_normal(25);
}
void power_blink() {
    teleport_player(10);
}
void power_swap_position() {
    int dir;
    if (get_aim_dir(&dir)) teleport_swap(dir);
}
void power_shriek() {
    // The sound strikes before aggravate_monsters runs, so the damage is dealt ahead of the
    // waking.
    fire_ball(GF_SOUND, 0, lev() * 4, 8);
    aggravate_monsters(0);
}
void power_illumine() {
    // At level 20 this is 2d10 damage at radius 3.
    lite_area(damroll(2, lev() / 2), lev() / 10 + 1);
}
void power_berserk() {
    msg_print("RAAAGH!");
    set_afraid(0);
    // Adds to a rage already running instead of replacing it: 11 to 30 more at level 20.
    set_shero(player->shero + rand_div_int(lev()) + 11);
    // A heal of 30 makes hp_player say "You feel much better."; at full hit points it stays
    // silent.
    hp_player(30);
}
void power_midas() {
    alchemy();
}
void power_grow_mold() {
    // Eight separate tries; the result of each is ignored, so fewer may appear.
    for (int i = 0; i < 8; i++)
        summon_specific_friendly(player->py, player->px, lev(), SUMMON_BIZARRE1, false);
}
void power_earthquake() {
    // Quest levels and level 0 are never shaken; the power then ends without a message.
    if (get_level_quest(dun_level) || !dun_level) return;
    earthquake(player->py, player->px, 10);
}
void power_dazzle() {
    // Three separate effects with the same strength, four times the level: 100 each at level 25.
    project_los_stun(lev() * 4);
    project_los_confuse_power(lev() * 4);
    turn_monsters(lev() * 4);
}
void power_dark_ray() {
    int dir;
    if (get_aim_dir(&dir)) fire_beam(GF_LITE, dir, lev() * 2);
}
void power_passwall() {
    int dir;
    if (!get_aim_dir(&dir)) return;
    // passwall is called first and its result picks the message, so the player has already been
    // moved when the text appears.
    msg_print(passwall(dir, true) ? "A passage opens, and you step through." : "There is no wall there!");
}
void power_detect_doors_traps() {
    msg_print("You examine your surroundings.");
    detect_traps(25);
    detect_doors(25);
    detect_stairs(25);
}
void power_unfear() {
    msg_print("You play tough.");
    set_afraid(0);
}
void power_explosive_rune() {
    msg_print("You carefully set an explosive rune...");
    // The message above comes first; if the grid is no plain floor, explosive_rune adds its own
    // refusal and lays nothing.
    explosive_rune();
}
void power_stone_to_mud() {
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You bash at a stone wall.");
    wall_to_mud(dir);
}
void power_poison_dart() {
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You throw a dart of poison.");
    fire_bolt(GF_POIS, dir, lev());
}
void power_magic_missile() {
    int dir;
    if (!get_aim_dir(&dir)) return;
    msg_print("You cast a magic missile.");
    // The dice grow as for power_mind_blast but have 4 sides: level 26 rolls 8d4.
    fire_bolt_or_beam(10, GF_MISSILE, dir, damroll((lev() - 1) / 5 + 3, 4));
}
void power_grow_trees() {
    msg_print("You made the trees grow!");
    // Below level 8 the division would give 0, so the radius is held at 1, which means 12 tries in
    // grow_trees. The trees still need ground that supports growth under the player.
    grow_trees(lev() >= 8 ? lev() / 8 : 1);
}
void power_wreck_world() {
    msg_print("The power of Eru Iluvatar flows through you!");
    msg_print("The world changes!");
    // The autosave runs before the flag to leave is raised, while the present level is still in
    // place.
    if (autosave_l) world_autosave();
    player->leaving = TRUE;
}
void power_scare() {
    msg_print("You emit an eldritch howl!");
    int dir;
    if (get_aim_dir(&dir)) fear_monster(dir, lev());
}
void power_restore_life() {
    msg_print("You attempt to restore your lost energies.");
    // The result is ignored: with no experience drained, only the line above is shown.
    restore_level();
}
void power_incarnate() {
    do_cmd_incarnate();
}
void power_magic_map() {
    msg_print("You sense the world around you.");
    map_area();
}
void power_bear() {
    // The form is looked up by name. At level 20 the bear lasts 350, against 10 for the balrog
    // below, whose time is half the level.
    set_mimic(lev() * 10 + 150, get_mimic_form("Bear"), lev());
}
void power_balrog() {
    set_mimic(lev() / 2, get_mimic_form("Balrog"), lev());
}
void power_polymorph() {
    polymorph_self();
}
void power_weigh_magic() {
    show_current_magic();
}

// The power number repeats the row's index, which lets power_effect check the order of the table.
struct power_effect_row {
    int power;
    void (*effect)();
};

// In power order, so a row's index is its power.
const power_effect_row power_effects[POWER_BUILTIN_COUNT] = {
    {PWR_SPIT_ACID, power_spit_acid},
    {PWR_BR_FIRE, power_breathe_fire},
    {PWR_HYPN_GAZE, power_hypnotic_gaze},
    {PWR_TELEKINES, power_telekinesis},
    {PWR_VTELEPORT, power_teleport},
    {PWR_MIND_BLST, power_mind_blast},
    {PWR_RADIATION, power_radiation},
    {PWR_VAMPIRISM, power_vampirism},
    {PWR_SMELL_MET, power_smell_metal},
    {PWR_SMELL_MON, power_smell_monsters},
    {PWR_BLINK, power_blink},
    {PWR_EAT_ROCK, power_eat_rock},
    {PWR_SWAP_POS, power_swap_position},
    {PWR_SHRIEK, power_shriek},
    {PWR_ILLUMINE, power_illumine},
    {PWR_DET_CURSE, power_detect_curse},
    {PWR_BERSERK, power_berserk},
    {PWR_POLYMORPH, power_polymorph},
    {PWR_MIDAS_TCH, power_midas},
    {PWR_GROW_MOLD, power_grow_mold},
    {PWR_RESIST, power_resist},
    {PWR_EARTHQUAKE, power_earthquake},
    {PWR_EAT_MAGIC, power_eat_magic},
    {PWR_WEIGH_MAG, power_weigh_magic},
    {PWR_STERILITY, power_sterility},
    {PWR_PANIC_HIT, power_panic_hit},
    {PWR_DAZZLE, power_dazzle},
    {PWR_DARKRAY, power_dark_ray},
    {PWR_RECALL, power_recall},
    {PWR_BANISH, power_banish},
    {PWR_COLD_TOUCH, power_cold_touch},
    {PWR_LAUNCHER, power_launcher},
    {PWR_PASSWALL, power_passwall},
    {PWR_DETECT_TD, power_detect_doors_traps},
    {PWR_COOK_FOOD, power_cook_food},
    {PWR_UNFEAR, power_unfear},
    {PWR_EXPL_RUNE, power_explosive_rune},
    {PWR_STM, power_stone_to_mud},
    {PWR_POIS_DART, power_poison_dart},
    {PWR_MAGIC_MISSILE, power_magic_missile},
    {PWR_GROW_TREE, power_grow_trees},
    {PWR_BR_COLD, power_breathe_cold},
    {PWR_BR_CHAOS, power_breathe_chaos},
    {PWR_BR_ELEM, power_breathe_elements},
    {PWR_WRECK_WORLD, power_wreck_world},
    {PWR_SCARE, power_scare},
    {PWR_REST_LIFE, power_restore_life},
    {PWR_SUMMON_MONSTER, summon_pet_power},
    {PWR_NECRO, do_cmd_necromancer},
    {PWR_ROHAN, power_rohan},
    {PWR_THUNDER, power_thunder},
    {PWR_DEATHMOLD, do_cmd_immovable_special},
    {PWR_HYPNO, power_hypnotise},
    {PWR_UNHYPNO, power_awaken},
    {PWR_INCARNATE, power_incarnate},
    {PWR_MAGIC_MAP, power_magic_map},
    {PWR_LAY_TRAP, do_cmd_set_monster_trap},
    {PWR_MERCHANT, power_merchant},
    {PWR_COMPANION, power_companion},
    {PWR_BEAR, power_bear},
    {PWR_DODGE, show_dodge_chance},
    {PWR_BALROG, power_balrog},
};

} // namespace

// Entry point to the table. True means that the effect was run, not that it achieved anything: a
// cancelled aim still gives true.
bool power_effect(int power) {
    // Numbers outside the table belong to scripts and must be turned away before the table is
    // indexed.
    if (power < 0 || power >= POWER_BUILTIN_COUNT) return false;
    // Catches a row inserted out of order, which would run another power's effect. Rows missing at
    // the end would be zeroed with a null effect, and they fail this comparison too.
    VYRE_ASSERT(power_effects[power].power == power);
    power_effects[power].effect();
    return true;
}
