// Seeded levels kept as text pictures: a change to any generator step shows as a changed picture.
// Regenerate on purpose with VYRE_UPDATE_GOLDENS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cave/level_state.h"
#include "support/level_fixture.h"

namespace {

std::string golden_path(const std::string& name) {
    return std::string(VYRE_TEST_DATA_DIR) + "/cave/" + name + ".txt";
}

void check_golden(const std::string& name, const std::string& picture) {
    std::string path = golden_path(name);
    if (std::getenv("VYRE_UPDATE_GOLDENS")) {
        std::ofstream(path) << picture;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing golden " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(picture, ss.str()) << name;
}

} // namespace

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fx.generate(c.dungeon, c.depth, c.seed);
        check_golden(c.name, level_picture());
    }
}
