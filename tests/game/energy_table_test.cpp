// The energy gained per game turn at each speed.
#include <gtest/gtest.h>

#include "game/energy_table.h"

namespace {

TEST(energy_table, band_edges) {
    struct band_case {
        int speed;
        int energy;
    } cases[] = {
        {0, 1},    {69, 1},   {70, 2},   {86, 2},   {87, 3},   {94, 3},   {95, 4},   {99, 4},   {100, 5},
        {103, 5},  {104, 6},  {105, 6},  {106, 7},  {107, 7},  {108, 8},  {109, 9},  {110, 10}, {120, 20},
        {135, 35}, {136, 36}, {137, 36}, {138, 37}, {140, 38}, {142, 39}, {144, 40}, {146, 40}, {147, 41},
        {150, 42}, {153, 43}, {156, 44}, {159, 44}, {160, 45}, {164, 45}, {165, 46}, {170, 47}, {175, 48},
        {179, 48}, {180, 49}, {199, 49}, {200, 49}, {299, 49},
    };
    for (const band_case& c : cases)
        EXPECT_EQ(energy_table[c.speed], c.energy) << "speed " << c.speed;
}

TEST(energy_table, never_falls_as_speed_rises) {
    for (int s = 1; s < ENERGY_SPEEDS; s++)
        EXPECT_GE(energy_table[s], energy_table[s - 1]) << s;
}

// The player's look-up is held to the first 200 speeds; a negative speed counts as 0.
TEST(energy_table, player_gain_is_held_to_its_range) {
    EXPECT_EQ(player_energy_gain(-20), 1);
    EXPECT_EQ(player_energy_gain(110), 10);
    EXPECT_EQ(player_energy_gain(250), 49);
}

} // namespace
