// Lighting and darkening the whole room around a grid, and the light and darkness spells that do it.
#include "magic/room_light.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/view.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_view.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Collects the grids of one room into the shared temp_y, temp_x and temp_n list, then lights or
// darkens them together. list_room fills the list, where CAVE_TEMP marks a grid already taken;
// light_room_grids or darken_room_grids then consumes it, clears that mark and sets temp_n back to
// 0. The filling has to come first, and the list should be empty when it starts. lite_area and
// unlite_area project a weak ball around the player before changing the room.
bool spreads_light(int y, int x) {
    int feat = cave_grid[y][x].feat;
    return (f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP;
}

// Lists the room around (y1, x1): floors pass it on to their eight neighbours, walls only bound it.
void list_room(int y1, int x1) {
    add_room_grid(y1, x1);
    // add_room_grid raises temp_n while this loop runs, so one pass is a whole flood fill; it ends
    // once no listed floor yields a new grid.
    for (int i = 0; i < temp_n; i++) {
        int y = temp_y[i], x = temp_x[i];
        if (!spreads_light(y, x)) continue;
        add_room_grid(y + 1, x);
        add_room_grid(y - 1, x);
        add_room_grid(y, x + 1);
        add_room_grid(y, x - 1);
        add_room_grid(y + 1, x + 1);
        add_room_grid(y - 1, x - 1);
        add_room_grid(y - 1, x + 1);
        add_room_grid(y + 1, x - 1);
    }
}

void room_view_update() {
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    process_update_flags();
}

// Light falling on a sleeper: 25 in 100 wake, 10 when the race is stupid, all when it is smart.
void light_wakes(s16 m_idx) {
    monster_type* m = &m_list[m_idx];
    update_monster_view(m_idx, false);
    const monster_race* r = monster_effective_race(m);
    int chance = 25;
    if (r->flags2 & RF2_STUPID) chance = 10;
    if (r->flags2 & RF2_SMART) chance = 100;
    if (!m->csleep || rand_div_int(100) >= chance) return;
    m->csleep = 0;
    // A monster out of sight still wakes, but without a message; ml is current because the view
    // was updated above.
    if (!m->ml) return;
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    msg_printf("%^s wakes up.", name);
}

} // namespace

void add_room_grid(int y, int x) {
    // Bounds come before the grid is read. Once the list is full, further grids are dropped
    // silently and keep their old light.
    if (!in_bounds(y, x) || temp_n >= TEMP_MAX) return;
    cave_type* c = &cave_grid[y][x];
    if ((c->info & CAVE_TEMP) || !(c->info & CAVE_ROOM)) return;
    c->info |= CAVE_TEMP;
    temp_y[temp_n] = static_cast<byte>(y);
    temp_x[temp_n] = static_cast<byte>(x);
    temp_n++;
}

void light_room_grids() {
    for (int i = 0; i < temp_n; i++) {
        const int y = temp_y[i], x = temp_x[i];
        cave_set_info(y, x, static_cast<u16>((cave_grid[y][x].info & ~CAVE_TEMP) | CAVE_GLOW));
    }
    // The view is worked out after the whole room glows and before any redraw or waking, as both
    // of those depend on what is now visible.
    room_view_update();
    for (int i = 0; i < temp_n; i++) {
        int y = temp_y[i], x = temp_x[i];
        redraw_grid(y, x);
        if (cave_grid[y][x].m_idx > 0) light_wakes(cave_grid[y][x].m_idx);
    }
    temp_n = 0;
}

void darken_room_grids() {
    for (int i = 0; i < temp_n; i++) {
        cave_info_remove(temp_y[i], temp_x[i], CAVE_TEMP | CAVE_GLOW);
        cave_type* c = &cave_grid[temp_y[i]][temp_x[i]];
        u32 flags = f_info[c->feat].flags1;
        // Plain floor is forgotten with its light; walls and floors flagged FF1_REMEMBER stay on
        // the map.
        if ((flags & FF1_FLOOR) && !(flags & FF1_REMEMBER)) c->info &= static_cast<u16>(~CAVE_MARK);
    }
    room_view_update();
    for (int i = 0; i < temp_n; i++)
        redraw_grid(temp_y[i], temp_x[i]);
    temp_n = 0;
}

void lite_room(int y1, int x1) {
    list_room(y1, x1);
    light_room_grids();
}

void unlite_room(int y1, int x1) {
    list_room(y1, x1);
    darken_room_grids();
}

bool lite_area(int dam, int rad) {
    if (!player->blind) msg_print("You are surrounded by a white light.");
    project(0, rad, player->py, player->px, dam, GF_LITE_WEAK, PROJECT_GRID | PROJECT_KILL);
    // When the player stands outside a room the list stays empty, and the ball alone has lit
    // anything.
    lite_room(player->py, player->px);
    return true;
}

bool unlite_area(int dam, int rad) {
    if (!player->blind) msg_print("Darkness surrounds you.");
    project(0, rad, player->py, player->px, dam, GF_DARK_WEAK, PROJECT_GRID | PROJECT_KILL);
    unlite_room(player->py, player->px);
    return true;
}
