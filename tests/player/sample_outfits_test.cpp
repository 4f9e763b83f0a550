// The sample module's starting kits after a real start-up: every item a class, race or subrace hands a new
// character is a kind the module defines, so nobody starts with a hole in their pack.
#include <gtest/gtest.h>

#include "gamedata/init_game.h"
#include "gamedata/player_info.h"
#include "objects/lookup_kind.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

template <typename T> void expect_kit_exists(const char* what, int index, const T& kit) {
    for (int i = 0; i < kit.obj_num; i++)
        EXPECT_GT(lookup_kind(kit.obj_tval[i], kit.obj_sval[i]), 0)
            << what << " " << index << " item " << i << ": " << kit.obj_tval[i] << ":" << kit.obj_sval[i];
}

} // namespace

TEST(SampleOutfits, EveryClassAndRaceKitNamesAKind) {
    temp_lib lib;
    headless_session session;
    init_game();
    ASSERT_GE(max_c_idx, 3);
    int items = 0;
    for (int c = 0; c < max_c_idx; c++) {
        expect_kit_exists("class", c, class_info[c]);
        items += class_info[c].obj_num;
    }
    for (int r = 0; r < max_rp_idx; r++)
        expect_kit_exists("race", r, race_info[r]);
    for (int s = 0; s < max_rmp_idx; s++)
        expect_kit_exists("subrace", s, race_mod_info[s]);
    EXPECT_GT(items, 0);
}
