// The sample module's devices and skill items reach a player: each is drawn at a depth one of its
// dungeons goes to, or a store's stock table offers it.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/hooks.h"
#include "game/stores.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "objects/lookup_kind.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

// The shallowest level at which the allocation table draws the kind, or -1 when it never does.
int shallowest_draw(int k_idx) {
    int least = -1;
    for (int i = 0; i < kind_alloc_size; i++) {
        const alloc_entry& e = kind_alloc_table[i];
        if (e.index == k_idx && e.prob1 && (least < 0 || e.level < least)) least = e.level;
    }
    return least;
}

int deepest_dungeon_level() {
    int deepest = 0;
    for (int d = 0; d < max_d_idx; d++)
        deepest = std::max<int>(deepest, d_info[d].maxdepth);
    return deepest;
}

// The highest stock level a town store draws at, before the rare boost of the allocator.
int highest_stock_level(const store_info_type& st) {
    int level = 5;
    if (st.flags1 & SF1_SHALLOW_LEVEL) level += 9;
    if (st.flags1 & SF1_MEDIUM_LEVEL) level += 49;
    if (st.flags1 & SF1_DEEP_LEVEL) level += 89;
    return level;
}

// A store of the module offers the kind: by its index, or by its tval at a level the store draws at.
bool a_store_offers(int k_idx) {
    const object_kind& k = k_info[k_idx];
    const int drawn = shallowest_draw(k_idx);
    for (int s = 0; s < max_st_idx; s++) {
        const store_info_type& st = st_info[s];
        for (int i = 0; i < st.stock_table_num; i++) {
            const store_stock_entry& e = st.stock_table[i];
            if (e.chance <= 0) continue;
            if (e.kind == k_idx) return true;
            if (e.kind == 10000 + k.tval && drawn >= 0 && drawn <= highest_stock_level(st)) return true;
        }
    }
    return false;
}

// The wand, staff, rods, tips, ember blade, cloak of mimicry and runes were made but never met: left
// without an allocation, or allocated below the deepest level of every dungeon, and no store stocked them.
TEST(sample_devices_met, every_device_and_skill_item_is_found_or_sold) {
    temp_lib lib;
    headless_session session;
    init_game();
    const int deepest = deepest_dungeon_level();
    ASSERT_GT(deepest, 0);
    struct row {
        const char* name;
        int tval, sval;
        bool sold; // the Magic shop's tables must offer it too
    } rows[] = {
        {"the wand", TV_WAND, 1, true},
        {"the staff", TV_STAFF, 1, true},
        {"the wooden rod", TV_ROD_MAIN, 10, true},
        {"the copper rod", TV_ROD_MAIN, 20, false},
        {"fire bolts", TV_ROD, 22, false},
        {"door/stair location", TV_ROD, 1, true},
        {"illumination", TV_ROD, 4, true},
        {"curing", TV_ROD, 8, false},
        {"healing", TV_ROD, 9, false},
        {"teleport other", TV_ROD, 13, false},
        {"the ember blade", TV_SWORD, 40, false},
        {"the cloak of mimicry", TV_CLOAK, 100, false},
        {"the fire rune", TV_RUNE1, 5, true},
        {"the cold rune", TV_RUNE1, 4, true},
        {"the self rune", TV_RUNE2, 0, true},
        {"the bolt rune", TV_RUNE2, 1, true},
        {"the beam rune", TV_RUNE2, 2, true},
        {"the ball rune", TV_RUNE2, 3, true},
        {"the view rune", TV_RUNE2, 4, false},
        {"the cloud rune", TV_RUNE2, 5, false},
        {"the runestone", TV_RUNE2, 255, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const s16 k_idx = lookup_kind(r.tval, r.sval);
        ASSERT_GT(k_idx, 0);
        EXPECT_TRUE(kind_is_legal(k_idx));
        const int drawn = shallowest_draw(k_idx);
        EXPECT_GE(drawn, 0) << "never drawn";
        EXPECT_LE(drawn, deepest) << "drawn only below every dungeon";
        if (r.sold) {
            EXPECT_TRUE(a_store_offers(k_idx));
        }
    }
    clear_hook_lists();
}

} // namespace
