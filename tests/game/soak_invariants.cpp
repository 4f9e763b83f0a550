// The invariants a soak checks at every command.
#include "game/soak_invariants.h"

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "game/soak_snapshot.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/view_plane_check.h"

namespace {

std::string at(int y, int x) {
    return " at " + std::to_string(y) + "," + std::to_string(x);
}

// The floor pile of a grid: live objects lying on that grid, no monster holding them, no loop.
std::string pile_fault(int y, int x) {
    // Counts the links followed, so a looped pile ends instead of hanging the soak. With o_max at
    // 5 a sound pile holds at most objects 1 to 4, while a loop 3, 4, 3 and so on is reported at
    // the sixth step.
    int steps = 0;
    for (int o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx) {
        // The range test comes before any read of o_list[o], and the loop's own step to next_o_idx
        // runs only for an index that passed it.
        if (o < 0 || o >= o_max || ++steps > o_max) return "a pile runs out of the objects" + at(y, x);
        const object_type& obj = o_list[o];
        if (!obj.k_idx) return "a pile holds the free object " + std::to_string(o) + at(y, x);
        if (obj.iy != y || obj.ix != x || obj.held_m_idx)
            return "object " + std::to_string(o) + " of the pile" + at(y, x) + " lies at " +
                   std::to_string(obj.iy) + "," + std::to_string(obj.ix) + " held by " +
                   std::to_string(obj.held_m_idx);
    }
    return "";
}

// Checks the links from the grid outwards; monster_fault checks the way back, so two monsters
// claiming one grid are caught, since the grid can name only one.
std::string grid_fault(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    if (int m = c.m_idx) {
        if (m < 0 || m >= m_max || !m_list[m].r_idx)
            return "the grid names the free monster " + std::to_string(m) + at(y, x);
        if (m_list[m].fy != y || m_list[m].fx != x)
            return "monster " + std::to_string(m) + " is not where its grid says" + at(y, x);
    }
    return pile_fault(y, x);
}

std::string monster_fault(int m) {
    const monster_type& mon = m_list[m];
    if (mon.fy >= cur_hgt || mon.fx >= cur_wid || cave_grid[mon.fy][mon.fx].m_idx != m)
        return "monster " + std::to_string(m) + " is missing from its grid" + at(mon.fy, mon.fx);
    int steps = 0;
    // A hoard is chained through the same next_o_idx as a floor pile; held_m_idx tells them apart,
    // zero on the floor and the holder's index here.
    for (int o = mon.hold_o_idx; o; o = o_list[o].next_o_idx) {
        if (o < 0 || o >= o_max || ++steps > o_max)
            return "monster " + std::to_string(m) + "'s hoard runs out of the objects";
        if (!o_list[o].k_idx || o_list[o].held_m_idx != m)
            return "object " + std::to_string(o) + " of monster " + std::to_string(m) +
                   "'s hoard is held by " + std::to_string(o_list[o].held_m_idx);
    }
    return "";
}

} // namespace

std::string soak_invariant_fault() {
    if (std::string fault = soak_counts_fault(); !fault.empty()) return fault;
    // Unlike the other checks, this one reports success as "in step", not as an empty string.
    if (std::string drift = view_plane_drift(); drift != "in step")
        return "the view plane drifts from " + drift;
    // In wild mode only the two checks above apply; the grid and monster lists are not walked.
    if (player->wild_mode) return "";
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (std::string fault = grid_fault(y, x); !fault.empty()) return fault;
    // Index 0 means no monster, and slots without an r_idx are free, so both are passed over.
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx)
            if (std::string fault = monster_fault(m); !fault.empty()) return fault;
    return "";
}
