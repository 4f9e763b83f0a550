// Seeded levels kept as text pictures: a change to any generator step shows as a changed picture.
// Regenerate on purpose with VYRE_UPDATE_GOLDENS=1.
#include <gtest/gtest.h>

#include <string>

#include "cave/level_state.h"
#include "support/golden_picture.h"
#include "support/level_fixture.h"

TEST(LevelGoldens, SeededLevelsKeepTheirPictures) {
    level_fixture fx;
    struct {
        const char* name;
        int dungeon, depth;
        unsigned seed;
    } cases[] = {
        {"classic_d5_s11", LF_CLASSIC, 5, 11},
        {"flat_d3_s4", LF_FLAT, 3, 4},
        {"double_d6_s8", LF_DOUBLE, 6, 8},
        {"rivers_d20_s2", LF_RIVERS, 20, 2},
        {"dungeon_d20_s3", LF_DUNGEON, 20, 3},
        {"dungeon_d60_s7", LF_DUNGEON, 60, 7},
        {"round_lava_d30_s5", LF_ROUND_LAVA, 30, 5},
        {"dungeon_tiny_d10_s6", LF_DUNGEON_TINY, 10, 6},
        {"maze_d5_s3", LF_MAZE, 5, 3},
        {"life_d5_s3", LF_LIFE, 5, 3},
        {"cavern_d90_s4", LF_CAVERN, 90, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fx.generate(c.dungeon, c.depth, c.seed);
        check_golden(c.name, level_picture());
    }
}
