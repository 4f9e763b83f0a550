// The view sweep on small maps drawn as text: what is in view, seen and lit by the player's light.
#include <gtest/gtest.h>

#include <memory>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "cave/view_table.h"
#include "player/player_type.h"
#include "support/map_picture.h"

namespace {

struct ViewSweep : testing::Test {};

// Nothing outside the level's bounds carries a mark or sits in the view list.
void expect_nothing_past_the_level() {
    for (int y = 0; y < MAX_HGT; y++) {
        for (int x = 0; x < MAX_WID; x++) {
            if (!in_bounds(y, x)) {
                ASSERT_EQ(cave_info_shown(y, x), 0) << y << "," << x;
            }
        }
    }
    for (int i = 0; i < view_n; i++)
        ASSERT_TRUE(in_bounds(view_y[i], view_x[i]));
}

int count_with(u16 bit) {
    int n = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            n += (cave_info_shown(y, x) & bit) != 0;
    return n;
}

} // namespace

TEST_F(ViewSweep, LitRoomFromInsideShowsItsWalls) {
    map_picture map({
        "#########",
        "#%%%%%%%#",
        "#%,,,,,%#",
        "#%,,*,,%#",
        "#%,,,,,%#",
        "#%%%%%%%#",
        "#########",
    });
    update_view();
    EXPECT_EQ(map.show(CAVE_SEEN), "---------\n"
                                   "-%%%%%%%-\n"
                                   "-%,,,,,%-\n"
                                   "-%,,*,,%-\n"
                                   "-%,,,,,%-\n"
                                   "-%%%%%%%-\n"
                                   "---------\n");
    EXPECT_EQ(map.show(CAVE_VIEW), map.show(CAVE_SEEN));
    EXPECT_EQ(count_with(CAVE_PLIT), 0);
}

TEST_F(ViewSweep, GlowingWallUnseenFromTheDarkSide) {
    map_picture map({
        "#######",
        "#%%%%%#",
        "#%,,,%#",
        "#%%%%%#",
        "#.....#",
        "#..@..#",
        "#######",
    });
    update_view();
    // In view but not seen: the room's outer face shows only from its own glowing floor.
    EXPECT_EQ(map.show(CAVE_VIEW), "-------\n"
                                   "-------\n"
                                   "-------\n"
                                   "#%%%%%#\n"
                                   "#.....#\n"
                                   "#..@..#\n"
                                   "#######\n");
    EXPECT_EQ(count_with(CAVE_SEEN), 0);

    reset_player_at(2, 3);
    update_view();
    EXPECT_EQ(map.show(CAVE_SEEN), "-------\n"
                                   "-%%%%%-\n"
                                   "-%,,,%-\n"
                                   "-%%%%%-\n"
                                   "-------\n"
                                   "-------\n"
                                   "-------\n");
}

TEST_F(ViewSweep, LightRadiusLightsTheTableDistance) {
    struct {
        int cur_lite;
        const char* lit;
    } cases[] = {
        {1, "-------\n"
            "-------\n"
            "--...--\n"
            "--.@.--\n"
            "--...--\n"
            "-------\n"
            "-------\n"},
        {2, "-------\n"
            "--...--\n"
            "-.....-\n"
            "-..@..-\n"
            "-.....-\n"
            "--...--\n"
            "-------\n"},
    };
    for (const auto& c : cases) {
        map_picture map({
            ".......",
            ".......",
            ".......",
            "...@...",
            ".......",
            ".......",
            ".......",
        });
        player->cur_lite = static_cast<s16>(c.cur_lite);
        update_view();
        EXPECT_EQ(map.show(CAVE_PLIT), c.lit) << c.cur_lite;
        EXPECT_EQ(map.show(CAVE_SEEN), c.lit) << c.cur_lite;
        EXPECT_EQ(count_with(CAVE_VIEW), 49);
    }
}

TEST_F(ViewSweep, BlindPlayerKeepsTheViewButSeesNothing) {
    map_picture map({
        "#######",
        "#,,,,,#",
        "#,,*,,#",
        "#######",
    });
    player->cur_lite = 2;
    player->blind = 10;
    update_view();
    EXPECT_EQ(count_with(CAVE_VIEW), 28);
    EXPECT_EQ(count_with(CAVE_SEEN), 0);
}

TEST_F(ViewSweep, PillarCastsAShadow) {
    map_picture map({
        ".........",
        ".........",
        ".@.#.....",
        ".........",
        ".........",
    });
    player->cur_lite = 3;
    update_view();
    // Straight behind the pillar nothing is in view, and the shadow widens with distance.
    EXPECT_EQ(map.show(CAVE_VIEW), ".........\n"
                                   "......---\n"
                                   ".@.#-----\n"
                                   "......---\n"
                                   ".........\n");
}

TEST_F(ViewSweep, OpenFieldViewIsTheRadius) {
    std::vector<std::string> rows(MAX_HGT, std::string(MAX_WID, ','));
    rows[33][99] = '*';
    map_picture map(rows);
    update_view();
    int within = 0;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            bool near = distance(33, 99, y, x) <= MAX_SIGHT;
            within += near;
            ASSERT_EQ((cave_info_shown(y, x) & CAVE_VIEW) != 0, near) << y << "," << x;
            ASSERT_EQ((cave_info_shown(y, x) & CAVE_SEEN) != 0, near) << y << "," << x;
        }
    }
    EXPECT_EQ(view_n, within); // each grid listed once
}

