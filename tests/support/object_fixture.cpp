// A small object world for tests.
#include "support/object_fixture.h"

#include "cave/level_state.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"

object_fixture::object_fixture(int list_size, int kind_count, int artifact_count, int monster_count)
    : kinds(kind_count), artifacts(artifact_count), monsters(monster_count), objects(list_size) {
    saved_k_info = k_info, saved_max_k = max_k_idx;
    saved_a_info = a_info, saved_max_a = max_a_idx;
    saved_m_list = m_list, saved_max_m = max_m_idx;
    saved_o_list = o_list, saved_max_o = max_o_idx;
    saved_o_max = o_max, saved_o_cnt = o_cnt;
    for (int k = 1; k < kind_count; k++) {
        kinds[k].name = static_cast<u32>(k);
        kinds[k].tval = 23;
        kinds[k].sval = static_cast<byte>(k);
        kinds[k].power = -1;
    }
    for (auto& a : artifacts) a.power = -1, a.set = -1;
    k_info = kinds.data(), max_k_idx = static_cast<u16>(kind_count);
    a_info = artifacts.data(), max_a_idx = static_cast<u16>(artifact_count);
    m_list = monsters.data(), max_m_idx = static_cast<u16>(monster_count);
    o_list = objects.data(), max_o_idx = static_cast<u16>(list_size);
    o_max = 1, o_cnt = 0;
    player->py = 1, player->px = 1;
    player->birth_preserve = 0;
    level_ready = false;
}

object_fixture::~object_fixture() {
    k_info = saved_k_info, max_k_idx = saved_max_k;
    a_info = saved_a_info, max_a_idx = saved_max_a;
    m_list = saved_m_list, max_m_idx = saved_max_m;
    o_list = saved_o_list, max_o_idx = saved_max_o;
    o_max = saved_o_max, o_cnt = saved_o_cnt;
    level_ready = false;
}

s16 object_fixture::drop(int k_idx, int y, int x) {
    s16 o_idx = o_pop();
    if (!o_idx) return 0;
    object_type* o_ptr = &o_list[o_idx];
    object_prep(o_ptr, k_idx);
    o_ptr->iy = static_cast<byte>(y);
    o_ptr->ix = static_cast<byte>(x);
    o_ptr->next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = o_idx;
    return o_idx;
}

s16 object_fixture::give(int k_idx, int m_idx) {
    s16 o_idx = o_pop();
    if (!o_idx) return 0;
    object_type* o_ptr = &o_list[o_idx];
    object_prep(o_ptr, k_idx);
    o_ptr->held_m_idx = static_cast<s16>(m_idx);
    o_ptr->next_o_idx = monsters[m_idx].hold_o_idx;
    monsters[m_idx].hold_o_idx = o_idx;
    return o_idx;
}
