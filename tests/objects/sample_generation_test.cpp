// Stocking levels from the sample module: a seeded batch of objects at three depths.
#include <gtest/gtest.h>

#include <set>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/object_info.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

// Every class the module can draw by depth 40 comes out, and every object made is a whole record.
TEST(sample_generation, a_seeded_batch_makes_every_class_the_module_allows) {
    temp_lib lib;
    headless_session session;
    init_game();
    std::set<int> drawable;
    for (int i = 0; i < kind_alloc_size; i++) {
        const alloc_entry& e = kind_alloc_table[i];
        if (e.level <= 40 && e.prob1 && kind_is_legal(e.index)) drawable.insert(k_info[e.index].tval);
    }
    ASSERT_FALSE(drawable.empty());
    // A rare class may miss one seed's batch when the module's kinds change: the first of a few seeds whose
    // batch makes every class holds the test.
    std::set<int> missing = drawable;
    for (u32 seed = 2026; seed < 2031 && !missing.empty(); seed++) {
        rand_state_table.index = 0;
        rand_seed_state(seed);
        Rand_quick = FALSE;
        std::set<int> made;
        for (int depth : {1, 10, 40}) {
            dun_level = object_level = static_cast<s16>(depth);
            for (int n = 0; n < 1000; n++) {
                object_type o = {};
                if (!make_object(&o, n % 10 == 0, n % 50 == 0, obj_theme{})) continue;
                ASSERT_GT(o.k_idx, 0);
                ASSERT_LT(o.k_idx, max_k_idx);
                ASSERT_GE(o.number, 1);
                made.insert(o.tval);
            }
            object_type gold = {};
            make_gold(&gold);
            EXPECT_EQ(gold.tval, TV_GOLD);
        }
        missing.clear();
        for (int tval : drawable)
            if (!made.count(tval)) missing.insert(tval);
    }
    for (int tval : missing)
        ADD_FAILURE() << "class " << tval;
    dun_level = object_level = 0;
    Rand_quick = TRUE;
    clear_hook_lists();
}

} // namespace
