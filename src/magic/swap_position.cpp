// The player trading places with a monster: by teleport in a direction, or moving to a grid.
#include "magic/swap_position.h"

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "interface/targeting.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "player/inscriptions.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int swap_sound = 9;
// A bit mask tested against an inscription's when field.
constexpr int inscription_player_steps = 2;
const char* const continuum_message = "The space-time continuum can't be disrupted.";

// The monster m_idx at (ny, nx) takes the player's grid and the player takes its grid.
void trade_places(s16 m_idx, int ny, int nx) {
    int oy = player->py, ox = player->px;
    monster_type& m = m_list[m_idx];
    m.fy = byte(oy);
    m.fx = byte(ox);
    // The monster's own coordinates and the index in the grid must agree, so both change together;
    // the grid the player enters is left without a monster index.
    cave_grid[oy][ox].m_idx = m_idx;
    cave_grid[ny][nx].m_idx = 0;
    player->py = s16(ny);
    player->px = s16(nx);
    // Called once both positions are final, because the view of the monster depends on where each
    // of them stands.
    update_monster_view(m_idx, true);
    redraw_grid(oy, ox);
}

int grid_inscription(int y, int x) {
    // A kind outside the table counts as no inscription, which keeps the lookups in
    // inscription_info within bounds.
    int kind = cave_grid[y][x].inscription;
    return kind > 0 && kind < MAX_INSCRIPTIONS ? kind : 0;
}

// The inscriptions under the two after a swap: the monster's fires for monsters, the player's is read.
void read_swapped_inscriptions(int my, int mx) {
    if (int kind = grid_inscription(my, mx); kind && inscription_fires_for_monsters(kind))
        activate_inscription(kind, my, mx);
    // The position is read only after the monster's inscription has been dealt with, so it is the
    // player's place at that moment.
    int py = player->py, px = player->px;
    if (int kind = grid_inscription(py, px)) {
        msg_printf("There is an inscription here: %s", inscription_info[kind].text);
        if (inscription_info[kind].when & inscription_player_steps) activate_inscription(kind, py, px);
    }
}

} // namespace

void teleport_swap(int dir) {
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    if (dir < 0 || dir > 9) return;
    int ty = player->py + ddy[dir], tx = player->px + ddx[dir];
    // Direction 5 uses the target, if a valid one is set, in place of the neighbouring grid.
    if (dir == 5 && target_okay()) {
        ty = target_row;
        tx = target_col;
    }
    // A grid off the level counts as one without a monster, so it gets the same refusal and
    // cave_grid is not read.
    s16 m_idx = in_bounds(ty, tx) ? cave_grid[ty][tx].m_idx : 0;
    if (m_idx <= 0 || !m_list[m_idx].r_idx) {
        msg_print("You can't trade places with that!");
        return;
    }
    // The resistance is read from the monster's effective race rather than from its bare race
    // index.
    if (monster_effective_race(&m_list[m_idx])->flags3 & RF3_RES_TELE) {
        msg_print("Your teleportation is blocked!");
        return;
    }
    play_sound(swap_sound);
    // Saved before the trade, since afterwards this is the monster's grid and its inscription has
    // to be looked up there.
    int oy = player->py, ox = player->px;
    trade_places(m_idx, ty, tx);
    read_swapped_inscriptions(oy, ox);
    after_player_move();
}

// With a monster on the grid the two trade places; an empty grid is simply moved to. The terrain
// is not tested, so the caller must pick a grid the player may stand on.
void swap_position(int ny, int nx) {
    if (!in_bounds(ny, nx)) return;
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    play_sound(swap_sound);
    int oy = player->py, ox = player->px;
    if (s16 m_idx = cave_grid[ny][nx].m_idx) {
        trade_places(m_idx, ny, nx);
    } else {
        player->py = s16(ny);
        player->px = s16(nx);
        // trade_places redraws the old grid itself; on this path it has to be done here.
        redraw_grid(oy, ox);
    }
    after_player_move();
}
