// The sample module's monster races and egos with a fresh monster list, for monster tests.
#include "support/monster_fixture.h"

#include <gtest/gtest.h>

#include "cave/level_state.h"
#include "cave/tracking.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/map_limits.h"
#include "cave/features.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_place.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/world_loaders.h"
#include "interface/targeting.h"
#include "monsters/monster_list.h"
#include "monsters/monster_turn.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "objects/object_alloc.h"
#include "support/temp_lib.h"

namespace {

// Race counts and lore the tests change are put back for the next fixture.
std::vector<monster_race> pristine_races;

// The sample's races and egos, read once and installed by every fixture while it lives; held here, so
// a start-up's teardown between two fixtures never gives them back.
struct sample_monsters {
    installed_info_array races, egos;
    // The monster list size from the module's limits file, used by fixtures that ask for a size of
    // 0.
    u16 module_list_size;
};

// The result is allocated once and never freed, so the arrays outlive every fixture that installs
// them.
const sample_monsters& load_sample_monsters() {
    static const sample_monsters* loaded = nullptr;
    if (loaded) return *loaded;
    static temp_lib lib;
    lib.use();
    // Loading reads the module's limits file; only the races' and egos' counts are kept from it.
    const misc_limit_values before = save_misc_limits();
    // The arrays found here were already captured in kept_races and kept_egos, which the
    // constructor's initialiser list fills before its body calls this.
    installed_info_array::detach(r_info_desc);
    installed_info_array::detach(re_info_desc);
    EXPECT_EQ(init_misc_limits(), 0);
    // Copied out before the restore below overwrites them. The race and ego counts are then set
    // again, ahead of the two loaders; the list size is only remembered.
    const u16 list_size = max_m_idx, races = max_r_idx, egos = max_re_idx;
    restore_misc_limits(before);
    max_r_idx = races, max_re_idx = egos;
    EXPECT_EQ(init_r_info(), 0);
    EXPECT_EQ(init_re_info(), 0);
    loaded = new sample_monsters{installed_info_array(r_info_desc), installed_info_array(re_info_desc), list_size};
    return *loaded;
}

} // namespace

// The initialiser list and the keep() calls capture the current state before anything is replaced,
// so a global newly changed in this body must be captured there first.
monster_fixture::monster_fixture(int list_size)
    : kept_limits(save_misc_limits()), kept_races(r_info_desc), kept_egos(re_info_desc),
      saved{m_list, max_m_idx, o_list, max_o_idx, k_info, max_k_idx, a_info, max_a_idx, d_info, max_d_idx,
            m_allow_special, kind_alloc_table, kind_alloc_size, race_alloc_table, race_alloc_size,
            kind_legal_prepared} {
    kept.keep(*player, target_who, tracked_monster, doppleganger_idx, dun_level, current_dungeon_idx);
    kept.keep(DUNGEON_DEATH, level_flags1, level_flags2, level_ready, level_rating, monster_level, object_level);
    kept.keep(m_max, m_cnt, o_max, o_cnt, breeder_count);
    const sample_monsters& sample = load_sample_monsters();
    sample.races.install();
    sample.egos.install();
    // The allocation tables below are this fixture's own; the ones found are put back afterwards.
    kind_alloc_table = race_alloc_table = nullptr;
    kind_alloc_size = race_alloc_size = 0;
    // All fixtures share one set of race records. The first fixture takes a snapshot after setting
    // the maximum counts, and later ones copy it back, undoing raised counts and other edits by
    // earlier tests.
    if (pristine_races.empty()) {
        // A new character's counts, as its creation sets them.
        for (int i = 1; i < max_r_idx; i++) {
            monster_race* r = &r_info[i];
            // The unique flag is tested first: a race with both flags gets 1, one with only
            // RF3_UNIQUE_4 gets 4, and the others get 100. Race 0 is skipped.
            r->max_num = (r->flags1 & RF1_UNIQUE) ? 1 : (r->flags3 & RF3_UNIQUE_4) ? 4 : 100;
        }
        pristine_races.assign(r_info, r_info + max_r_idx);
    } else
        std::copy(pristine_races.begin(), pristine_races.end(), r_info);
    max_m_idx = static_cast<u16>(list_size ? list_size : sample.module_list_size);
    monsters.assign(max_m_idx, monster_type{});
    m_list = monsters.data();
    // Slot 0 stays out of use, because index 0 stands for no monster; the object list below starts
    // at 1 for the same reason.
    m_max = 1;
    m_cnt = 0;
    breeder_count = 0;
    objects.assign(64, object_type{});
    max_o_idx = 64;
    o_list = objects.data();
    o_max = 1;
    o_cnt = 0;
    kinds.assign(4, object_kind{});
    kinds[1].chance[0] = 1; // the allocation tables want one kind made on the surface
    max_k_idx = 4;
    k_info = kinds.data();
    artifacts.assign(4, artifact_type{});
    max_a_idx = 4;
    a_info = artifacts.data();
    dungeons.assign(3, dungeon_info_type{});
    d_info = dungeons.data();
    max_d_idx = 3;
    allow_special.assign(max_r_idx, 0);
    m_allow_special = allow_special.data();
    mon_num_filter = mon_num_filter2 = nullptr;
    // Comes after the races, kinds and their counts are in place and the race filters are cleared,
    // since the tables are built from that state.
    rebuild_allocation();
    player_record_wipe();
    target_who = 0;
    tracked_monster = 0;
    doppleganger_idx = 0;
    dun_level = 0;
    current_dungeon_idx = 1;
    DUNGEON_DEATH = 2;
    level_flags1 = level_flags2 = 0;
    level_ready = true;
    level_rating = 0;
    monster_level = object_level = 0;
}

