// The genocides, which remove monsters by symbol or nearness, and their companion that strikes a race.
#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "interface/targeting.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/project_monster.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int orb_tries = 500;
constexpr int orb_scatter = 10;
constexpr int mass_reach = 20;

// The level and the dungeon allow a genocide; the death dungeon says why not.
bool genocide_allowed() {
    if (level_flags2 & DF2_NO_GENO) return false;
    if (current_dungeon_idx == DUNGEON_DEATH) {
        msg_print("A mysterious force stops the genocide.");
        return false;
    }
    return true;
}

bool spared(const monster_type& m) {
    return (monster_effective_race(&m)->flags1 & RF1_UNIQUE) || (m.mflag & MFLAG_QUEST);
}

char race_symbol(const monster_type& m) {
    return monster_effective_race(&m)->d_char;
}

// The pause that lets the player see each monster go.
void genocide_pause(bool hit_points) {
    move_cursor_to_grid(player->py, player->px);
    if (hit_points) player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
    process_pending_flags();
    Term_refresh();
    Term_xtra(TERM_XTRA_DELAY, delay_factor * delay_factor * delay_factor);
}

bool orb_spot(int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP;
}

// A death-orb race answers the spell with a fresh group of its own near the victim, and only on a grid
// that passed the spot tests: after the last failed draw nothing is made.
void turn_genocide(const monster_type& m) {
    char name[MONSTER_DESC_SIZE];
    monster_race_desc(name, m.r_idx, m.ego);
    int r_idx = m.r_idx, oy = m.fy, ox = m.fx;
    for (int i = 0; i < orb_tries; i++) {
        int y = -1, x = -1;
        scatter(&y, &x, oy, ox, orb_scatter);
        if (!orb_spot(y, x)) continue;
        if (place_monster_aux(y, x, r_idx, false, true, MSTATUS_ENEMY))
            cmsg_printf(TERM_L_BLUE, "The spell seems to produce an ... interesting effect on the %s.", name);
        return;
    }
}

struct genocide_cost {
    bool player_cast;
    int sides; // the strain is 1d(sides)
    const char* killer;
};

// Removes each victim in index order, the caster paying for each; a death-orb victim turns the spell
// and ends it. Deleting a monster can take others with it, so each step reads only a live record.
template <typename Victim> bool genocide_loop(const genocide_cost& cost, Victim is_victim) {
    bool result = false;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (!m.r_idx || spared(m) || !is_victim(m)) continue;
        if (monster_effective_race(&m)->flags2 & RF2_DEATH_ORB) {
            turn_genocide(m);
            return true;
        }
        delete_monster_idx(i);
        if (cost.player_cast) take_hit(rand_div_int(cost.sides) + 1, cost.killer);
        genocide_pause(true);
        result = true;
    }
    return result;
}

} // namespace

bool choose_monster_symbol(const char* prompt, char* typ) {
    msg_print(prompt);
    int x, y;
    if (!tgt_pt(&x, &y)) return false;
    int m_idx = in_bounds(y, x) ? cave_grid[y][x].m_idx : 0;
    if (m_idx <= 0 || m_idx >= m_max || !m_list[m_idx].r_idx) {
        msg_print("You must select a monster.");
        return false;
    }
    *typ = race_symbol(m_list[m_idx]);
    return true;
}

bool genocide_aux(bool player_cast, char typ) {
    const genocide_cost cost{
        .player_cast = player_cast, .sides = 4, .killer = "the strain of casting Genocide"};
    return genocide_loop(cost, [typ](const monster_type& m) { return race_symbol(m) == typ; });
}

bool genocide(bool player_cast) {
    if (!genocide_allowed()) return false;
    char typ;
    if (!choose_monster_symbol("Target a monster to select the race to genocide.", &typ)) return false;
    return genocide_aux(player_cast, typ);
}

bool mass_genocide(bool player_cast) {
    if (!genocide_allowed()) return false;
    const genocide_cost cost{
        .player_cast = player_cast, .sides = 3, .killer = "the strain of casting Mass Genocide"};
    return genocide_loop(cost, [](const monster_type& m) { return m.cdis <= mass_reach; });
}

bool invoke_on_race(int dam, int typ) {
    if (!genocide_allowed()) return false;
    char symbol;
    if (!choose_monster_symbol("Target a monster to select the race to invoke on.", &symbol)) return false;
    bool hit = false;
    // The effect may change or make monsters: monsters made past the list's end as it stood are not hit.
    int last = m_max;
    for (int i = 1; i < last && i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (!m.r_idx || spared(m) || race_symbol(m) != symbol) continue;
        project_monster(0, 0, m.fy, m.fx, dam, typ);
        genocide_pause(false);
        hit = true;
    }
    return hit;
}
