// Stand-ins for the monster list's operations until the monster subsystem keeps its own list: slots are
// handed out and wiped, with no race counts or carried objects to keep.
#include <cstring>

#include "cave/cave_grid.h"
#include "monsters/monster_list.h"

s16 m_max = 1;
s16 m_cnt = 0;

void clear_m_list() {
    for (int i = m_max - 1; i >= 1 && m_list; i--) {
        monster_type* m_ptr = &m_list[i];
        if (!m_ptr->r_idx) continue;
        if (cave_grid && m_ptr->fy < MAX_HGT && m_ptr->fx < MAX_WID)
            cave_grid[m_ptr->fy][m_ptr->fx].m_idx = 0;
        std::memset(static_cast<void*>(m_ptr), 0, sizeof(*m_ptr));
    }
    m_max = 1;
    m_cnt = 0;
}

s16 m_pop() {
    if (!m_list) return 0;
    if (m_max < max_m_idx) {
        m_cnt++;
        return m_max++;
    }
    for (int i = 1; i < m_max; i++)
        if (!m_list[i].r_idx) {
            m_cnt++;
            return static_cast<s16>(i);
        }
    return 0;
}

void delete_monster_at(int y, int x) {
    if (!in_bounds_inner(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    if (c_ptr->m_idx > 0 && m_list && c_ptr->m_idx < max_m_idx) {
        std::memset(static_cast<void*>(&m_list[c_ptr->m_idx]), 0, sizeof(monster_type));
        m_cnt--;
    }
    c_ptr->m_idx = 0;
}
