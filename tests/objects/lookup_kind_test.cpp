// Finding a kind by tval and sval.
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/object_info.h"
#include "objects/lookup_kind.h"

namespace {

struct lookup_kind_test : testing::Test {
    std::vector<object_kind> kinds = std::vector<object_kind>(6);
    object_kind* saved = k_info;
    u16 saved_max = max_k_idx;
    void SetUp() override {
        k_info = kinds.data();
        max_k_idx = u16(kinds.size());
    }
    void TearDown() override {
        k_info = saved;
        max_k_idx = saved_max;
    }
    void kind(int k, byte tval, byte sval) {
        kinds[k].tval = tval;
        kinds[k].sval = sval;
    }
};

TEST_F(lookup_kind_test, the_first_kind_from_one_upward) {
    kind(0, 23, 4); // index 0 is never a kind
    kind(2, 23, 4);
    kind(4, 23, 4);
    kind(5, 80, 35);
    EXPECT_EQ(lookup_kind(23, 4), 2);
    EXPECT_EQ(lookup_kind(80, 35), 5);
    EXPECT_EQ(lookup_kind(80, 36), 0);
    // The empty records hold tval 0, sval 0 and are found as such, as the search has it.
    EXPECT_EQ(lookup_kind(0, 0), 1);
}

TEST_F(lookup_kind_test, no_kinds_loaded_finds_none) {
    k_info = nullptr;
    EXPECT_EQ(lookup_kind(23, 4), 0);
}

} // namespace
