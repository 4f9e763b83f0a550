// Branding, the wild shriek, the table of wild magic and the worn-ring test.
#include "magic/spare_effects.h"

#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/aimed_spells.h"
#include "magic/earthquake.h"
#include "magic/effect_types.h"
#include "magic/item_curses.h"
#include "magic/item_magic.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_side_effects.h"
#include "magic/room_light.h"
#include "magic/stat_change.h"
#include "magic/teleport.h"
#include "magic/touch_spells.h"
#include "monsters/monster_summon.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_type.h"
#include "player/player_type.h"

namespace {

struct brand_row {
    // Index of the ego item; brand_weapon checks it against max_e_idx before use.
    int ego;
    int pval_sides; // pval = R(sides) + 1, 0 leaves it
    // Ends the message that starts with "Your" and the weapon's name.
    const char* text;
};

// Kinds 1..6; kind 0 and any other is the fire or the ice brand.
const brand_row brands[] = {
    {.ego = 0, .pval_sides = 0, .text = nullptr},
    {.ego = 78, .pval_sides = 0, .text = "is engulfed in raw chaos!"},
    {.ego = 77, .pval_sides = 0, .text = "is coated with poison."},
    {.ego = 97, .pval_sides = 0, .text = "thirsts for blood!"},
    {.ego = 99, .pval_sides = 2, .text = "seems very unstable now."},
    {.ego = 80, .pval_sides = 3, .text = "seems very powerful."},
    {.ego = 67, .pval_sides = 4, .text = "glows with godly power."},
};
const brand_row fire_brand = {.ego = 75, .pval_sides = 0, .text = "is covered in a fiery shield!"};
const brand_row ice_brand = {.ego = 76, .pval_sides = 0, .text = "glows deep, icy blue!"};

// Turns away an empty hand first, then artifacts of each sort, weapons that already have an ego in
// name2 or name2b, and cursed ones.
bool brandable(const object_type* o) {
    if (!o->k_idx || o->tval == TV_RANDART || o->name1 || o->art_name) return false;
    if (k_info[o->k_idx].flags3 & TR3_NORM_ART) return false;
    return !o->name2 && !o->name2b && !(o->ident & IDENT_CURSED);
}

// Row 0 of the table is a filler so that the kind can be the index. The result refers to a
// constant, so the caller may keep it.
const brand_row& brand_of_kind(int kind) {
    if (kind >= 1 && kind <= 6) return brands[kind];
    return rand_div_int(100) < 25 ? fire_brand : ice_brand;
}

void brand_failed() {
    if (flush_failure) flush();
    msg_print("The Branding failed.");
}

// Falls back to the current depth when the dungeon index lies outside max_dlv.
int deepest_level() {
    if (current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return dun_level;
    return max_dlv[current_dungeon_idx];
}

// Does nothing on a quest level or at depth 0.
void wild_earthquake() {
    if (get_level_quest(dun_level) || !dun_level) return;
    earthquake(player->py, player->px, 5);
}

// Eight separate tries at half again the current depth, rounded down: depth 7 summons at 10.
void wild_summons(int type) {
    for (int i = 0; i < 8; i++)
        summon_specific(player->py, player->px, dun_level * 3 / 2, type);
}

// Effects 12 and above of the wild-magic table.
void wild_magic_strong(int v, int power, int type) {
    // Each test gives only an upper bound and counts on the earlier ones having taken what lies
    // below, so the order must stay ascending. Results 24 and 25 do nothing, and everything from
    // 36 up is the last curse.
    if (v == 12)
        destroy_doors_touch();
    else if (v <= 14)
        earth_burst();
    else if (v == 15)
        sleep_monsters_touch();
    else if (v <= 17)
        trap_creation();
    else if (v <= 19)
        door_creation();
    else if (v <= 22)
        aggravate_monsters(1);
    else if (v == 23)
        wild_earthquake();
    else if (v <= 25)
        return;
    else if (v <= 27)
        apply_disenchant(0);
    else if (v == 28)
        lose_all_info();
    else if (v == 29)
        fire_ball(GF_CHAOS, 0, power + 5, power / 10 + 1);
    else if (v == 30)
        wall_stone(player->py, player->px);
    else if (v <= 32)
        wild_summons(type);
    else if (v <= 34)
        curse_summon_monsters();
    else if (v == 35)
        summon_hi_demons();
    else
        apply_ty_curse();
}

} // namespace

void brand_weapon(int kind) {
    object_type* o = &player->inventory_real[INVEN_WIELD];
    const brand_row& brand = brand_of_kind(kind);
    // The module may hold fewer egos than the brands name: a missing one fails like any other refusal.
    if (!brandable(o) || brand.ego >= max_e_idx) {
        brand_failed();
        return;
    }
    char name[OBJECT_NAME_SIZE];
    // The name is taken before the ego is set, so the message speaks of the weapon as it was.
    object_desc_buf(name, o, 0, 0);
    o->name2 = s16(brand.ego);
    // With 3 sides the pval becomes 1 to 3. It is set, like name2, before apply_magic runs on the
    // weapon.
    if (brand.pval_sides) o->pval = rand_div_int(brand.pval_sides) + 1;
    apply_magic(o, dun_level, false, false, false);
    o->discount = 100;
    msg_printf("Your %s %s", name, brand.text);
    enchant(o, rand_div_int(3) + 4, ENCHANT_TO_HIT | ENCHANT_TO_DAM);
}

// Of the rolls 0 to 8, two summon, two shake the level, one hurts, and the other four (0, 4, 7 and
// 8) only wake attention.
void wild_shriek() {
    switch (rand_div_int(9)) {
    case 1:
    case 5:
        msg_print("Oups! You call a monster.");
        // Uses the dungeon's max_dlv entry rather than the current depth, so a shriek on a shallow
        // level can call something from far deeper.
        summon_specific(player->py, player->px, deepest_level(), 0);
        break;
    case 2:
    case 6:
        msg_print("The dungeon collapses!");
        earthquake(player->py, player->px, 5);
        break;
    case 3:
        msg_print("Your shriek is so horrible that you damage your health!");
        // One eight-sided die for every five levels: level 25 takes 5 to 40 damage.
        take_hit(damroll(player->lev / 5, 8), "inner hemorrhaging");
        break;
    default:
        msg_print("You made a high pitched shriek!");
        aggravate_monsters(1);
        break;
    }
}

void wild_magic_effect(int power) {
    // Rolled once, so that all eight tries of wild_summons ask for the same type. The six SUMMON_
    // values from SUMMON_BIZARRE1 must stay consecutive.
    const int type = SUMMON_BIZARRE1 + rand_div_int(6);
    // Runs from 0 to power + 6: the strong effects need a power of at least 6, and the last curse
    // at least 30.
    const int v = rand_div_int(power) + rand_div_int(8);
    if (v == 0)
        teleport_player(10);
    else if (v <= 3)
        teleport_player(100);
    else if (v <= 5)
        teleport_player(200);
    else if (v <= 8)
        unlite_area(10, 3);
    else if (v <= 11)
        lite_area(damroll(2, 3), 2);
    else
        wild_magic_strong(v, power, type);
}

bool wearing_artifact_ring(int a_idx) {
    // Index 0 names no artifact: a plain ring is no match for it.
    if (a_idx <= 0) return false;
    for (int slot = INVEN_RING; slot < INVEN_TOTAL; slot++) {
        // body_slots counts from INVEN_WIELD while the inventory counts from 0, hence the
        // subtraction. The first slot of another type ends the search, so the ring slots must lie
        // in a row.
        if (player->body_slots[slot - INVEN_WIELD] != INVEN_RING) break;
        if (player->inventory_real[slot].k_idx && player->inventory_real[slot].name1 == a_idx) return true;
    }
    return false;
}