TEST_F(ViewSweep, NewViewReplacesTheOld) {
    map_picture map({
        "#########",
        "#,,,#,,,#",
        "#,*,#,,,#",
        "#,,,,,,,#",
        "#########",
    });
    update_view();
    int first = view_n;
    reset_player_at(2, 6);
    update_view();
    EXPECT_EQ(count_with(CAVE_VIEW), view_n);
    EXPECT_EQ(count_with(CAVE_TEMP), 0);
    EXPECT_EQ(temp_n, 0);
    EXPECT_GT(first, 0);
    // Going back gives the first view again, grid for grid.
    reset_player_at(2, 2);
    update_view();
    EXPECT_EQ(view_n, first);
}

TEST_F(ViewSweep, ForgetViewClearsEveryMark) {
    map_picture map({
        ",,,,,",
        ",,*,,",
        ",,,,,",
    });
    player->cur_lite = 1;
    update_view();
    forget_view();
    EXPECT_EQ(view_n, 0);
    EXPECT_EQ(count_with(CAVE_VIEW | CAVE_SEEN | CAVE_PLIT), 0);
    EXPECT_EQ(count_with(CAVE_GLOW), 15);
}

TEST_F(ViewSweep, TemporaryListOfAnotherUserIsLeftAlone) {
    map_picture map({
        ",,,,,",
        ",,*,,",
        ",,,,,",
    });
    update_view();
    temp_n = 1;
    temp_y[0] = 0;
    temp_x[0] = 0;
    update_view();
    EXPECT_EQ(temp_n, 1);
    EXPECT_EQ(temp_y[0], 0);
    EXPECT_EQ(temp_x[0], 0);
    temp_n = 0;
}

// A level without a permanent frame: from every grid, even on the edge, the view stays inside.
TEST_F(ViewSweep, UnframedLevelFromEveryGrid) {
    map_picture map({
        ".......",
        "..#....",
        ".......",
        "....#..",
        ".......",
    });
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            if (cave_grid[y][x].info & CAVE_WALL) continue;
            reset_player_at(y, x);
            player->cur_lite = 2;
            update_view();
            ASSERT_TRUE(cave_info_shown(y, x) & CAVE_SEEN);
            expect_nothing_past_the_level();
        }
    }
}

namespace {

// Grid k of the 5 x 5 level, row-major with the centre skipped.
void pattern_grid(int k, int* y, int* x) {
    int cell = k < 12 ? k : k + 1;
    *y = cell / 5;
    *x = cell % 5;
}

int pattern_index(int y, int x) {
    int cell = y * 5 + x;
    return cell < 12 ? cell : cell - 1;
}

// The eight mirrors and turns of the square, as tables from a pattern's bytes to the moved pattern.
struct square_symmetries {
    u32 moved[8][3][256];
    square_symmetries() {
        for (int t = 0; t < 8; t++) {
            int to[24];
            for (int k = 0; k < 24; k++) {
                int y, x;
                pattern_grid(k, &y, &x);
                if (t & 1) std::swap(y, x);
                if (t & 2) y = 4 - y;
                if (t & 4) x = 4 - x;
                to[k] = pattern_index(y, x);
            }
            for (int b = 0; b < 3; b++) {
                for (int v = 0; v < 256; v++) {
                    u32 out = 0;
                    for (int i = 0; i < 8; i++)
                        if (v & (1 << i)) out |= 1u << to[b * 8 + i];
                    moved[t][b][v] = out;
                }
            }
        }
    }
    u32 apply(int t, u32 p) const {
        return moved[t][0][p & 255] | moved[t][1][(p >> 8) & 255] | moved[t][2][p >> 16];
    }
    bool is_smallest(u32 p) const {
        for (int t = 1; t < 8; t++)
            if (apply(t, p) < p) return false;
        return true;
    }
};

// Changes only the grids whose wall state differs from what is drawn.
void draw_pattern(u32 pattern, u32* drawn) {
    for (u32 diff = pattern ^ *drawn; diff; diff &= diff - 1) {
        int k = __builtin_ctz(diff), y, x;
        pattern_grid(k, &y, &x);
        cave_set_feat(y, x, (pattern >> k) & 1 ? FEAT_WALL_EXTRA : FEAT_FLOOR);
    }
    *drawn = pattern;
}

u32 view_bits() {
    u32 bits = 0;
    for (int k = 0; k < 24; k++) {
        int y, x;
        pattern_grid(k, &y, &x);
        if (cave_info_shown(y, x) & CAVE_VIEW) bits |= 1u << k;
    }
    return bits;
}

} // namespace

// Every wall pattern of a 5 x 5 level around the player, the level's edge being its only frame. The
// sweep treats the eight mirrors of the square alike (checked on a share of them), so each pattern
// is swept in its smallest mirror image.
TEST_F(ViewSweep, EveryWallPatternAroundThePlayer) {
    map_picture map({
        ".....",
        ".....",
        "..@..",
        ".....",
        ".....",
    });
    player->cur_lite = 1;
    auto sym = std::make_unique<square_symmetries>();
    const u32 neighbours = (7u << 6) | (1u << 11) | (1u << 12) | (7u << 15);
    u32 drawn = 0;
    int swept = 0;
    for (u32 p = 0; p < (1u << 24); p++) {
        if (!sym->is_smallest(p)) continue;
        draw_pattern(p, &drawn);
        update_view();
        swept++;
        if ((cave_info_shown(2, 2) & (CAVE_VIEW | CAVE_SEEN)) != (CAVE_VIEW | CAVE_SEEN)) FAIL() << p;
        u32 seen = view_bits();
        // The eight neighbours are always in view, whatever they are.
        if ((seen & neighbours) != neighbours) FAIL() << p;
        if (swept % 97 == 0) {
            int t = 1 + swept % 7;
            draw_pattern(sym->apply(t, p), &drawn);
            update_view();
            ASSERT_EQ(view_bits(), sym->apply(t, seen)) << p << " mirror " << t;
        }
    }
    EXPECT_GT(swept, (1 << 24) / 8);
    expect_nothing_past_the_level();
}
