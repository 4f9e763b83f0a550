// Projection colours and pictures: the tables, the picture set, colour off, scripts, and the shape of a
// bolt by its direction.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "cave/display_random.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "gamedata/pref_tables.h"
#include "magic/effect_types.h"
#include "magic/projection_display.h"
#include "platform/system_names.h"

namespace {

s32 scripted_colour;
bool colour_hook(const char*) {
    hook_results[0].set_int(scripted_colour);
    return true;
}

std::set<int> colours_of(int typ, int draws = 400) {
    std::set<int> seen;
    for (int i = 0; i < draws; i++)
        seen.insert(gf_color(typ));
    return seen;
}

} // namespace

TEST(ProjectionColours, TextColoursByType) {
    display_rand_seed(5);
    struct {
        int typ;
        std::set<int> colours;
    } cases[] = {
        {GF_ELEC, {1, 6, 14}},
        {GF_FIRE, {11, 4, 12}},
        {GF_MISSILE, {2}},
        {GF_ARROW, {15}},
        {GF_DEATH_RAY, {8}},
        {GF_NUKE, {4, 5}},
        {GF_CONFUSION, {4, 5, 6, 11}},
        {GF_DISINTEGRATE, {8, 3, 15}},
        {GF_KILL_WALL, {1}}, // unlisted: white
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(colours_of(c.typ), c.colours);
    }
    // Chaos changes from frame to frame, over all fifteen hues.
    EXPECT_EQ(colours_of(GF_CHAOS, 2000).size(), 15u);
}

TEST(ProjectionColours, TheGameSequenceIsUntouched) {
    rand_seed_state(42);
    rand_state_type before = rand_state_table;
    for (int i = 0; i < 100; i++)
        gf_color(GF_FIRE);
    EXPECT_EQ(std::memcmp(&before, &rand_state_table, sizeof before), 0);
}

TEST(ProjectionColours, PictureSetAndColourOff) {
    const char* saved_graf = OSTVALE_GRAF;
    byte saved_color = use_color;
    OSTVALE_GRAF = "new";
    EXPECT_EQ(gf_color(GF_FIRE), 0);
    EXPECT_EQ(gf_color(GF_MANA), 14);
    EXPECT_EQ(gf_color(GF_KILL_WALL), 1);
    OSTVALE_GRAF = "old";
    use_color = FALSE;
    EXPECT_EQ(colours_of(GF_FIRE), std::set<int>{1});
    OSTVALE_GRAF = saved_graf;
    use_color = saved_color;
}

TEST(ProjectionColours, AScriptDecidesWithinTheSixteen) {
    byte saved_color = use_color;
    use_color = FALSE;
    clear_hook_lists();
    add_hook(HOOK_GF_COLOR, colour_hook, "colour");
    scripted_colour = 7;
    EXPECT_EQ(gf_color(GF_FIRE), 7);
    // A colour the tables cannot hold is not used.
    scripted_colour = 300;
    EXPECT_EQ(gf_color(GF_MISSILE), 1);
    use_color = TRUE;
    EXPECT_EQ(gf_color(GF_MISSILE), 2);
    clear_hook_lists();
    use_color = saved_color;
}

TEST(BoltGlyph, ShapeByDirection) {
    for (int i = 0; i < MISC_SYMBOLS; i++) {
        misc_char_table[i] = static_cast<char>(i);
        misc_attr_table[i] = static_cast<byte>(i / 16);
    }
    struct {
        int ny, nx;
        int base;
    } cases[] = {
        {5, 5, 48},               // an explosion
        {4, 5, 64},               // up
        {6, 5, 64},               // down
        {5, 6, 80},               // right
        {4, 6, 96},               // up-right and down-left share a diagonal
        {6, 4, 96},  {4, 4, 112}, // up-left and down-right share the other
        {6, 6, 112}, {7, 6, 48},  // not a straight step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ny << "," << c.nx);
        u16 g = bolt_glyph(5, 5, c.ny, c.nx, GF_MISSILE); // colour 2
        EXPECT_EQ(g & 0xFF, c.base + 2);
        EXPECT_EQ(g >> 8, (c.base + 2) / 16);
    }
    for (int i = 0; i < MISC_SYMBOLS; i++)
        misc_char_table[i] = 0, misc_attr_table[i] = 0;
}