// The monster list is cleared while the fixture's own lists are still installed. After this body
// the kept globals go back first and the vectors are freed last, because members are destroyed in
// reverse order of declaration; by then the global pointers no longer refer to the vectors.
monster_fixture::~monster_fixture() {
    clear_m_list();
    m_list = saved.monsters, max_m_idx = saved.monster_count;
    o_list = saved.objects, max_o_idx = saved.object_count;
    k_info = saved.kinds, max_k_idx = saved.kind_count;
    a_info = saved.artifacts, max_a_idx = saved.artifact_count;
    d_info = saved.dungeons, max_d_idx = saved.dungeon_count;
    m_allow_special = saved.allow_special;
    mon_num_filter = mon_num_filter2 = nullptr;
    // Must run while the globals still point at this fixture's tables. After the assignments below
    // it would release the tables found at the start and leak its own.
    release_alloc_tables();
    kind_alloc_table = saved.kind_alloc, kind_alloc_size = saved.kind_alloc_count;
    race_alloc_table = saved.race_alloc, race_alloc_size = saved.race_alloc_count;
    kind_legal_prepared = saved.kinds_prepared;
    kept_races.install();
    kept_egos.install();
    restore_misc_limits(kept_limits);
}

void monster_fixture::rebuild_allocation() {
    // A failed ASSERT leaves only this function, so the preparation below is skipped but the
    // constructor or test that called it carries on.
    ASSERT_EQ(init_alloc(), 0);
    get_mon_num_prep();
}

// Both corners are included, so (1, 1, 3, 4) covers 3 rows of 4 grids. Only the feature changes;
// the grid's other fields stay.
void monster_fixture::floor(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            cave_grid[y][x].feat = FEAT_FLOOR;
}

// Returns 0, with a test failure recorded, when the list has no free slot. The grid's monster
// index is overwritten without a check, so two monsters must not be put on one grid.
s16 monster_fixture::add(int r_idx, int y, int x, int ego) {
    s16 i = m_pop();
    EXPECT_NE(i, 0);
    if (!i) return 0;
    monster_type* m = &m_list[i];
    *m = monster_type{};
    m->r_idx = static_cast<s16>(r_idx);
    m->ego = static_cast<u16>(ego);
    m->fy = static_cast<byte>(y);
    m->fx = static_cast<byte>(x);
    m->target = -1;
    // Needs r_idx and ego set above, since the effective race is worked out from the monster.
    const monster_race* r = monster_effective_race(m);
    // Hit points are the dice's maximum, not a roll, which keeps tests repeatable: 5 dice of 8
    // sides give 40.
    m->hp = m->maxhp = r->hdice * r->hside;
    m->speed = m->mspeed = r->speed;
    m->level = r->level;
    m->ac = r->ac;
    for (int b = 0; b < 4; b++)
        m->blow[b] = r->blow[b];
    cave_grid[y][x].m_idx = i;
    // The count belongs to the base race's record and stops at 255. The breeder test below reads
    // the effective race instead.
    if (r_info[r_idx].cur_num < 255) r_info[r_idx].cur_num++;
    if (r->flags4 & 0x2u) breeder_count++;
    return i;
}

s16 monster_fixture::give(s16 m_idx, int k_idx) {
    s16 o = o_pop();
    if (!o) {
        ADD_FAILURE() << "object list full";
        return 0;
    }
    o_list[o] = object_type{};
    o_list[o].k_idx = static_cast<s16>(k_idx);
    o_list[o].number = 1;
    o_list[o].held_m_idx = m_idx;
    // The old head becomes the new object's successor before the head is replaced; the other way
    // round would lose the rest of the hoard. With object 5 carried and slot 7 new, 7 points to 5
    // and the monster to 7.
    o_list[o].next_o_idx = m_list[m_idx].hold_o_idx;
    m_list[m_idx].hold_o_idx = o;
    return o;
}

// A lookup that finds nothing gives 0. EXPECT does not stop the test, so the caller then goes on
// with race 0; ego() below works the same way.
int monster_fixture::race(const char* name) {
    int r = test_monster_name(name);
    EXPECT_NE(r, 0) << name;
    return r;
}

int monster_fixture::ego(const char* name) {
    int e = test_monster_ego_name(name);
    EXPECT_NE(e, 0) << name;
    return e;
}
