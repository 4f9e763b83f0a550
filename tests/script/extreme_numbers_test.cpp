// Script numbers reach the engine as any 32-bit value: the sums and products it makes of them are
// computed wide and held to the range of what they fill, so none overflows.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "game/savefile.h"
#include "player/bonus_calc.h"
#include "player/experience.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/lua_snippets.h"
#include "support/player_world.h"

namespace {

struct extreme_numbers : testing::Test {
    lua_State* L = script_host_state();
    headless_session session;
    s32 saved_key_count = script_key_count;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        player_world_start();
    }
    void TearDown() override {
        bonus_blows = 0;
        script_key_count = saved_key_count;
        clear_hook_lists();
        player_world_stop();
        input_state_reset();
    }
};

} // namespace

// Each of these stopped the sanitizer build on a signed overflow (a normal build wrapped to nonsense).
TEST_F(extreme_numbers, results_stay_in_their_range) {
    run_table(L, {
                     // luck: the span of two 32-bit numbers, with the player's luck of 0 in the middle.
                     {"return luck(-2147483648, 2147483647)", "-1"},
                     {"return luck(2147483647, 2147483647)", "2147483647"},
                     {"return luck(0, 60)", "30"},
                     // m_bonus: never past the largest bonus, and 0 at the least.
                     {"local v = m_bonus(2147483647, 2147483647) return v >= 0 and v <= 32767", "true"},
                     {"local v = m_bonus(10, -2147483648) return v >= 0 and v <= 10", "true"},
                     // A message from past the widest terminal draws nothing and returns.
                     {"display_message(2147483647, 1, 3, 1, 'x#yz') return 1", "1"},
                 });
}

TEST_F(extreme_numbers, experience_lost_by_a_negative_amount_is_held_to_the_most_there_is) {
    player->exp = player->max_exp = 100;
    EXPECT_EQ(run_lua(L, "lose_exp(-2147483648) return player.exp"), std::to_string(PY_MAX_EXP));
    EXPECT_EQ(run_lua(L, "lose_exp(2147483647) return player.exp"), "0");
}

TEST_F(extreme_numbers, registered_savefile_keys_are_held_to_the_count_a_file_can_say) {
    script_key_count = 3;
    EXPECT_EQ(run_lua(L, "register_savefile(2147483647) register_savefile(2147483647) return 1"), "1");
    EXPECT_EQ(script_key_count, INT32_MAX);
}

// apply_flags summed a script's pval into the blow bonus and its bonuses into the anti-magic weakening.
TEST_F(extreme_numbers, item_flags_with_extreme_bonuses_are_held) {
    EXPECT_EQ(run_lua(L, "apply_flags(TR1_BLOWS, 0, 0, 0, 0, 0, 2147483647, 0, 0, 0, 0) "
                         "apply_flags(TR1_BLOWS, 0, 0, 0, 0, 0, 2147483647, 0, 0, 0, 0) return 1"),
              "1");
    EXPECT_EQ(bonus_blows, 32767);
    EXPECT_EQ(
        run_lua(L, "apply_flags(0, 0, 0, TR4_ANTIMAGIC_50, 0, 0, 0, 0, 2147483647, 2147483647, 2147483647) "
                   "return player.antimagic"),
        "0");
}
