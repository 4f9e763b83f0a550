// Sides: whom monsters fight, side changes, companions, and possession of corpses.
#include "monsters/monster_sides.h"

#include "cave/cave_grid.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/turn_globals.h"
#include "gamedata/startup_tables.h"
#include "interface/targeting.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_view.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/gods.h"
#include "player/skills.h"

int is_friend(const monster_type* m) {
    switch (m->status) {
    case MSTATUS_ENEMY:
    case MSTATUS_NEUTRAL_M:
        return -1;
    case MSTATUS_NEUTRAL_P:
    case MSTATUS_FRIEND:
    case MSTATUS_PET:
    case MSTATUS_COMPANION:
        return 1;
    default:
        return 0;
    }
}

namespace {

// Overrun by breeders, every side but the neutral one turns on them.
bool fights_breeders(const monster_type* m1, const monster_type* m2) {
    const monster_race* r1 = &r_info[m1->r_idx];
    const monster_race* r2 = &r_info[m2->r_idx];
    return m1->status != MSTATUS_NEUTRAL && (r2->flags4 & RF4_MULTIPLY) && breeder_count > 66 &&
           r1->d_char != r2->d_char;
}

} // namespace

bool is_enemy(const monster_type* m1, const monster_type* m2) {
    if (fights_breeders(m1, m2) || fights_breeders(m2, m1)) return true;
    int f1 = is_friend(m1), f2 = is_friend(m2);
    return f1 && f2 && f1 != f2;
}

bool change_side(monster_type* m) {
    switch (m->status) {
    case MSTATUS_NEUTRAL_M:
        m->status = MSTATUS_NEUTRAL_P;
        return true;
    case MSTATUS_NEUTRAL_P:
        m->status = MSTATUS_NEUTRAL_M;
        return true;
    case MSTATUS_FRIEND:
    case MSTATUS_PET: {
        m->status = MSTATUS_ENEMY;
        const monster_race* r = monster_effective_race(m);
        if ((r->flags3 & RF3_ANIMAL) && !(r->flags3 & RF3_EVIL)) inc_piety(GOD_YAVANNA, -4 * m->level);
        return true;
    }
    case MSTATUS_COMPANION:
        return false;
    default:
        return true;
    }
}

bool can_create_companion() {
    int companions = 0;
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && m_list[i].status == MSTATUS_COMPANION) companions++;
    return companions < get_skill_scale(SKILL_LORE, 6) + 1;
}

void make_pet_companion() {
    if (!can_create_companion()) {
        msg_print("You cannot get anymore companion.");
        return;
    }
    int x = 0, y = 0;
    if (!tgt_pt(&x, &y) || !in_bounds(y, x) || !cave_grid[y][x].m_idx) {
        msg_print("You must target a pet.");
        return;
    }
    monster_type* m = &m_list[cave_grid[y][x].m_idx];
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    if (m->status == MSTATUS_PET) {
        m->status = MSTATUS_COMPANION;
        msg_printf("%^s agrees to follow you.", name);
    } else {
        msg_printf("%^s is not your pet!", name);
    }
}

namespace {

bool race_usable(int r_idx) {
    return r_idx > 0 && r_idx < max_r_idx && r_info[r_idx].name;
}

// The breeder count and the races' counts follow the monster from one race to another.
void count_out(monster_type* m) {
    if ((monster_effective_race(m)->flags4 & RF4_MULTIPLY) && breeder_count > 0) breeder_count--;
    monster_race* r = &r_info[m->r_idx];
    if (r->cur_num > 0) r->cur_num--;
}

void count_in(monster_type* m) {
    monster_race* r = &r_info[m->r_idx];
    if (r->flags4 & RF4_MULTIPLY) breeder_count++;
    if (r->flags1 & RF1_ATTR_MULTI) monsters_shimmer = true;
    if (r->cur_num < 255) r->cur_num++;
}

// The record made again from the race; position, carried objects, side and possessor stay. A private
// race of the old body would go on standing in for the new one, so it goes.
void rebuild_from_race(monster_type* m, int r_idx) {
    if (m->own_race) m->own_race = static_cast<monster_race*>(mem_release(m->own_race, sizeof(monster_race)));
    const monster_race* r = &r_info[r_idx];
    m->r_idx = static_cast<s16>(r_idx);
    m->ego = 0;
    m->stunned = m->confused = m->monfear = 0;
    m->target = -1;
    m->csleep = 0;
    take_race_numbers(m, r);
    m->mspeed = m->speed;
    m->energy = 0;
}

} // namespace

bool incarnate_monster(int m_idx, int o_idx) {
    monster_type* m = &m_list[m_idx];
    // A corpse naming no race (a damaged object or savefile) is not possessed.
    if (o_idx <= 0 || o_idx >= max_o_idx || !o_list[o_idx].k_idx) return false;
    int new_race = o_list[o_idx].pval2;
    if (!race_usable(new_race)) return false;

    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    // The message brings its own article, so the race goes in by its bare name, not its description.
    if (m->ml) msg_printf("%^s incarnates into a %s!", name, r_name + r_info[new_race].name);
    delete_object_idx(o_idx);

    int old_race = m->r_idx;
    count_out(m);
    rebuild_from_race(m, new_race);
    count_in(m);
    m->possessor = static_cast<s16>(old_race);
    update_monster_view(m_idx, true);
    return true;
}

void deincarnate_monster(int m_idx) {
    monster_type* m = &m_list[m_idx];
    if (!race_usable(m->possessor)) return;
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, DM_INDEFINITE_HIDDEN);
    if (m->ml) msg_printf("The soul of %s deincarnates!", name);
    count_out(m);
    rebuild_from_race(m, m->possessor);
    count_in(m);
    m->possessor = 0;
    update_monster_view(m_idx, true);
}
