// Sensing the grid's mana: the precision the device skill gives, the chance, and the messages of a
// sensing in play and in wizard mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "objects/commands.h"
#include "objects/grid_mana.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

// Checks two calculations against tables, then runs the sensing command itself in a small cave.
// The fixture puts the player on the grid whose mana each case sets and tries one seed after
// another until a sensing succeeds, so that its messages can be compared word for word. The
// precision table fits (101 - skill) / 2, held between 1 and 50, and the readings at the end rest
// on the same steps.
TEST(GridMana, PrecisionFollowsTheDeviceSkill) {
    struct {
        int skill, precision;
    } cases[] = {{200, 1}, {101, 1}, {99, 1}, {51, 25}, {1, 50}, {0, 50}, {-40, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        EXPECT_EQ(grid_mana_precision(c.skill), c.precision);
    }
}

// Mana 250 takes off 25: 60 - 25 = 35, and confused 60 / 2 - 25 = 5, where halving last would give
// 17. Remainders are dropped, so 61 halves to 30 and 9 mana takes off nothing.
TEST(GridMana, ConfusionHalvesTheChanceBeforeTheManaIsTakenOff) {
    EXPECT_EQ(grid_mana_chance(60, false, 250), 35);
    EXPECT_EQ(grid_mana_chance(60, true, 250), 5);
    EXPECT_EQ(grid_mana_chance(61, true, 9), 30);
}

namespace {

struct GridManaSense : testing::Test {
    cave_fixture cave;
    byte saved_quick = Rand_quick;
    void SetUp() override {
        Rand_quick = FALSE;
        player_world_start();
        shown_start();
        player->py = 3, player->px = 4;
    }
    void TearDown() override {
        // The last case leaves wizard mode on.
        wizard = FALSE;
        Rand_quick = saved_quick;
        shown_stop();
        player_world_stop();
    }
    // The messages of the first sensing that succeeds over a few seeds.
    std::vector<std::string> first_success() {
        for (u32 seed = 1; seed < 20; seed++) {
            shown_clear();
            // Rewinding the index along with the reseeding makes each try depend on its seed
            // alone.
            rand_state_table.index = 0;
            rand_seed_state(seed);
            energy_use = 0;
            const bool sensed = do_cmd_sense_grid_mana();
            // A failed try costs as much energy as a successful one.
            EXPECT_EQ(energy_use, 200);
            if (sensed) return shown();
            EXPECT_EQ(shown(), std::vector<std::string>{"You failed to sense the grid's mana."});
        }
        ADD_FAILURE() << "no seed sensed the mana";
        return {};
    }
};

} // namespace

// Skill 61 gives steps of 20, so 37 reads as 20; skill 30 gives steps of 35, so 149 reads as 4 *
// 35 = 140. Wizard mode shows the exact mana first.
TEST_F(GridManaSense, TheManaRoundedDownToThePrecision) {
    struct {
        int skill, mana;
        bool wizard;
        std::vector<std::string> said;
    } cases[] = {
        {200, 37, false, {"Average Area's mana: 37"}},
        {61, 37, false, {"Average Area's mana: 20"}},
        {30, 149, false, {"Average Area's mana: 140"}},
        {61, 37, true, {"Grid's mana: 37.", "Average grid's mana: 20."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill);
        player->skill_dev = s16(c.skill);
        cave_grid[3][4].mana = byte(c.mana);
        wizard = c.wizard;
        EXPECT_EQ(first_success(), c.said);
    }
}
