// The descriptors every loader file builds through the one group builder: each array's blocks, their
// capacities and its string fields, as the caches rely on them.
#include <gtest/gtest.h>

#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/object_loaders.h"
#include "gamedata/player_loaders.h"
#include "gamedata/raw_cache.h"
#include "gamedata/text_blocks.h"
#include "gamedata/world_loaders.h"

// Compares the group descriptors of the loaders with a table of expected capacities and string
// counts. Each row names a descriptor and one of its groups, and the loop reads that group and
// checks it field by field. The group and extra counts of a few descriptors follow at the end.
TEST(info_descriptors, every_group_has_its_blocks_capacities_and_strings) {
    struct group_case {
        const char* what;
        const info_array_desc* desc;
        int group;
        u32 names, texts; // capacities; 0 where the file keeps no such block
        // Number of string fields, which is independent of the blocks: alchemy keeps both a name
        // and a text block but lists no string fields.
        int strings;
    } cases[] = {
        {"features", &f_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 4},
        {"traps", &tr_info_desc, 0, TRAP_BLOCK_LIMIT, TRAP_BLOCK_LIMIT, 2},
        {"vaults", &v_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"kinds", &k_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"artifacts", &a_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"egos", &e_info_desc, 0, NAME_BLOCK_CAPACITY, 16, 1},
        {"random-artifact parts", &ra_info_desc, 0, 0, 0, 0},
        {"sets", &set_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"alchemy", &al_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 0},
        {"skills", &s_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 3},
        {"races", &p_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"monster races", &r_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
        {"monster egos", &re_info_desc, 0, NAME_BLOCK_CAPACITY, 0, 1},
        {"stores", &st_info_desc, 0, NAME_BLOCK_CAPACITY, 0, 1},
        {"wilderness", &wf_info_desc, 0, NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY, 2},
    };
    for (const group_case& c : cases) {
        SCOPED_TRACE(c.what);
        const info_group_desc& g = c.desc->groups[c.group];
        EXPECT_EQ(g.name_capacity, c.names);
        EXPECT_EQ(g.text_capacity, c.texts);
        // A block pointer must be present exactly when its capacity is not zero. Random-artifact
        // parts have neither block, and monster egos have names but no texts.
        EXPECT_EQ(g.names != nullptr, c.names != 0);
        EXPECT_EQ(g.texts != nullptr, c.texts != 0);
        EXPECT_EQ(g.string_count, c.strings);
        // Records are laid out by this size, so zero would make every record of the group overlap.
        EXPECT_GT(g.record_size, 0);
    }
    EXPECT_EQ(p_info_desc.group_count, 3);
    EXPECT_EQ(p_info_desc.extra_count, 7);
    EXPECT_EQ(wf_info_desc.extra_count, 1);
    EXPECT_EQ(ra_info_desc.extra_count, 1);
}
