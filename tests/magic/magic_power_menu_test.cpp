// The skill power menu over a small list, driven by keys: the letters a level offers, the descriptions,
// the list with its failure chances, escape and the repeated command; and the failure chance itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/repeat_buffer.h"
#include "gamedata/options.h"
#include "magic/magic_power.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

const magic_power fixture_powers[] = {
    {.min_lev = 1, .mana_cost = 2, .fail = 30, .name = "Glimmer", .desc = "A faint light."},
    {.min_lev = 3, .mana_cost = 5, .fail = 40, .name = "Spark", .desc = "A small spark."},
    {.min_lev = 8, .mana_cost = 9, .fail = 50, .name = "Flare", .desc = "A flash that blinds."},
};
constexpr int fixture_count = 3;

void fixture_info(char* out, int row) {
    format_into(out, 80, " row %d", row);
}

struct power_menu : testing::Test {
    headless_session session;
    void SetUp() override {
        input_state_reset();
        ring_bell = TRUE;
        player->csp = player->msp = 20;
        player->stun = 0;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 15;
    }
    void TearDown() override {
        ring_bell = FALSE;
        input_state_reset();
    }
    // The row chosen at the level with the keys (-1 for none), and every text the screen was sent.
    int choose(const std::string& keys, int level, std::string* drawn = nullptr) {
        session.take_calls();
        test_keys::type_each(session.backend, keys);
        int row = 99;
        bool chosen = select_magic_power_aux(&row, fixture_powers, fixture_count, fixture_info, level, A_WIS);
        EXPECT_EQ(chosen, row >= 0);
        std::string all;
        for (const std::string& call : session.take_calls())
            all += call + "\n";
        if (drawn) *drawn = all;
        return row;
    }
    static int bells(const std::string& drawn) {
        int n = 0;
        for (size_t at = drawn.find("xtra NOISE"); at != std::string::npos;
             at = drawn.find("xtra NOISE", at + 1))
            n++;
        return n;
    }
};

TEST_F(power_menu, the_letters_reach_the_rows_of_the_level) {
    struct letter_case {
        const char* keys;
        int level, row, bells;
    };
    const letter_case cases[] = {
        {"a", 1, 0, 0},          {"b{Escape}", 1, -1, 1}, // the second row is above level 1
        {"cb", 5, 1, 1},                                  // two rows at level 5: 'c' rings and 'b' chooses
        {"c", 8, 2, 0},          {"d{Escape}", 8, -1, 1}, // past the list
        {"!{Escape}", 8, -1, 1},                          // not a letter
        {"{Escape}", 8, -1, 0},
    };
    for (const letter_case& c : cases) {
        SCOPED_TRACE(c.keys);
        repeat_reset();
        std::string drawn;
        EXPECT_EQ(choose(c.keys, c.level, &drawn), c.row);
        EXPECT_EQ(bells(drawn), c.bells);
    }
}

TEST_F(power_menu, the_prompt_names_the_letters_of_the_level) {
    std::string drawn;
    choose("{Escape}", 5, &drawn);
    EXPECT_NE(drawn.find("(Powers a-b, *=List, ESC=exit, A-B=Info) Use which power? "), std::string::npos);
}

TEST_F(power_menu, an_upper_case_letter_shows_the_description_and_chooses_nothing) {
    std::string drawn;
    EXPECT_EQ(choose("B{Space}a", 5, &drawn), 0);
    EXPECT_NE(drawn.find("A small spark."), std::string::npos);
    EXPECT_EQ(drawn.find("A faint light."), std::string::npos);
}

TEST_F(power_menu, the_list_shows_the_chance_the_use_rolls_against) {
    player->csp = 3; // short of Spark's mana: its chance grows
    player->stun = 10;
    std::string drawn;
    EXPECT_EQ(choose("*b", 5, &drawn), 1);
    for (int r = 0; r < 2; r++) {
        SCOPED_TRACE(r);
        char line[120];
        format_into(line, sizeof line, "  %c) %-30s%2d %4d %3d%% row %d", char('a' + r),
                    fixture_powers[r].name, int(fixture_powers[r].min_lev), int(fixture_powers[r].mana_cost),
                    magic_power_chance(&fixture_powers[r], 5, A_WIS), r);
        EXPECT_NE(drawn.find(line), std::string::npos) << drawn;
    }
    EXPECT_EQ(drawn.find("Flare"), std::string::npos); // above the level: not listed
    EXPECT_NE(drawn.find("Lv Mana Fail Info"), std::string::npos);
}

// Replays the last command as "n" does: its key, then its answers.
void replay() {
    command_key = 'n';
    repeat_check();
}

TEST_F(power_menu, a_repeated_command_takes_its_row_again) {
    command_key = 'm';
    repeat_check();
    EXPECT_EQ(choose("b", 5), 1);
    replay();
    EXPECT_EQ(choose("", 5), 1);
}

TEST_F(power_menu, a_repeated_row_outside_the_list_or_the_level_is_asked_again) {
    // A row from the repeat buffer is read from the list only when the list has it at the level.
    for (int pushed : {7, -3, 2}) {
        SCOPED_TRACE(pushed);
        repeat_reset();
        repeat_push('m');
        repeat_push(pushed);
        replay();
        EXPECT_EQ(choose("a", 5), 0);
    }
}

TEST(power_chance, follows_level_stat_mana_and_stun) {
    const magic_power p = {.min_lev = 5, .mana_cost = 10, .fail = 60, .name = "Test", .desc = ""};
    struct chance_case {
        const char* label;
        int level, stat_ind, csp, stun, want;
    };
    const chance_case cases[] = {
        {"at its level, a plain stat", 5, 15, 10, 0, 60 - 3 * (3 - 1)},
        {"five levels higher", 10, 15, 10, 0, 60 - 15 - 6},
        {"short of mana by 4", 5, 15, 6, 0, 54 + 20},
        {"the stat's floor", 30, 15, 10, 0, 6},
        {"a weak stat's floor", 30, 6, 10, 0, 30},
        {"the floor of the weakest stats is held to 95", 30, 3, 10, 0, 95},
        {"stunned", 5, 15, 10, 5, 54 + 15},
        {"badly stunned, capped", 5, 3, 0, 60, 95},
    };
    for (const chance_case& c : cases) {
        SCOPED_TRACE(c.label);
        player->stat_ind[A_WIS] = s16(c.stat_ind);
        player->csp = s16(c.csp);
        player->stun = s16(c.stun);
        EXPECT_EQ(magic_power_chance(&p, c.level, A_WIS), c.want);
    }
    player->stun = 0;
}

} // namespace
