// Limit lines and the reading of misc.txt: every key, ranges, where limit lines count, failures.
#include <gtest/gtest.h>

#include "cave/wilderness.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/map_limits.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"
#include "map_support.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"

namespace {

#define ALL_BUT_HISTORY                                                                                      \
    "M:T:3\nM:t:2\nM:R:16\nM:r:4\nM:k:60\nM:b:11\nM:K:40\nM:V:4\nM:F:210\nM:A:5\nM:a:8\nM:E:6\n"             \
    "M:Z:7\nM:O:256\nM:M:300\nM:U:10\nM:W:9\nM:B:12\nM:S:13\nM:s:2\nM:N:14\nM:X:8\nM:Y:9\nM:D:3\n"           \
    "M:P:R:3\nM:P:S:4\nM:P:C:5\nM:P:M:2\n"
// 29 lines, one per key.
const char* const every_key = ALL_BUT_HISTORY "M:P:H:70000\n";

// The limits the bench changes are put back, so later tests see the arrays they installed.
struct limits_bench : map_bench {
    u16 saved_f = max_f_idx, saved_r = max_r_idx, saved_k = max_k_idx, saved_a = max_a_idx;
    ~limits_bench() {
        max_f_idx = saved_f;
        max_r_idx = saved_r;
        max_k_idx = saved_k;
        max_a_idx = saved_a;
    }
};

} // namespace

TEST(MapLimits, MiscSetsEveryLimit) {
    limits_bench b;
    b.edit.write("misc.txt", every_key);
    ASSERT_EQ(init_misc_limits(), 0);
    struct {
        const char* key;
        long value, expect;
    } cases[] = {
        {"T", max_towns, 3},          {"t", max_real_towns, 2}, {"R", max_r_idx, 16},  {"r", max_re_idx, 4},
        {"k", max_s_idx, 60},         {"b", max_ab_idx, 11},    {"K", max_k_idx, 40},  {"V", max_v_idx, 4},
        {"F", max_f_idx, 210},        {"A", max_a_idx, 5},      {"a", max_al_idx, 8},  {"E", max_e_idx, 6},
        {"Z", max_ra_idx, 7},         {"O", max_o_idx, 256},    {"M", max_m_idx, 300}, {"U", max_t_idx, 10},
        {"W", max_wf_idx, 9},         {"B", max_ba_idx, 12},    {"S", max_st_idx, 13}, {"s", max_set_idx, 2},
        {"N", max_ow_idx, 14},        {"X", max_wild_x, 8},     {"Y", max_wild_y, 9},  {"D", max_d_idx, 3},
        {"P:R", max_rp_idx, 3},       {"P:S", max_rmp_idx, 4},  {"P:C", max_c_idx, 5}, {"P:M", max_mc_idx, 2},
        {"P:H", max_hist_idx, 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.value, c.expect);
    }
}

// Start-up once ignored what reading misc.txt returned and went on with every limit at 0.
TEST(MapLimits, MissingOrBrokenMiscFails) {
    struct {
        const char* what;
        const char* text; // null: no file
        const char* message;
    } cases[] = {
        {"no file", nullptr, nullptr},
        {"a broken line", ALL_BUT_HISTORY "M:P:H:8\nQ:what\n", "Error 1 in line 29 of file 'misc.txt'."},
        {"skills above 200", ALL_BUT_HISTORY "M:P:H:8\nM:k:201\n", "Parsing 'M:k:201'"},
        {"a zero limit", ALL_BUT_HISTORY "M:P:H:8\nM:O:0\n", "Parsing 'M:O:0'"},
        {"not a number", ALL_BUT_HISTORY "M:P:H:8\nM:O:many\n", "Parsing 'M:O:many'"},
        {"beyond 16 bits", ALL_BUT_HISTORY "M:P:H:8\nM:O:65536\n", "Parsing 'M:O:65536'"},
        // Object indexes are signed 16-bit wherever piles, hoards and item indexes hold them.
        {"objects past signed 16 bits", ALL_BUT_HISTORY "M:P:H:8\nM:O:32768\n", "Parsing 'M:O:32768'"},
        {"a key left out", "M:T:3\n", "Limit M:t is missing from misc.txt."},
        {"history left out", ALL_BUT_HISTORY, "Limit M:P:H is missing from misc.txt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        limits_bench b;
        if (c.text) b.edit.write("misc.txt", c.text);
        EXPECT_NE(init_misc_limits(), 0);
        if (c.message) {
            EXPECT_TRUE(b.said(c.message));
        }
    }
}

TEST(MapLimits, LimitLinesCountOnlyInMisc) {
    limits_bench b;
    max_o_idx = 256;
    // A town or quest map must not resize arrays already made.
    EXPECT_EQ(b.run("M:O:9\nM:P:H:3\n"), 0);
    EXPECT_EQ(max_o_idx, 256);
    EXPECT_EQ(b.run("M:O\n"), 1); // still a malformed line
    map_limits_allowed = true;
    EXPECT_EQ(b.run("M:O:9\nM:?:4\nM:P:Q:4\n"), 0); // unknown keys are ignored
    EXPECT_EQ(max_o_idx, 9);
    EXPECT_EQ(b.run("M:P:R\n"), 1);
    map_limits_allowed = false;
}

TEST(MapLimits, SampleModuleMisc) {
    limits_bench b;
    char* saved = OSTVALE_DIR_EDIT;
    std::string dir = std::string(VYRE_SOURCE_LIB_DIR) + "/edit";
    OSTVALE_DIR_EDIT = dir.data();
    EXPECT_EQ(init_misc_limits(), 0);
    OSTVALE_DIR_EDIT = saved;
    EXPECT_EQ(max_wild_x, 8);
    EXPECT_EQ(max_wild_y, 8);
    EXPECT_LE(max_s_idx, 200);
    EXPECT_GE(max_f_idx, 206);
    EXPECT_TRUE(b.messages.texts.empty());
}

// No item sets and no real towns are a module's choice; every other array needs a record.
TEST(MapLimits, OnlySetsAndRealTownsMayBeZero) {
    struct zero_case {
        const char* line;
        bool accepted;
    } cases[] = {
        {"M:s:0\n", true}, {"M:t:0\n", true}, {"M:K:0\n", false}, {"M:S:0\n", false}, {"M:P:C:0\n", false},
    };
    for (const zero_case& c : cases) {
        SCOPED_TRACE(c.line);
        limits_bench b;
        b.edit.write("misc.txt", std::string(every_key) + c.line);
        EXPECT_EQ(init_misc_limits() == 0, c.accepted);
    }
    limits_bench b;
    b.edit.write("misc.txt", std::string(every_key) + "M:s:0\n");
    ASSERT_EQ(init_misc_limits(), 0);
    EXPECT_EQ(max_set_idx, 0);
}
