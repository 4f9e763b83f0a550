// What a grid looks like: the priority of what is shown, lighting by the display options, traps,
// the player, hallucination and the text glyphs of the screen-movie recorder.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "cave/display_random.h"
#include "cave/features.h"
#include "cave/grid_glyph.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "player/player_type.h"
#include "support/glyph_world.h"

namespace {

// Sets display options for one test and puts them back.
struct option_guard {
    byte saved[6];
    byte* options[6] = {&view_special_lite, &view_granite_lite, &view_bright_lite,
                        &view_yellow_lite,  &avoid_other,       &player_char_health};
    option_guard() {
        for (int i = 0; i < 6; i++)
            saved[i] = *options[i];
    }
    ~option_guard() {
        for (int i = 0; i < 6; i++)
            *options[i] = saved[i];
    }
};

struct glyph_of {
    byte a;
    char c;
};

glyph_of glyph_at(int y, int x) {
    glyph_of g;
    byte ta, ea;
    char tc, ec;
    grid_glyph(y, x, &g.a, &g.c, &ta, &tc, &ea, &ec);
    return g;
}

} // namespace

TEST(GridGlyph, WhatIsShownOverWhat) {
    option_guard options;
    glyph_world world({
        "%%%%%%%",
        "%,,>,,%",
        "%,+,,,%",
        "%,,*,,%",
        "%%%%%%%",
        "#,,,,,#",
    });
    cave_info_add(1, 3, CAVE_GLOW);
    cave_info_add(2, 2, CAVE_GLOW);
    world.drop(2, 1, 1);
    world.drop(1, 1, 1); // the top of the pile shows
    world.add_monster(1, 1, 5);
    int mimic = world.add_monster(2, 3, 5);
    world.monsters[mimic].hold_o_idx = static_cast<s16>(world.drop(1, 0, 0));
    cave_grid[0][0].o_idx = 0; // the mimic's object is held, not on the floor
    cave_grid[2][2].info |= CAVE_TRDT;
    cave_grid[2][2].t_idx = 1;
    cave_grid[2][4].info |= CAVE_TRDT;
    cave_grid[2][4].t_idx = 1;
    update_view();
    // Row 5 lies behind the wall, and the closed door hides the corner: never seen, they show nothing.
    EXPECT_EQ(world.chars(), "  #####\n"
                             " !.>.o#\n"
                             "#.+.^.#\n"
                             "#..@.!#\n"
                             "#######\n"
                             "       \n");
    // A trap found on a door keeps the door's character and takes the trap's colour.
    EXPECT_EQ(world.colours(), "0099999\n"
                               "0511179\n"
                               "9141419\n"
                               "9111159\n"
                               "9999999\n"
                               "0000000\n");
}

TEST(GridGlyph, RememberedFloorsAndWallsByTheLightingOptions) {
    option_guard options;
    glyph_world world({
        ".#",
    });
    world.features[FEAT_WALL_EXTRA].x_attr = 12;
    struct {
        u16 info;
        byte special, granite, bright, yellow;
        s16 blind;
        byte floor, wall;
    } cases[] = {
        {CAVE_MARK, 0, 0, 0, 0, 0, 1, 12},                         // no lighting options
        {CAVE_MARK, 1, 0, 0, 0, 0, 8, 12},                         // a remembered dark floor is dark grey
        {CAVE_MARK | CAVE_GLOW, 1, 0, 0, 0, 0, 1, 12},             // a glowing one keeps its colour...
        {CAVE_MARK | CAVE_GLOW, 1, 0, 1, 0, 0, 9, 12},             // ...dimmed only with bright lighting
        {CAVE_MARK | CAVE_SEEN, 1, 0, 0, 1, 0, 11, 12},            // torch-lit floor in view is yellow
        {CAVE_MARK | CAVE_SEEN | CAVE_GLOW, 1, 0, 0, 1, 0, 1, 12}, // a lit room floor is not
        {CAVE_MARK, 1, 0, 0, 0, 5, 9, 12},                         // blind: the darkened colour
        {CAVE_MARK, 0, 1, 1, 0, 0, 1, 4},                          // walls out of view dimmed
        {CAVE_MARK, 0, 1, 0, 0, 3, 1, 2},                          // walls while blind darkened
        {CAVE_MARK, 0, 1, 0, 0, 0, 1, 12},                         // neither: unchanged
        {CAVE_MARK | CAVE_SEEN, 0, 1, 1, 0, 0, 1, 12},             // walls in view untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.info << " special " << int(c.special) << " granite " << int(c.granite)
                     << " bright " << int(c.bright) << " yellow " << int(c.yellow) << " blind " << c.blind);
        view_special_lite = c.special;
        view_granite_lite = c.granite;
        view_bright_lite = c.bright;
        view_yellow_lite = c.yellow;
        player->blind = c.blind;
        player->py = player->px = 50; // not on the map
        cave_set_info_shown(0, 0, c.info);
        cave_set_info_shown(0, 1, static_cast<u16>(c.info | CAVE_WALL));
        EXPECT_EQ(glyph_at(0, 0).a, c.floor);
        EXPECT_EQ(glyph_at(0, 1).a, c.wall);
    }
    player->blind = 0;
}

