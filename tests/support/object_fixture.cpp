// A small object world for tests.
#include "support/object_fixture.h"

#include "cave/level_state.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"

// Members are destroyed in reverse order, so kept goes first and the globals stop pointing at
// these vectors before the vectors are freed.
object_fixture::object_fixture(int list_size, int kind_count, int artifact_count, int monster_count)
    : kinds(kind_count), artifacts(artifact_count), monsters(monster_count), objects(list_size) {
    // Saving comes before the assignments below, which overwrite these same globals.
    kept.keep(k_info, max_k_idx, a_info, max_a_idx, m_list, max_m_idx, o_list, max_o_idx);
    // The list tops go with the lists: a game's top left over would walk past this small list.
    kept.keep(o_max, o_cnt, m_max, m_cnt, player->py, player->px, player->birth_preserve, level_ready);
    for (int k = 1; k < kind_count; k++) {
        kinds[k].name = static_cast<u32>(k);
        kinds[k].tval = 23;
        kinds[k].sval = static_cast<byte>(k);
        kinds[k].power = -1;
    }
    for (auto& a : artifacts)
        a.power = -1, a.set = -1;
    k_info = kinds.data(), max_k_idx = static_cast<u16>(kind_count);
    a_info = artifacts.data(), max_a_idx = static_cast<u16>(artifact_count);
    m_list = monsters.data(), max_m_idx = static_cast<u16>(monster_count);
    o_list = objects.data(), max_o_idx = static_cast<u16>(list_size);
    // Slot 0 stays out of use because drop and give return 0 for "no object".
    o_max = 1, o_cnt = 0;
    m_max = 1, m_cnt = 0;
    player->py = 1, player->px = 1;
    player->birth_preserve = 0;
    level_ready = false;
}

// Returns the new slot, or 0 with the grid unchanged when o_pop has none to give.
s16 object_fixture::drop(int k_idx, int y, int x) {
    s16 o_idx = o_pop();
    if (!o_idx) return 0;
    object_type* o_ptr = &o_list[o_idx];
    object_prep(o_ptr, k_idx);
    o_ptr->iy = static_cast<byte>(y);
    o_ptr->ix = static_cast<byte>(x);
    // The old top is linked before the grid changes: with slot 3 on the grid and 4 new, 4 points
    // to 3 and the grid to 4. The other order would link 4 to itself.
    o_ptr->next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = o_idx;
    return o_idx;
}

// Same head insertion as drop, on the monster's carried list; a 0 return leaves that list
// unchanged.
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
