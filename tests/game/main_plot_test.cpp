// The main plot as a chain of hook steps: each death, visit and drop moves plot line 0 on, and the
// game is won at Morgoth's death and won beyond doubt at Melkor's.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/main_plot.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Races up to Melkor's, every one unique and alive; the built-in quests as character creation leaves
// them (Dol Guldur taken, plot line 0 on it) with their hooks registered.
struct main_plot : testing::Test {
    monster_fixture world{40};
    std::vector<monster_race> races = std::vector<monster_race>(RACES);
    std::vector<byte> allowed = std::vector<byte>(RACES);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        byte* allowed;
    } kept{quest_aux, max_q_idx, r_info, max_r_idx, m_allow_special};
    static constexpr int RACES = RACE_MELKOR + 1;

    void SetUp() override {
        quest_aux = quests.data();
        max_q_idx = QUEST_BUILTIN_COUNT;
        r_info = races.data();
        max_r_idx = RACES;
        m_allow_special = allowed.data();
        for (monster_race& r : races)
            r.max_num = 1;
        for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
            quests[size_t(q)].init = builtin_quest_init(q);
        quest_plots[0] = QUEST_NECRO;
        total_winner = 0;
        has_won = 0;
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        run_quest_inits();
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, m_allow_special = kept.allowed;
        quest_plots[0] = 0;
        total_winner = 0;
        has_won = 0;
    }
    // The unique of the race dies as a kill leaves it: its race spent before the death hook runs.
    void kill(int r_idx) {
        const s16 m = world.add(r_idx, 3, 3);
        r_info[r_idx].max_num = 0;
        process_hooks(HOOK_MONSTER_DEATH, "(d)", m);
        delete_monster_idx(m);
    }
    s16 status(int q) const { return quest_aux[q].status; }
};

TEST_F(main_plot, each_step_moves_the_plot_on_to_the_winning_of_the_game) {
    // Sauron cannot come while the Necromancer lives.
    EXPECT_TRUE(process_hooks(HOOK_NEW_MONSTER, "(d)", RACE_SAURON));
    kill(RACE_NECROMANCER);
    EXPECT_EQ(status(QUEST_NECRO), QUEST_STATUS_FINISHED);
    EXPECT_EQ(quest_plots[0], QUEST_ONE_RING);
    EXPECT_FALSE(process_hooks(HOOK_NEW_MONSTER, "(d)", RACE_SAURON));

    cave_set_feat(5, 5, FEAT_SHOP);
    cave_grid[5][5].special = STORE_GALADRIEL;
    EXPECT_TRUE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5)) << "the player does not enter the house";
    EXPECT_EQ(status(QUEST_ONE_RING), QUEST_STATUS_TAKEN);

    // Killed before the Ring is gone, Sauron comes back and the plot stays.
    kill(RACE_SAURON);
    EXPECT_EQ(r_info[RACE_SAURON].max_num, 1);
    EXPECT_EQ(quest_plots[0], QUEST_ONE_RING);

    object_type& ring = player->inventory_real[0];
    ring = object_type{};
    ring.k_idx = 1, ring.number = 1, ring.name1 = ART_ONE_RING;
    cave_set_feat(player->py, player->px, FEAT_GREAT_FIRE);
    EXPECT_TRUE(process_hooks(HOOK_DROP, "(d)", 0));
    EXPECT_EQ(ring.k_idx, 0) << "the Ring is consumed";
    EXPECT_EQ(status(QUEST_ONE_RING), QUEST_STATUS_FINISHED);
    EXPECT_EQ(status(QUEST_SAURON), QUEST_STATUS_TAKEN);
    EXPECT_EQ(quest_plots[0], QUEST_SAURON);

    kill(RACE_SAURON);
    EXPECT_EQ(status(QUEST_SAURON), QUEST_STATUS_FINISHED);
    EXPECT_EQ(status(QUEST_MORGOTH), QUEST_STATUS_TAKEN);
    EXPECT_EQ(quest_plots[0], QUEST_MORGOTH);

    kill(RACE_MORGOTH);
    EXPECT_EQ(total_winner, 1);
    EXPECT_EQ(status(QUEST_MORGOTH), QUEST_STATUS_FINISHED);
    EXPECT_EQ(quest_plots[0], QUEST_ULTRA_GOOD);

    quest_aux[QUEST_ULTRA_GOOD].status = QUEST_STATUS_TAKEN;
    quest_aux[QUEST_ULTRA_GOOD].init(QUEST_ULTRA_GOOD);
    kill(RACE_MELKOR);
    EXPECT_EQ(total_winner, 2);
    EXPECT_EQ(status(QUEST_ULTRA_GOOD), QUEST_STATUS_FINISHED);
    EXPECT_EQ(quest_plots[0], 0);
}