TEST(GridGlyph, ThePlayer) {
    option_guard options;
    glyph_world world({
        "*",
    });
    cave_info_add(0, 0, CAVE_SEEN);
    world.drop(1, 0, 0);
    struct {
        s32 chp;
        s16 invis;
        s8 see_inv;
        byte health;
        glyph_of shown;
    } cases[] = {
        {10, 0, 0, 1, {1, '@'}}, {7, 0, 0, 1, {1, '@'}},   {6, 0, 0, 1, {1, '6'}},
        {2, 0, 0, 1, {12, '2'}}, {-3, 0, 0, 1, {12, '0'}}, // a dying player shows 0, never a character before
                                                           // the digits
        {2, 0, 0, 0, {1, '@'}},                            // without the health option
        {10, 5, 0, 1, {5, '!'}},                           // invisible: whatever lies on the grid
        {10, 5, 1, 1, {1, '@'}},                           // unless the player sees the invisible
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chp << " invis " << c.invis);
        player->chp = c.chp;
        player->invis = c.invis;
        player->see_inv = c.see_inv;
        player_char_health = c.health;
        glyph_of g = glyph_at(0, 0);
        EXPECT_EQ(g.a, c.shown.a);
        EXPECT_EQ(g.c, c.shown.c);
    }
    player->invis = 0;
    player->see_inv = 0;
}

TEST(GridGlyph, MonstersClearAndOutOfSight) {
    option_guard options;
    glyph_world world({
        ",,,,",
    });
    for (int x = 0; x < 4; x++)
        cave_info_add(0, x, CAVE_SEEN);
    player->py = player->px = 50;
    int m = world.add_monster(1, 0, 1);
    world.races[1].flags1 = RF1_CHAR_CLEAR;
    EXPECT_EQ(glyph_at(0, 1).c, '.');
    EXPECT_EQ(glyph_at(0, 1).a, 7); // its colour over the floor's character
    world.races[1].flags1 = RF1_ATTR_CLEAR;
    EXPECT_EQ(glyph_at(0, 1).c, 'o');
    EXPECT_EQ(glyph_at(0, 1).a, 1);
    world.races[1].flags1 = RF1_CHAR_CLEAR | RF1_ATTR_CLEAR;
    EXPECT_EQ(glyph_at(0, 1).c, '.');
    world.races[1].flags1 = 0;
    world.monsters[m].ml = FALSE;
    EXPECT_EQ(glyph_at(0, 1).c, '.');
}

TEST(GridGlyph, HallucinationFromAFixedSeedIsRepeatable) {
    option_guard options;
    glyph_world world({
        ",,",
    });
    cave_info_add(0, 0, CAVE_SEEN);
    cave_info_add(0, 1, CAVE_SEEN);
    player->py = player->px = 50;
    world.add_monster(1, 0, 0);
    world.drop(1, 0, 1);
    player->image = 10;
    std::string first, second;
    for (std::string* out : {&first, &second}) {
        display_rand_seed(1234);
        for (int i = 0; i < 50; i++) {
            glyph_of m = glyph_at(0, 0), o = glyph_at(0, 1);
            ASSERT_TRUE(std::strchr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", m.c)) << m.c;
            ASSERT_TRUE(std::strchr("?/|\\\"!$()_-=[]{},~", o.c)) << o.c;
            ASSERT_GE(m.a, 1);
            ASSERT_LE(m.a, 15);
            *out += m.c;
            *out += o.c;
        }
    }
    player->image = 0;
    EXPECT_EQ(first, second);
    EXPECT_GT(std::set<char>(first.begin(), first.end()).size(), 10u);
}

TEST(GridGlyph, BreathColours) {
    monster_race r{};
    r.freq_inate = 5;
    display_rand_seed(9);
    r.flags4 = RF4_BR_FIRE; // one breath: either of its two colours
    for (int i = 0; i < 50; i++) {
        byte a = breath_colour(&r);
        ASSERT_TRUE(a == 4 || a == 12) << int(a);
    }
    r.flags4 = RF4_BR_ACID | RF4_BR_COLD; // two: the first colour of each
    for (int i = 0; i < 50; i++) {
        byte a = breath_colour(&r);
        ASSERT_TRUE(a == 2 || a == 1) << int(a);
    }
    r.flags4 = RF4_SHRIEK; // no breath: a shimmer colour
    for (int i = 0; i < 50; i++) {
        byte a = breath_colour(&r);
        ASSERT_TRUE(std::strchr("\x04\x0c\x01\x0d\x06\x08\x05", a)) << int(a);
    }
}

TEST(GridGlyph, TextGlyphsUseTheDataFilesOwnGlyphs) {
    option_guard options;
    glyph_world world({
        "*.",
    });
    cave_info_add(0, 0, CAVE_SEEN);
    cave_info_add(0, 1, CAVE_SEEN);
    world.features[FEAT_FLOOR].x_char = 'x'; // changed by a preference file
    player->chp = 1;                         // no health digit in the text either
    byte a;
    char c;
    compute_grid_glyph_text(0, 1, &a, &c);
    EXPECT_EQ(c, '.');
    compute_grid_glyph_text(0, 0, &a, &c);
    EXPECT_EQ(c, '@');
    EXPECT_EQ(glyph_at(0, 1).c, 'x');
}
