// Earthquakes: which grids quake, the player and the monsters caught in them, and the rock they leave.
#include "magic/earthquake.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "interface/map_panel.h"
#include "magic/area_grids.h"
#include "magic/player_damage.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/timed_effects.h"

namespace {

// Shakes an area in passes that share one quake_map: the quaking grids are drawn first, then the
// player and after that the monsters on them are hurt and pushed to open ground, and last the
// terrain is rebuilt. The order matters, because refuges are judged by the floor as it was before
// any rock fell. A refuge is never a quaking grid, so whoever is shoved aside is not struck a
// second time or buried by the last pass.
const int quake_radius_max = 12;

// Grids of the quake, by offset from its centre plus 16.
struct quake_map {
    int cy, cx;
    bool marked[32][32];
    bool at(int y, int x) const {
        int dy = y - cy + 16, dx = x - cx + 16;
        return dy >= 0 && dy < 32 && dx >= 0 && dx < 32 && marked[dy][dx];
    }
    // Unlike at(), this does no bounds test, so offsets must stay within -16 to 15. A radius of 12
    // uses indexes 4 to 28.
    void set(int y, int x, bool on) { marked[y - cy + 16][x - cx + 16] = on; }
};

// Marks 15 grids in 100 of the area, never the centre; true when the player's grid quakes.
bool mark_quake(quake_map& map, int r) {
    bool player_hit = false;
    for_each_area_grid(map.cy, map.cx, r, [&](int y, int x) {
        // Runs ahead of both early returns, so the centre and the grids that stay still are
        // forgotten too.
        forget_area_grid(y, x);
        if (y == map.cy && x == map.cx) return;
        if (rand_div_int(100) < 85) return;
        map.set(y, x, true);
        if (y == player->py && x == player->px) player_hit = true;
    });
    return player_hit;
}

// The bounds test has to come first, since a neighbour of an edge grid may lie outside the level.
bool open_refuge(const quake_map& map, int y, int x) {
    if (!in_bounds(y, x) || map.at(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    return (f_info[c->feat].flags1 & FF1_FLOOR) && c->feat != FEAT_MON_TRAP && !c->m_idx;
}

bool monster_refuge(const quake_map& map, int y, int x) {
    if (!open_refuge(map, y, x) || (y == player->py && x == player->px)) return false;
    int feat = cave_grid[y][x].feat;
    if (feat == FEAT_GLYPH || feat == FEAT_MINOR_GLYPH) return false;
    return feat < FEAT_PATTERN_START || feat > FEAT_PATTERN_XTRA2;
}

// An even choice among the neighbours of (y, x) that pass the test; false when there is none.
template <typename Test> bool choose_refuge(int y, int x, Test ok, int* ry, int* rx) {
    int found = 0;
    for (int i = 0; i < 8; i++) {
        int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
        if (!ok(ny, nx)) continue;
        // The nth passing neighbour replaces the choice with chance 1 in n. With three, the first
        // is always taken, the second replaces it half the time and the third a third of the time,
        // which leaves each at 1 in 3.
        if (rand_div_int(++found) != 0) continue;
        *ry = ny;
        *rx = nx;
    }
    return found > 0;
}

const char* const quake_messages[3] = {
    "The cave ceiling collapses!",
    "The cave floor twists in an unnatural way!",
    "The cave quakes!  You are pummeled with debris!",
};

// The damage a refuge leaves the player with, its message and stun.
int dodge_or_bash() {
    switch (rand_div_int(3)) {
    case 0:
        msg_print("You nimbly dodge the blast!");
        return 0;
    case 1:
        msg_print("You are bashed by rubble!");
        break;
    default:
        msg_print("You are crushed between the floor and ceiling!");
        break;
    }
    // A dodge has already returned, so only the two bad outcomes cost 10 to 40 hit points and add
    // 1 to 50 to the stun.
    int damage = damroll(10, 4);
    set_stun(player->stun + rand_div_int(50) + 1);
    return damage;
}

void shake_player(quake_map& map) {
    int sy = 0, sx = 0;
    bool refuge = choose_refuge(
        player->py, player->px, [&](int y, int x) { return open_refuge(map, y, x); }, &sy, &sx);
    msg_print(quake_messages[rand_div_int(3)]);
    // This full damage stands only when no neighbour is open; a refuge replaces it with the result
    // of dodge_or_bash.
    int damage = 300;
    if (!refuge) {
        msg_print("You are severely crushed!");
    } else {
        damage = dodge_or_bash();
        int oy = player->py, ox = player->px;
        player->py = static_cast<s16>(sy);
        player->px = static_cast<s16>(sx);
        redraw_grid(oy, ox);
        redraw_grid(sy, sx);
        verify_panel();
    }
    // Matters when no refuge was found and the player still stands on a marked grid; a refuge was
    // unmarked to begin with.
    map.set(player->py, player->px, false);
    // Integer division turns 300 into 75 and a bash of 10 to 40 into 2 to 10. A dodge stays at 0
    // and skips take_hit.
    if (player_has_pr1(PR1_SEMI_WRAITH)) damage /= 4;
    if (damage > 0) take_hit(damage, "an earthquake");
}

void shake_monster(const quake_map& map, int y, int x) {
    s16 m_idx = cave_grid[y][x].m_idx;
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);
    if (r->flags2 & (RF2_KILL_WALL | RF2_PASS_WALL)) return;
    int sy = 0, sx = 0;
    // A monster that never moves is treated as having no refuge, so it takes the 200 below instead
    // of 4d8.
    bool refuge = !(r->flags1 & RF1_NEVER_MOVE) &&
                  choose_refuge(
                      y, x, [&](int ny, int nx) { return monster_refuge(map, ny, nx); }, &sy, &sx);
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    msg_printf("%^s wails out in pain!", name);
    m->csleep = 0;
    m->hp -= refuge ? damroll(4, 8) : 200;
    // A monster left with exactly 0 hit points survives. Its name was built beforehand because the
    // message and the deletion both follow the damage.
    if (m->hp < 0) {
        msg_printf("%^s is embedded in the rock!", name);
        delete_monster_idx(m_idx);
        return;
    }
    if (!refuge) return;
    // The grids' m_idx and the monster's own fy and fx must change together, or the map and the
    // monster list would disagree about where it stands.
    cave_grid[y][x].m_idx = 0;
    cave_grid[sy][sx].m_idx = m_idx;
    m->fy = static_cast<byte>(sy);
    m->fx = static_cast<byte>(sx);
    update_monster_view(m_idx, true);
    redraw_grid(y, x);
    redraw_grid(sy, sx);
}

// Quaking floors become rock, and quaking walls, doors and rubble mostly floor.
void rework_grid(int y, int x) {
    if ((y == player->py && x == player->px) || !grid_is_destructible(y, x)) return;
    int feat = cave_grid[y][x].feat;
    bool was_floor = (f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP;
    delete_object(y, x);
    // A former floor rolls 0 to 99 and other features 0 to 199, so the results for 100 and above
    // are open only to grids that were not floor.
    cave_set_feat(y, x, area_rubble_feature(rand_div_int(was_floor ? 100 : 200)));
}

} // namespace

void earthquake(int cy, int cx, int r) {
    if (player->inside_quest) return;
    if (r > quake_radius_max) r = quake_radius_max;
    // The empty braces clear every mark, so a grid quakes only if mark_quake sets it.
    quake_map map{};
    map.cy = cy;
    map.cx = cx;
    // mark_quake has to stay on the left of the test: it draws the marks for the later passes,
    // which are needed even when wraith form spares the player.
    if (mark_quake(map, r) && !player->wraith_form) shake_player(map);
    for_each_area_grid(cy, cx, r, [&](int y, int x) {
        if (map.at(y, x) && cave_grid[y][x].m_idx > 0) shake_monster(map, y, x);
    });
    for_each_area_grid(cy, cx, r, [&](int y, int x) {
        if (map.at(y, x)) rework_grid(y, x);
    });
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_FLOW | PU_DISTANCE;
    player->redraw |= PR_HEALTH | PR_MAP;
    player->window |= PW_OVERHEAD;
}