TEST_F(main_plot, only_the_ring_itself_is_consumed_and_only_on_the_great_fire) {
    quest_aux[QUEST_ONE_RING].status = QUEST_STATUS_TAKEN;
    quest_aux[QUEST_ONE_RING].init(QUEST_ONE_RING);
    object_type& ring = player->inventory_real[0];
    struct drop {
        int artifact, feat;
        bool consumed;
    };
    for (const drop& d : {drop{ART_ONE_RING + 1, FEAT_GREAT_FIRE, false},
                          drop{ART_ONE_RING, FEAT_FLOOR, false}, drop{ART_ONE_RING, FEAT_GREAT_FIRE, true}}) {
        SCOPED_TRACE(d.artifact);
        ring = object_type{};
        ring.k_idx = 1, ring.number = 1, ring.name1 = byte(d.artifact);
        cave_set_feat(player->py, player->px, d.feat);
        EXPECT_EQ(process_hooks(HOOK_DROP, "(d)", 0), d.consumed);
        EXPECT_EQ(status(QUEST_ONE_RING) == QUEST_STATUS_FINISHED, d.consumed);
    }
}

// Three questions stand between the player and the Ring: a no to any leaves it unworn and the quest
// as it was; three yeses corrupt the character and move the plot on to Sauron.
TEST_F(main_plot, the_ring_is_worn_only_after_three_yeses) {
    quest_aux[QUEST_ONE_RING].status = QUEST_STATUS_TAKEN;
    quest_aux[QUEST_ONE_RING].init(QUEST_ONE_RING);
    object_type& ring = player->inventory_real[0];
    ring = object_type{};
    ring.k_idx = 1, ring.number = 1, ring.name1 = ART_ONE_RING;
    player->lives = 3;
    headless_session session;
    session.backend.set_script_end(headless_script_end::fail);
    struct answer {
        const char* keys;
        bool refused;
    };
    for (const answer& a :
         {answer{"n", true}, answer{"yn", true}, answer{"yyn", true}, answer{"yyy", false}}) {
        SCOPED_TRACE(a.keys);
        input_state_reset();
        test_keys::type_each(session.backend, a.keys);
        EXPECT_EQ(process_hooks(HOOK_WIELD, "(d)", 0), a.refused);
        EXPECT_EQ(status(QUEST_ONE_RING), a.refused ? QUEST_STATUS_TAKEN : QUEST_STATUS_FAILED_DONE);
    }
    EXPECT_EQ(player->lives, 0);
    EXPECT_EQ(status(QUEST_SAURON), QUEST_STATUS_TAKEN);
    EXPECT_EQ(quest_plots[0], QUEST_SAURON);
    input_state_reset();
}

TEST_F(main_plot, the_worn_ring_takes_a_third_of_the_hit_points_per_life) {
    quest_aux[QUEST_ONE_RING].status = QUEST_STATUS_FAILED_DONE;
    struct life {
        int lives, hp, left;
    };
    for (const life& l : {life{0, 90, 60}, life{1, 90, 40}, life{2, 90, 26}}) {
        SCOPED_TRACE(l.lives);
        player->lives = l.lives;
        ASSERT_TRUE(process_hooks_results(HOOK_CALC_HP, "d", "(d)", l.hp));
        EXPECT_EQ(hook_results[0].num, l.left);
    }
    player->mhp = 5;
    EXPECT_TRUE(process_hooks(HOOK_DIE, "()")) << "the Ring cancels the death while hit points remain";
    player->mhp = 1;
    EXPECT_FALSE(process_hooks(HOOK_DIE, "()"));
}

// A module without the plot's races leaves them alive for ever: nothing reads past its table.
TEST_F(main_plot, a_module_without_the_plot_races_never_advances) {
    max_r_idx = 100;
    const s16 m = world.add(50, 3, 3);
    r_info[50].max_num = 0;
    process_hooks(HOOK_MONSTER_DEATH, "(d)", m);
    EXPECT_EQ(status(QUEST_NECRO), QUEST_STATUS_TAKEN);
    EXPECT_FALSE(process_hooks(HOOK_NEW_MONSTER, "(d)", RACE_SAURON));
}

} // namespace
