// A small world for the player's calculations.
#include "support/player_world.h"

#include <cstring>
#include <memory>

#include "game/game_state.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "player/running.h"
#include "player/player_type.h"

namespace {

// The fields are filled by position in player_world_start, so their order must match the list of
// globals there.
struct saved_tables {
    skill_type* s;
    u16 ms;
    ability_type* ab;
    u16 mab;
    player_race* rp;
    u16 mrp;
    player_race_mod* rmp;
    u16 mrmp;
    player_class* c;
    u16 mc;
    char* cn;
    monster_race* r;
    u16 mr;
    s16 race_alloc_size;
    object_kind* k;
    u16 mk;
};

// The table sizes are fixed here, and player_world_start takes the limits from them; the globals
// hold raw pointers into these vectors, so they must not grow while the world stands.
struct world_tables {
    std::vector<skill_type> skills = std::vector<skill_type>(60);
    std::vector<ability_type> abilities = std::vector<ability_type>(11);
    std::vector<player_race> races = std::vector<player_race>(1);
    std::vector<player_race_mod> mods = std::vector<player_race_mod>(1);
    std::vector<player_class> classes = std::vector<player_class>(1);
    std::vector<monster_race> monsters = std::vector<monster_race>(3);
    std::vector<object_kind> kinds = std::vector<object_kind>(2);
    // The leading NUL puts "Warrior" at offset 1, the offset fill_world gives as the class title.
    char class_names[16] = "\0Warrior";
};

// There is room for one saved set, so each start needs its stop before the next: a second start
// would save the world's own pointers over the real ones.
saved_tables saved;
std::unique_ptr<world_tables> world;

void fill_world(world_tables& w) {
    player_race& race = w.races[0];
    race.body_parts[BODY_WEAPON] = 1;
    race.body_parts[BODY_TORSO] = 1;
    race.body_parts[BODY_ARMS] = 1;
    race.body_parts[BODY_FINGER] = 2;
    race.body_parts[BODY_HEAD] = 1;
    race.body_parts[BODY_LEGS] = 1;
    // The loops go by reference so that -1 is written into the records themselves, in every entry
    // of the race, subrace and class power lists.
    for (s16& p : race.powers)
        p = -1;
    for (s16& p : w.mods[0].powers)
        p = -1;
    w.mods[0].mana = 100;
    player_class& c = w.classes[0];
    for (s16& p : c.powers)
        p = -1;
    c.title = 1;
    c.blow_num = 6, c.blow_wgt = 30, c.blow_mul = 5;
    w.monsters[0].body_parts[BODY_WEAPON] = 1;
    w.monsters[WORLD_RACE_PLAIN].body_parts[BODY_WEAPON] = 1;
    // This body gets legs but no weapon part, and its first two blows have a method, so
    // calculations for a body that fights without weapons have something to work on.
    w.monsters[WORLD_RACE_NO_WEAPONS].body_parts[BODY_LEGS] = 4;
    w.monsters[WORLD_RACE_NO_WEAPONS].blow[0].method = 1;
    w.monsters[WORLD_RACE_NO_WEAPONS].blow[1].method = 1;
    for (object_kind& k : w.kinds)
        k.power = -1;
}

} // namespace

// Saves the globals, swaps in the world's tables, then builds the player on top of them. The order
// matters: the saved values must be read before the first assignment.
void player_world_start() {
    saved = {s_info,     max_s_idx, ab_info, max_ab_idx, race_info, max_rp_idx, race_mod_info, max_rmp_idx,
             class_info, max_c_idx, c_name,  r_info,     max_r_idx, race_alloc_size, k_info, max_k_idx};
    // The race allocation table names the module's races, which the world's three are not: no race is
    // drawn while the world stands.
    race_alloc_size = 0;
    // A fresh set of tables each time, so nothing a test changed in them reaches the next world.
    world = std::make_unique<world_tables>();
    fill_world(*world);
    s_info = world->skills.data(), max_s_idx = u16(world->skills.size());
    ab_info = world->abilities.data(), max_ab_idx = u16(world->abilities.size());
    race_info = world->races.data(), max_rp_idx = 1;
    race_mod_info = world->mods.data(), max_rmp_idx = 1;
    class_info = world->classes.data(), max_c_idx = 1;
    c_name = world->class_names;
    r_info = world->monsters.data(), max_r_idx = u16(world->monsters.size());
    k_info = world->kinds.data(), max_k_idx = u16(world->kinds.size());
    // The wipe comes before the level, tactic, movement mode and stats, which it would otherwise
    // clear. The records are pointed after the tables are in place.
    player_record_wipe();
    player_point_records();
    player->lev = 1;
    player->combat_tactic = 4;
    player->move_mode = 4;
    world_set_stats(10);
    std::memset(player_hp_table, 0, sizeof(player_hp_table));
    character_ready = TRUE;
    screen_busy = quiet_update = quiet_powers = false;
    running = 0;
}

// Undoes player_world_start from the saved set. The player is left wiped, not put back as it was
// before the start.
void player_world_stop() {
    const saved_tables& t = saved;
    s_info = t.s, max_s_idx = t.ms, ab_info = t.ab, max_ab_idx = t.mab;
    race_info = t.rp, max_rp_idx = t.mrp, race_mod_info = t.rmp, max_rmp_idx = t.mrmp;
    class_info = t.c, max_c_idx = t.mc, c_name = t.cn;
    r_info = t.r, max_r_idx = t.mr, k_info = t.k, max_k_idx = t.mk;
    race_alloc_size = t.race_alloc_size;
    // These pointers may still lead into the world's tables, which are freed below, so they are
    // cleared rather than left dangling.
    race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr, sex_ptr = nullptr;
    player_record_wipe();
    character_ready = FALSE;
    screen_busy = quiet_update = quiet_powers = false;
    // Freeing comes last, once the globals no longer point into the tables.
    world.reset();
}

// Writes through s_info, so it needs the world started, and a skill index below the table's 60.
// Three points give a value of 3000.
void world_set_skill(int skill, int points) {
    s_info[skill].value = points * 1000;
}

// Clears the slot first, so nothing of an earlier object stays. The pointer returned is the slot
// itself, and later writes to it change what the player wears.
object_type* world_wear(int slot, int tval, int sval, s32 weight) {
    object_type* o = &player->inventory_real[slot];
    *o = object_type{};
    o->k_idx = WORLD_KIND;
    o->tval = byte(tval);
    o->sval = byte(sval);
    o->weight = weight;
    o->number = 1;
    return o;
}

// Sets stat_top along with the others, so no stat field keeps a different limit.
void world_set_stats(int value) {
    for (int i = 0; i < STAT_COUNT; i++) {
        player->stat_cur[i] = player->stat_max[i] = player->stat_use[i] = player->stat_top[i] = s16(value);
        player->stat_ind[i] = s16(player_stat_index(value));
    }
}
