// Overworld lines of the map files: rows into the wilderness map, cursor moves, start and entrances.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cave/wild_position.h"
#include "cave/wilderness.h"
#include "gamedata/cave_info.h"
#include "gamedata/map_file.h"
#include "gamedata/store_info.h"
#include "map_support.h"
#include "player/player_type.h"
#include "support/shown_messages.h"

namespace {
struct overworld_bench : map_bench {
    std::vector<wilderness_map> cells = std::vector<wilderness_map>(3 * 4);
    std::vector<wilderness_map*> rows = std::vector<wilderness_map*>(3);
    std::vector<wilderness_type_info> features = std::vector<wilderness_type_info>(4);
    std::vector<s32> symbols = std::vector<s32>(WILDC2I_SIZE);
    overworld_bench() {
        max_wild_y = 3;
        max_wild_x = 4;
        for (int i = 0; i < 3; i++)
            rows[i] = &cells[i * 4];
        wild_map = rows.data();
        features[2].entrance = 1;
        wf_info = features.data();
        max_wf_idx = 4;
        symbols['.'] = 1;
        symbols['T'] = 2;
        symbols['~'] = 3;
        wildc2i = symbols.data();
        max_d_idx = 5;
    }
    ~overworld_bench() {
        wild_map = nullptr;
        wf_info = nullptr;
        wildc2i = nullptr;
        max_wild_x = max_wild_y = max_wf_idx = max_d_idx = 0;
    }
    std::string row(int y) const {
        std::string s;
        for (int x = 0; x < 4; x++)
            s += std::to_string(wild_map[y][x].feat);
        return s;
    }
};
} // namespace

TEST(MapOverworld, RowsAndEntrancePositions) {
    overworld_bench b;
    ASSERT_EQ(b.run("W:D:..~.\nW:D:.T..extra\nW:D:...T\n"), 0);
    EXPECT_EQ(b.row(0), "1131");
    EXPECT_EQ(b.row(1), "1211");
    EXPECT_EQ(b.row(2), "1112");
    EXPECT_EQ(b.y, 3);
    // The first cell showing an entrance feature is recorded, column then row.
    EXPECT_EQ(wf_info[2].entrance_x, 1);
    EXPECT_EQ(wf_info[2].entrance_y, 1);
}

TEST(MapOverworld, CursorMovesStartAndEntrances) {
    overworld_bench b;
    ASSERT_EQ(b.run("W:M:1:2\nW:D:TTTT\nW:M:0:3\nW:D:~~~~\n"), 0);
    EXPECT_EQ(b.row(2), "2222");
    EXPECT_EQ(b.row(0), "3333");
    ASSERT_EQ(b.run("W:P:3:1\nW:P:0:2\n"), 0);
    EXPECT_EQ(player->wilderness_x, 3);
    EXPECT_EQ(player->wilderness_y, 1);
    ASSERT_EQ(b.run("W:E:4:2:1\n"), 0);
    EXPECT_EQ(wild_map[2][1].entrance, 1004);
}

// Overworld rows and cells beyond the wilderness map were written unchecked.
TEST(MapOverworld, ErrorsAndBounds) {
    const char* bad[] = {
        "W:D:...\n",           // shorter than the map is wide
        "W:M:1:3\nW:D:....\n", // below the last row
        "W:M:0:1\nW:D:....\n", // above the first
        "W:M:1\n",
        "W:P:1\n",
        "W:P:1:99999999999\n", // past 32 bits
        "W:E:1:2\n",
        "W:E:1:3:0\n",
        "W:E:1:0:-1\n",
        "W:E:5:0:0\n", // no such dungeon
        "W:E:4294967297:0:0\n",
        "W:M:1:4294967296\n",
        "W:Q:1:2\n",
        "W:D\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        overworld_bench b;
        EXPECT_EQ(b.run(text), 1);
    }
    overworld_bench b;
    EXPECT_EQ(b.run("W:M:1:2147483647\nW:M:1:2147483647\nW:D:....\n"), 1);
}

// Regression: moving the cursor by the most negative number negated it past the int range.
TEST(MapOverworld, CursorMovesHoldToTheIntRange) {
    struct move_case {
        const char* text;
        int y;
    } cases[] = {
        {"W:M:0:-2147483648\n", INT_MAX},
        {"W:M:1:-2147483648\nW:M:1:-2147483648\n", INT_MIN},
        {"W:M:0:2147483647\nW:M:0:2147483647\n", INT_MIN},
        {"W:M:1:2\nW:M:0:1\n", 1},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.text);
        overworld_bench b;
        EXPECT_EQ(b.run(c.text), 0);
        EXPECT_EQ(b.y, c.y);
    }
}

// A start outside the map is stored as the file gives it; the overworld brings it inside where it
// is used, and says so.
TEST(MapOverworld, AStartOutsideTheMapIsBroughtInsideWhereItIsUsed) {
    struct start_case {
        const char* line;
        int x, y; // after bringing it inside
        bool inside;
    } cases[] = {
        {"W:P:2:1\n", 2, 1, true},
        {"W:P:9:1\n", 3, 1, false},
        {"W:P:-5:7\n", 0, 2, false},
        {"W:P:2147483647:-2147483648\n", 3, 0, false},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.line);
        overworld_bench b;
        player->wilderness_x = player->wilderness_y = 0;
        ASSERT_EQ(b.run(c.line), 0);
        shown_start();
        EXPECT_EQ(wild_position_bring_inside(), c.inside);
        std::vector<std::string> said = shown();
        shown_stop();
        EXPECT_EQ(player->wilderness_x, c.x);
        EXPECT_EQ(player->wilderness_y, c.y);
        EXPECT_EQ(said.size(), c.inside ? 0u : 1u);
        if (!c.inside && !said.empty()) {
            EXPECT_NE(said[0].find("lies outside the 4 x 3 map"), std::string::npos) << said[0];
        }
    }
}
