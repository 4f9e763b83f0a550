// The projection pass over the player: dodging, reflection, the killer text, then the type's row and
// a knock-back.
#include "magic/project_player.h"

#include <algorithm>
#include <cstdio>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/startup_tables.h"
#include "magic/player_damage.h"
#include "magic/project_player_rows.h"
#include "magic/projection.h"
#include "magic/swap_position.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// A bolt sent back by the player can meet a reflecting monster and come back again: past this depth
// the player is hit instead of reflecting, so two mirrors cannot recurse without end.
const int reflect_depth_max = 8;
// Counts the reflections under way: reflect_back raises it around its nested projection and lowers
// it afterwards, so it is back at 0 once the chain has unwound.
int reflect_depth;

// The index is checked against the list before the slot is read. The player, the negative sources,
// an index past the list and an empty slot all give null.
const monster_type* live_source(int who) {
    if (who <= 0 || !m_list || who >= max_m_idx || !m_list[who].r_idx) return nullptr;
    return &m_list[who];
}

int source_level(const monster_type* m) {
    const monster_race* r = m->own_race ? m->own_race : race_info_idx(m->r_idx, m->ego);
    return r ? r->level : 0;
}

bool dodges(const monster_type* m) {
    if (!get_skill(SKILL_DODGE)) return false;
    // With a dodge chance of 60 against a level 30 source, 30 * 5 / 6 is 25, and (60 - 25) / 3
    // leaves 11 chances in 100.
    int chance = (player->dodge_chance - source_level(m) * 5 / 6) / 3;
    if (chance <= 0 || rand_div_int(100) >= chance) return false;
    msg_print("You dodge a magical attack!");
    return true;
}

// The grid the reflected missile flies to: near the monster and in view, else the monster itself.
void reflection_aim(const monster_type* m, int* ay, int* ax) {
    *ay = m->fy;
    *ax = m->fx;
    for (int i = 0; i < 10; i++) {
        int ty = m->fy + rand_div_int(3), tx = m->fx + rand_div_int(3);
        // A try that falls off the level ends the search at once, and the aim stays on the
        // monster's own grid.
        if (!in_bounds(ty, tx)) return;
        if (cave_in_view(ty, tx)) {
            *ay = ty;
            *ax = tx;
            return;
        }
    }
}

void reflect_back(const monster_type* m, int dam, int typ) {
    msg_print(player->blind ? "Something bounces!" : "The attack bounces!");
    int ay, ax;
    reflection_aim(m, &ay, &ax);
    reflect_depth++;
    // Source 0 starts the missile at the player, whom it cannot hit unless project_affect_self is
    // set. If a monster bounces it, project_player runs again inside this call, with reflect_depth
    // still raised.
    project(0, 0, ay, ax, dam, typ, PROJECT_STOP | PROJECT_KILL);
    reflect_depth--;
    disturb(1, 0);
}

const char* text_at(const char* names, u32 offset) {
    return names ? names + offset : nullptr;
}

// The name of what hurts the player; null when the source has none of its own.
const char* source_name(int who, char* monster_name) {
    const cave_type& c = cave_grid[player->py][player->px];
    switch (who) {
    case -99:
        if (player->pgod == GOD_NONE) return "Divine Wrath";
        return deity_info && player->pgod < max_gods ? deity_info[player->pgod].name : nullptr;
    case -100:
        return d_info && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx
                   ? text_at(d_name, d_info[current_dungeon_idx].name)
                   : nullptr;
    case -101:
        return f_info && c.feat < max_f_idx ? text_at(f_name, f_info[c.feat].name) : nullptr;
    case -2:
        return tr_info && c.t_idx > 0 && c.t_idx < max_t_idx ? text_at(tr_name, u32(tr_info[c.t_idx].name))
                                                             : nullptr;
    case 0:
    case -1:
        return "yourself";
    default:
        break;
    }
    const monster_type* m = live_source(who);
    if (!m) return nullptr;
    // The name is written into the caller's buffer, so the returned pointer is good only as long
    // as that buffer lives.
    describe_monster(monster_name, m, 0x88);
    return monster_name;
}

void name_killer(player_hit& h) {
    char monster_name[MONSTER_DESC_SIZE];
    const char* name = source_name(h.who, monster_name);
    // The text is copied because monster_name ends with this function; a name too long for the
    // field is cut short and still terminated.
    std::snprintf(h.killer, sizeof(h.killer), "%s", name ? name : "something");
}

bool knock_grid_free(int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx &&
           !(y == player->py && x == player->px);
}

// Deals the damage that row_force held back, after the move. From 100 damage, a push of two grids
// deals 100, a push of one grid 130, and no free grid 150.
void knock_back(player_hit& h) {
    int distance = 0;
    for (int step = 1; step <= 2; step++)
        if (knock_grid_free(player->py + step * h.knock_dy, player->px + step * h.knock_dx)) distance = step;
    if (distance == 0) {
        msg_print("You are severely crushed!");
        h.dam = h.dam * 15 / 10;
    } else {
        swap_position(player->py + distance * h.knock_dy, player->px + distance * h.knock_dx);
        if (distance == 2) {
            msg_print("You are knocked back!");
        } else {
            msg_print("You are knocked back and crushed!");
            h.dam = h.dam * 13 / 10;
        }
    }
    player_hit_damage(h);
}

} // namespace

bool player_hit_damage(player_hit& h) {
    take_hit(h.dam, h.killer);
    return !player_dead;
}

bool project_player(int who, int r, int y, int x, int dam, int typ, int rad) {
    if (y != player->py || x != player->px) return false;
    if (who == 0 && !project_affect_self) return false;
    // Only a live monster can be dodged or send a bolt the player can return.
    const monster_type* source = live_source(who);
    // rad is the radius of the whole projection, not the ring: the centre of a ball has r 0 but
    // can be neither dodged nor reflected.
    if (source && rad == 0 && dodges(source)) return true;
    // Reflection works nine times in ten, and sends back the damage as it came, before the cap and
    // the ring division below.
    if (source && rad == 0 && player->reflect && rand_div_int(10) != 0 && reflect_depth < reflect_depth_max) {
        reflect_back(source, dam, typ);
        return true;
    }
    player_hit h{.who = who,
                 .r = r,
                 .y = y,
                 .x = x,
                 .typ = typ,
                 .dam = 0,
                 .fuzzy = false,
                 .obvious = true,
                 .knock = false,
                 .knock_dy = 0,
                 .knock_dx = 0,
                 .killer = {}};
    // The cap comes before the division by ring, which rounds up: 2000 damage at ring 2 becomes
    // 1600, then 1602 / 3 = 534.
    dam = std::min(dam, 1600);
    h.dam = (dam + r) / (r + 1);
    h.fuzzy = player->blind || who == -2;
    // The rows pass h.killer on with the damage, so it has to be filled before any row runs.
    name_killer(h);
    project_player_row(h);
    // Only a row that left its damage undealt may set knock, since knock_back deals it.
    if (h.knock && !player_dead) knock_back(h);
    disturb(1, 0);
    return h.obvious;
}
