// The quests of Gondolin and its allies on a test module: Eol's cave and its staircase, Liron's offer
// and Maeglin's run for the stairs, and the Last Alliance's ambush and horn; with the tables the four
// giver quests of this file and Poisoned Water share (registration, dump lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/between_quest.h"
#include "game/building_services.h"
#include "game/eol_quest.h"
#include "game/game_state.h"
#include "game/invasion_quest.h"
#include "game/poison_quest.h"
#include "giver_quest_world.h"
#include "monsters/monster_list.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "objects/object_make.h"
#include "player/player_type.h"
#include "support/shown_messages.h"

using namespace giver_world;

namespace {

// Checks four giver quests through their hooks instead of playing a game. A test calls start to
// set a quest's status and register its callbacks, fires an event with process_hooks, and then
// compares the return value, the quest's status, the messages, the screen or the towns. The test
// framework builds a new fixture object for each test, so the world's tables are installed afresh;
// SetUp adds a character of level 50, above the level 45 the offers ask for, on the surface and
// outside any quest. The derived fixtures go one step further and begin inside Eol's or Maeglin's
// quest.
struct gondolin_quests : testing::Test, giver_quest_world {
    void SetUp() override {
        player->lev = 50;
        player->inside_quest = 0;
        player->leaving = FALSE;
        dun_level = 0;
        level_flags2 = 0;
    }
    // quest_aux points into the world's quests vector, so this reads the same record that start
    // writes.
    static s16 status(int q) { return quest_aux[q].status; }
    // Turns the whole map to floor, edges included, so that monsters can be placed and moves tried
    // at fixed grids.
    static void open_floor() {
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_feat(y, x, FEAT_FLOOR);
    }
    // 0 can stand for "none" because live_monsters begins at slot 1.
    static s16 first_of_race(int r) {
        for (s16 m : live_monsters())
            if (m_list[m].r_idx == r) return m;
        return 0;
    }
};

// Registration is by name: every init run twice leaves each of its callbacks on its hook once.
TEST_F(gondolin_quests, each_init_run_twice_registers_its_callbacks_once) {
    struct registered {
        int event;
        const char* name;
    };
    // The callbacks expected on their hooks when a quest is at the taken status; other statuses
    // register other sets, as the next test shows.
    const struct {
        int quest;
        std::vector<registered> hooks;
    } quests_hooks[] = {
        {.quest = QUEST_POISON,
         .hooks = {{HOOK_DROP, "poison_drop"},
                   {HOOK_WILD_GEN, "poison_gen"},
                   {HOOK_QUEST_FINISH, "poison_finish"},
                   {HOOK_INIT_QUEST, "poison_iquest"},
                   {HOOK_CHAR_DUMP, "poison_dump"}}},
        {.quest = QUEST_EOL,
         .hooks = {{HOOK_MONSTER_DEATH, "eol_death"},
                   {HOOK_GEN_QUEST, "eol_gen"},
                   {HOOK_STAIR, "eol_stair"},
                   {HOOK_QUEST_FAIL, "eol_fail"},
                   {HOOK_QUEST_FINISH, "eol_finish"}}},
        {.quest = QUEST_INVASION,
         .hooks = {{HOOK_END_TURN, "invasion_turn"},
                   {HOOK_CHAR_DUMP, "invasion_dump"},
                   {HOOK_MONSTER_AI, "invasion_ai"},
                   {HOOK_GEN_QUEST, "invasion_gen"},
                   {HOOK_MONSTER_DEATH, "invasion_death"},
                   {HOOK_STAIR, "invasion_stair"}}},
        {.quest = QUEST_BETWEEN,
         .hooks = {{HOOK_MOVE, "between_move"},
                   {HOOK_GEN_QUEST, "between_gen"},
                   {HOOK_QUEST_FINISH, "between_finish"},
                   {HOOK_MONSTER_DEATH, "between_death"},
                   {HOOK_CHAR_DUMP, "between_dump"},
                   {HOOK_INIT_QUEST, "between_forbid"}}},
    };
    for (const auto& q : quests_hooks) {
        SCOPED_TRACE(q.quest);
        start(q.quest, QUEST_STATUS_TAKEN);
        // start has already run init once, so this is the second run. A count of 2 below would
        // mean that one event calls the callback twice.
        quests[size_t(q.quest)].init(q.quest);
        for (const registered& r : q.hooks) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(hooks_named(r.event, r.name), 1);
        }
    }
}

TEST_F(gondolin_quests, a_finished_quest_keeps_only_its_lasting_callbacks) {
    const struct {
        int quest;
        std::vector<const char*> kept;
        std::vector<const char*> gone;
    } cases[] = {
        {.quest = QUEST_POISON, .kept = {"poison_dump"}, .gone = {"poison_drop", "poison_iquest"}},
        {.quest = QUEST_EOL, .kept = {}, .gone = {"eol_gen", "eol_stair"}},
        {.quest = QUEST_INVASION, .kept = {"invasion_turn", "invasion_dump"}, .gone = {"invasion_ai"}},
        {.quest = QUEST_BETWEEN, .kept = {"between_dump", "between_forbid"}, .gone = {"between_move"}},
    };
    // Sums over every event, so a callback that should be gone is found even if it sits on a hook
    // other than its usual one.
    auto count = [](const char* name) {
        int n = 0;
        for (int e = 0; e < MAX_HOOKS; e++)
            n += hooks_named(e, name);
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        start(c.quest, QUEST_STATUS_FINISHED);
        for (const char* name : c.kept)
            EXPECT_EQ(count(name), 1) << name;
        for (const char* name : c.gone)
            EXPECT_EQ(count(name), 0) << name;
    }
}

TEST_F(gondolin_quests, the_dump_lines_follow_the_statuses) {
    const std::string saved_gondolin = "\n You saved Gondolin from destruction.";
    const std::string alliance =
        "\n You established a permanent void jumpgates liaison between Minas Anor and "
        "Gondolin,\n  thus allowing the last alliance to exist.";
    // Completed and finished give the same line. For the invasion, failed has a line of its own
    // but failed-done has none.
    const struct {
        int quest;
        s16 status;
        std::string line;
    } cases[] = {
        {.quest = QUEST_POISON, .status = QUEST_STATUS_TAKEN, .line = ""},
        {.quest = QUEST_POISON,
         .status = QUEST_STATUS_COMPLETED,
         .line = "\n You saved the beautiful Mallorns of Lothlorien."},
        {.quest = QUEST_POISON,
         .status = QUEST_STATUS_FINISHED,
         .line = "\n You saved the beautiful Mallorns of Lothlorien."},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_UNTAKEN, .line = ""},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_TAKEN, .line = ""},
        {.quest = QUEST_INVASION,
         .status = QUEST_STATUS_FAILED,
         .line = "\n You abandoned Gondolin when it most needed you, thus causing its destruction."},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_COMPLETED, .line = saved_gondolin},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_REWARDED, .line = saved_gondolin},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_FINISHED, .line = saved_gondolin},
        {.quest = QUEST_INVASION, .status = QUEST_STATUS_FAILED_DONE, .line = ""},
        {.quest = QUEST_BETWEEN, .status = QUEST_STATUS_TAKEN, .line = ""},
        {.quest = QUEST_BETWEEN, .status = QUEST_STATUS_COMPLETED, .line = alliance},
        {.quest = QUEST_BETWEEN, .status = QUEST_STATUS_FINISHED, .line = alliance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + " at " + std::to_string(c.status));
        start(c.quest, c.status);
        // start cleared the other quests' hooks, so the dump holds this quest's text alone and can
        // be compared whole.
        EXPECT_EQ(dump_text(), c.line);
    }
}

// --- Eol the Dark Elf

struct eol_cave : gondolin_quests {
    // inside_quest is what makes the level callback answer: with 0 there it returns false, as
    // no_cave_outside_the_quest checks.
    void SetUp() override {
        gondolin_quests::SetUp();
        start(QUEST_EOL, QUEST_STATUS_TAKEN);
        player->inside_quest = QUEST_EOL;
    }
};

TEST_F(eol_cave, the_cave_holds_eol_far_from_the_player_on_the_way_out) {
    EXPECT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(dun_level, quests[QUEST_EOL].level);
    EXPECT_EQ(cave_grid[0][0].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(cave_grid[player->py][player->px].feat, FEAT_LESS);
    EXPECT_EQ(cave_grid[player->py][player->px].t_idx, 0) << "the way out carries no trap";
    const s16 eol = first_of_race(RACE_EOL);
    ASSERT_GT(eol, 0);
    EXPECT_EQ(m_list[eol].status, MSTATUS_ENEMY);
    // Compares columns: Eol's must not be left of the player's. Equal columns would still pass.
    EXPECT_GE(m_list[eol].fx, player->px) << "Eol waits at the far end, the player enters at the near one";
    EXPECT_EQ(live_monsters().size(), 1U);
    // Each comparison adds 0 or 1. The test asks for a minimum of open grids and leaves the cave's
    // exact shape free.
    int floors = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            floors += cave_grid[y][x].feat == FEAT_FLOOR;
    EXPECT_GE(floors, 10);
}

TEST_F(eol_cave, no_cave_outside_the_quest) {
    player->inside_quest = 0;
    EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
}

TEST_F(eol_cave, the_stair_keys_act_only_on_the_up_staircase) {
    // stopped is the hook's return value: true keeps the player on the level, false lets the
    // stairs work. Fleeing from a living Eol fails the quest, while leaving after his death keeps
    // the status as it was.
    const struct {
        const char* why;
        int feat;
        const char* way;
        bool eol_lives;
        const char* keys;
        bool stopped;
        s16 status;
    } cases[] = {
        {.why = "floor, up",
         .feat = FEAT_FLOOR,
         .way = "up",
         .eol_lives = true,
         .keys = "",
         .stopped = true,
         .status = QUEST_STATUS_TAKEN},
        {.why = "floor, down",
         .feat = FEAT_FLOOR,
         .way = "down",
         .eol_lives = true,
         .keys = "",
         .stopped = true,
         .status = QUEST_STATUS_TAKEN},
        {.why = "staircase, stays",
         .feat = FEAT_LESS,
         .way = "up",
         .eol_lives = true,
         .keys = "n",
         .stopped = true,
         .status = QUEST_STATUS_TAKEN},
        {.why = "staircase, flees",
         .feat = FEAT_LESS,
         .way = "up",
         .eol_lives = true,
         .keys = "y",
         .stopped = false,
         .status = QUEST_STATUS_FAILED},
        {.why = "staircase, Eol dead",
         .feat = FEAT_LESS,
         .way = "up",
         .eol_lives = false,
         .keys = "",
         .stopped = false,
         .status = QUEST_STATUS_TAKEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        start(QUEST_EOL, QUEST_STATUS_TAKEN);
        // For a unique, max_num 0 means dead, so the callback sees Eol as killed without a monster
        // on the map. It is set in each case because start does not touch the races.
        r_info[RACE_EOL].max_num = c.eol_lives ? 1 : 0;
        player->py = 5, player->px = 5;
        cave_set_feat(5, 5, c.feat);
        keys(c.keys);
        EXPECT_EQ(process_hooks(HOOK_STAIR, "(s)", c.way), c.stopped);
        EXPECT_EQ(status(QUEST_EOL), c.status);
        // Nothing left over means that the scripted answer was really asked for. Without this a
        // case with "n" could pass although no question came up.
        EXPECT_EQ(session.backend.script_groups_left(), 0U);
    }
    // The fleeing case is the last but one, so this also shows that the case with Eol dead adds no
    // message after it.
    EXPECT_EQ(shown().back(), "You flee away from Eol...");
}

TEST_F(eol_cave, his_death_completes_it_and_the_giver_moves_the_line_on) {
    open_floor();
    const s16 other = place_monster_one(4, 4, RACE_OTHER, 0, false, MSTATUS_ENEMY);
    const s16 eol = place_monster_one(6, 6, RACE_EOL, 0, false, MSTATUS_ENEMY);
    ASSERT_GT(other, 0);
    ASSERT_GT(eol, 0);
    // This fires the callback without removing the monster, whose m_list entry must still be
    // filled for its race to be read. The other monster goes first to show that not just any death
    // counts.
    process_hooks(HOOK_MONSTER_DEATH, "(d)", other);
    EXPECT_EQ(status(QUEST_EOL), QUEST_STATUS_TAKEN);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", eol);
    EXPECT_EQ(status(QUEST_EOL), QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(), "Such a sad end...");
    // quest_plots[4] holds the quest that this giver's line has reached. Finishing Eol's quest
    // moves it from QUEST_EOL to 14.
    quest_plots[4] = QUEST_EOL;
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_EOL));
    EXPECT_EQ(quest_plots[4], 14);
    const int lamp = pack_slot_of(KIND_LAMP);
    ASSERT_GE(lamp, 0);
    // 163 is the ego that the test world names "of Light".
    EXPECT_EQ(player->inventory_real[lamp].name2, 163);
    EXPECT_EQ(row(8), "A tragedy, but the deed needed to be done.");
}

TEST_F(eol_cave, fleeing_ends_the_line_at_the_giver) {
    quest_plots[4] = QUEST_EOL;
    // The argument is the quest being reported. For another quest's number the callback returns
    // false and leaves the line alone.
    EXPECT_FALSE(process_hooks(HOOK_QUEST_FAIL, "(d)", 14));
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FAIL, "(d)", QUEST_EOL));
    EXPECT_EQ(quest_plots[4], 0);
    EXPECT_EQ(row(8), "You fled ! I did not think you would flee...");
    // The callback takes itself off the hook once it has acted, so a second report cannot reach
    // it.
    EXPECT_EQ(hooks_named(HOOK_QUEST_FAIL, "eol_fail"), 0);
}

// --- Invasion of Gondolin

TEST_F(gondolin_quests, liron_comes_at_character_level_45) {
    start(QUEST_INVASION, QUEST_STATUS_UNTAKEN);
    // One level below the limit. No keys are scripted yet, as no question should come.
    player->lev = 44;
    EXPECT_FALSE(process_hooks(HOOK_END_TURN, "()"));
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_UNTAKEN);
    player->lev = 45;
    keys("y");
    // Starts the offer inside a dungeon, so that the 0 expected below shows the player was moved
    // out and not merely left on the surface.
    dun_level = 7;
    EXPECT_FALSE(process_hooks(HOOK_END_TURN, "()"));
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_TAKEN);
    // Row 11, column 49 is the cell that the test world links to town 2. The old position is set
    // to the same grid as the new one, 24 and 117.
    EXPECT_EQ(player->wilderness_y, 11);
    EXPECT_EQ(player->wilderness_x, 49);
    EXPECT_EQ(player->py, 24);
    EXPECT_EQ(player->px, 117);
    EXPECT_EQ(player->oldpy, 24);
    EXPECT_EQ(player->oldpx, 117);
    EXPECT_EQ(dun_level, 0);
    EXPECT_TRUE(player->leaving);
    EXPECT_TRUE(left_by_recall) << "flown out of the dungeon, not climbed out to its entrance";
    EXPECT_FALSE(towns[2].destroyed);
    // Accepting swaps the callbacks at once: the end-of-turn offer goes and the level builder
    // comes, without another start.
    EXPECT_EQ(hooks_named(HOOK_END_TURN, "invasion_turn"), 0);
    EXPECT_EQ(hooks_named(HOOK_GEN_QUEST, "invasion_gen"), 1);
    // A global that neither SetUp nor the world's destructor body resets, so it is cleared here
    // for the tests that follow.
    left_by_recall = FALSE;
}

TEST_F(gondolin_quests, refusing_liron_destroys_gondolin_at_once) {
    start(QUEST_INVASION, QUEST_STATUS_UNTAKEN);
    keys("n");
    // False comes back although the refusal has taken effect. The outcome must be read from the
    // status and the town, not from the return value.
    EXPECT_FALSE(process_hooks(HOOK_END_TURN, "()"));
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_FAILED);
    EXPECT_TRUE(towns[2].destroyed);
    EXPECT_EQ(shown().back(), "'I will return alone and die there. May you be doomed!'");
    EXPECT_FALSE(process_hooks(HOOK_END_TURN, "()")) << "asked once";
    EXPECT_EQ(session.backend.script_groups_left(), 0U);
}

// Holds shut: the player was moved to wilderness cell (11, 49) and town 2 unchecked, into whatever a
// module without them holds there. Such a module never sends Liron.
TEST_F(gondolin_quests, a_module_without_gondolin_makes_no_offer) {
    // Each change removes one thing the offer needs. A height of 11 leaves rows 0 to 10 and a
    // width of 49 leaves columns 0 to 48, so the cell (11, 49) is just outside; two towns are
    // numbers 0 and 1; and terrain 1 has entrance 0 instead of 2.
    const struct {
        const char* why;
        void (*change)();
    } cases[] = {
        {.why = "a small wilderness", .change = [] { max_wild_y = 11; }},
        {.why = "a narrow wilderness", .change = [] { max_wild_x = 49; }},
        {.why = "no town 2", .change = [] { max_towns = 2; }},
        {.why = "the cell leads elsewhere", .change = [] { wild_map[11][49].feat = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        start(QUEST_INVASION, QUEST_STATUS_UNTAKEN);
        c.change();
        EXPECT_FALSE(process_hooks(HOOK_END_TURN, "()"));
        EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_UNTAKEN);
        EXPECT_FALSE(player->leaving);
        // start does not restore these, so without this line the next case would run with two
        // things missing and prove nothing about its own.
        max_wild_y = WILD_HGT, max_wild_x = WILD_WID, max_towns = 3, wild_map[11][49].feat = 2;
    }
    EXPECT_FALSE(towns[2].destroyed);
}

// Begins with Maeglin's level already built from a small map. The file must be written before the
// level hook runs, and the assertion in SetUp keeps a test's body from running when the level
// could not be made.
struct maeglin_level : gondolin_quests {
    void SetUp() override {
        gondolin_quests::SetUp();
        // The X is in the second row and the eighth column. The map's first character lands on
        // grid (2, 2), so the X becomes (3, 9), the staircase grid the tests below use.
        edit.write("maeglin.map", "F:.:1:8\nF:X:172:8\nD:.........\nD:.......X.\nD:.........\nD:.........\n");
        start(QUEST_INVASION, QUEST_STATUS_TAKEN);
        player->inside_quest = QUEST_INVASION;
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    }
};

TEST_F(maeglin_level, the_marker_is_the_staircase_the_player_starts_on) {
    EXPECT_EQ(dun_level, quests[QUEST_INVASION].level);
    // data[0] and data[1] keep the staircase's row and column, the same pair that the monster hook
    // later returns as Maeglin's goal.
    EXPECT_EQ(quests[QUEST_INVASION].data[0], 3);
    EXPECT_EQ(quests[QUEST_INVASION].data[1], 9);
    EXPECT_EQ(player->py, 3);
    EXPECT_EQ(player->px, 9);
    EXPECT_EQ(cave_grid[3][9].feat, FEAT_LESS);
}

TEST_F(maeglin_level, maeglin_heads_for_the_stairs_unless_the_player_is_near) {
    const s16 maeglin = place_monster_one(5, 3, RACE_MAEGLIN, 0, false, MSTATUS_ENEMY);
    const s16 other = place_monster_one(5, 4, RACE_OTHER, 0, false, MSTATUS_ENEMY);
    ASSERT_GT(maeglin, 0);
    // The player is three rows and seven columns from Maeglin, which is far enough for him to make
    // for the stairs.
    player->py = 2, player->px = 10;
    // "dd" asks for two numbers back, the row and column to head for. A true return means that the
    // callback has chosen the goal; false leaves the monster to its usual behaviour.
    ASSERT_TRUE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", maeglin));
    EXPECT_EQ(hook_results[0].num, 3);
    EXPECT_EQ(hook_results[1].num, 9);
    EXPECT_FALSE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", other));
    // Now two columns away in the same row, so the callback no longer steers him.
    player->py = 5, player->px = 5;
    EXPECT_FALSE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", maeglin)) << "near the player he fights";
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_TAKEN);
}

TEST_F(maeglin_level, maeglin_on_the_staircase_fails_it_with_the_player_elsewhere) {
    player->py = 5, player->px = 3;
    const s16 maeglin = place_monster_one(3, 9, RACE_MAEGLIN, 0, false, MSTATUS_ENEMY);
    ASSERT_GT(maeglin, 0);
    // Returns false because there is no goal left to give, yet the call has deleted Maeglin,
    // failed the quest and destroyed the town.
    EXPECT_FALSE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", maeglin));
    EXPECT_EQ(m_list[maeglin].r_idx, 0) << "he is gone";
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_FAILED);
    EXPECT_TRUE(towns[2].destroyed);
    EXPECT_EQ(shown().back(), "Maeglin found the way to Gondolin, all hope is lost now!");
}

// Holds shut: the callback deletes Maeglin in the middle of his own turn; the turn must end there and
// leave no grid naming his emptied slot.
TEST_F(maeglin_level, maeglin_gone_in_his_own_turn_ends_it_cleanly) {
    // The test races start with no flags7 bits. Unlike the tests above, this one goes through
    // run_monster_turn instead of firing the hook itself, so the race needs its special behaviour
    // switched on.
    r_info[RACE_MAEGLIN].flags7 |= RF7_AI_SPECIAL;
    player->py = 6, player->px = 3;
    const s16 maeglin = place_monster_one(3, 9, RACE_MAEGLIN, 0, false, MSTATUS_ENEMY);
    ASSERT_GT(maeglin, 0);
    // The distance from (3, 9) to (6, 3) is set by hand, since the player was moved by plain
    // assignment.
    m_list[maeglin].cdis = 6;
    run_monster_turn(maeglin);
    EXPECT_EQ(m_list[maeglin].r_idx, 0);
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_FAILED);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            EXPECT_NE(cave_grid[y][x].m_idx, maeglin) << y << "," << x;
}

TEST_F(maeglin_level, the_staircase_ends_the_visit_by_the_quest_state) {
    // Finishing pays 150 extra hit points. The town is destroyed at the moment a taken quest
    // fails, so leaving with the quest already failed does not destroy it again.
    const struct {
        const char* why;
        s16 before;
        const char* keys;
        bool stopped;
        s16 after;
        s16 extra_hp;
        bool destroyed;
    } cases[] = {
        {.why = "completed",
         .before = QUEST_STATUS_COMPLETED,
         .keys = "",
         .stopped = false,
         .after = QUEST_STATUS_FINISHED,
         .extra_hp = 150,
         .destroyed = false},
        {.why = "failed",
         .before = QUEST_STATUS_FAILED,
         .keys = "",
         .stopped = false,
         .after = QUEST_STATUS_FAILED,
         .extra_hp = 0,
         .destroyed = false},
        {.why = "taken, stays",
         .before = QUEST_STATUS_TAKEN,
         .keys = "n",
         .stopped = true,
         .after = QUEST_STATUS_TAKEN,
         .extra_hp = 0,
         .destroyed = false},
        {.why = "taken, flees",
         .before = QUEST_STATUS_TAKEN,
         .keys = "y",
         .stopped = false,
         .after = QUEST_STATUS_FAILED,
         .extra_hp = 0,
         .destroyed = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        start(QUEST_INVASION, c.before);
        // start sets just the quest's status, so the town and the hit point bonus are put back for
        // each case. The level and its staircase stay from SetUp.
        towns[2].destroyed = FALSE;
        player->hp_mod = 0;
        player->py = 4, player->px = 4;
        // Both wrong moves are tried before the keys are scripted, so neither can use up the
        // answer meant for the real one.
        EXPECT_TRUE(process_hooks(HOOK_STAIR, "(s)", "up")) << "anywhere but the staircase nothing happens";
        player->py = 3, player->px = 9;
        EXPECT_TRUE(process_hooks(HOOK_STAIR, "(s)", "down")) << "only up leads out";
        keys(c.keys);
        EXPECT_EQ(process_hooks(HOOK_STAIR, "(s)", "up"), c.stopped);
        EXPECT_EQ(status(QUEST_INVASION), c.after);
        EXPECT_EQ(player->hp_mod, c.extra_hp);
        EXPECT_EQ(bool(towns[2].destroyed), c.destroyed);
        EXPECT_EQ(session.backend.script_groups_left(), 0U);
    }
}

TEST_F(maeglin_level, killing_maeglin_completes_it) {
    const s16 maeglin = place_monster_one(5, 3, RACE_MAEGLIN, 0, false, MSTATUS_ENEMY);
    ASSERT_GT(maeglin, 0);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", maeglin);
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(), "You did it! Gondolin will remain hidden.");
}

// --- The Last Alliance

TEST_F(gondolin_quests, the_giver_refuses_the_alliance_below_level_45) {
    start(QUEST_BETWEEN, QUEST_STATUS_UNTAKEN);
    player->lev = 44;
    // The hook carries the number of the quest being handed out, and for another quest the
    // callback does not object. A true return is a refusal, so at level 45 the false below lets
    // the giver go on.
    EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", 14));
    EXPECT_TRUE(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_BETWEEN));
    EXPECT_EQ(row(8), "I fear you are not ready for the next quest, come back later.");
    player->lev = 45;
    EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_BETWEEN));
}

TEST_F(gondolin_quests, the_ambush_strikes_once_in_the_north) {
    start(QUEST_BETWEEN, QUEST_STATUS_TAKEN);
    open_floor();
    // The boundary: rows below 20 count as the north, so 20 does nothing and 19 sets off the
    // ambush.
    player->wilderness_y = 20, player->py = 10, player->px = 10;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 10, 11));
    EXPECT_EQ(player->inside_quest, 0) << "row 20 is not the north";
    player->wilderness_y = 19;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 10, 11));
    EXPECT_EQ(player->inside_quest, QUEST_BETWEEN);
    EXPECT_TRUE(player->leaving);
    // The old position is the grid the player stands on, (10, 10), not the (10, 11) being moved
    // to, so that is where the visit outside resumes.
    EXPECT_EQ(player->oldpy, 10);
    EXPECT_EQ(player->oldpx, 10);
    EXPECT_EQ(shown().back(), "will not be used by any but the thunderlords!'");
    player->inside_quest = 0, player->leaving = FALSE;
    // On the overview map the player's own row is the wilderness row, so row 3 is well in the
    // north. That leaves the earlier ambush as the reason nothing happens.
    player->wild_mode = TRUE, player->py = 3;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 3, 4));
    EXPECT_EQ(player->inside_quest, 0) << "only once";
    player->wild_mode = FALSE;
}

TEST_F(gondolin_quests, the_ambush_takes_the_player_off_the_overview_map) {
    start(QUEST_BETWEEN, QUEST_STATUS_TAKEN);
    // wilderness_y is 25, outside the north, while py is 19. The ambush must therefore go by py
    // while the overview map is on.
    player->wild_mode = TRUE, player->py = 19, player->px = 30, player->wilderness_y = 25;
    player->oldpy = 33, player->oldpx = 99;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 19, 31));
    EXPECT_FALSE(player->wild_mode);
    EXPECT_EQ(player->inside_quest, QUEST_BETWEEN);
    EXPECT_EQ(player->oldpy, 33) << "the area's own place is kept";
}

TEST_F(gondolin_quests, the_fight_opens_a_way_out_and_turgon_completes_the_link) {
    edit.write("between.map", "F:.:1:8\nD:.....\nD:.....\n");
    start(QUEST_BETWEEN, QUEST_STATUS_TAKEN);
    player->inside_quest = QUEST_BETWEEN;
    // Set to a full turn's cost so that the 0 expected after the level is made shows that arriving
    // costs the player nothing.
    energy_use = 100;
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(energy_use, 0);
    EXPECT_TRUE(level_flags2 & DF2_NO_GENO);
    EXPECT_EQ(dun_level, quests[QUEST_BETWEEN].level);
    const s16 a = place_monster_one(3, 3, RACE_OTHER, 0, false, MSTATUS_ENEMY);
    // A neutral monster counts as one still standing against the player, so the staircase must
    // wait for it too.
    const s16 b = place_monster_one(3, 5, RACE_OTHER, 0, false, MSTATUS_NEUTRAL);
    place_monster_one(4, 4, RACE_OTHER, 0, false, MSTATUS_FRIEND);
    player->py = 2, player->px = 2;
    process_hooks(HOOK_MONSTER_DEATH, "(d)", a);
    EXPECT_EQ(cave_grid[2][2].feat, FEAT_FLOOR) << "two still stand against the player";
    // The death hook fires while the dying monster is still in the list. At the first death both a
    // and b are there, so no way out opens; a has to be removed here so that b is the last one
    // when its own death is reported.
    delete_monster_idx(a);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", b);
    EXPECT_EQ(cave_grid[2][2].feat, FEAT_LESS);
    EXPECT_EQ(shown().back(), "You can escape now.");

    // The second half takes place outside the quest's level, where entering the right shop
    // completes the link.
    player->inside_quest = 0;
    cave_set_feat(6, 6, FEAT_SHOP);
    // A near miss: a shop grid with special 26 is ignored, while 27 completes the quest and
    // returns true, which stops the move.
    cave_grid[6][6].special = 26;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 6, 6));
    cave_grid[6][6].special = 27;
    EXPECT_TRUE(process_hooks(HOOK_MOVE, "(d,d)", 6, 6));
    EXPECT_EQ(status(QUEST_BETWEEN), QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(),
              "'Ah, thank you noble hero, now please return to Minas Anor to finish the link.'");
}

TEST_F(gondolin_quests, the_giver_hands_over_the_golden_horn) {
    start(QUEST_BETWEEN, QUEST_STATUS_COMPLETED);
    quest_plots[5] = QUEST_BETWEEN;
    EXPECT_FALSE(process_hooks(HOOK_QUEST_FINISH, "(d)", 14));
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_BETWEEN));
    const int horn = pack_slot_of(KIND_HORN);
    ASSERT_GE(horn, 0);
    EXPECT_EQ(player->inventory_real[horn].discount, 100);
    EXPECT_EQ(player->inventory_real[horn].found, OBJ_FOUND_REWARD);
    // The table starts at 0 for each kind, so this checks that handing over the horn does not
    // leave its kind marked as allowed.
    EXPECT_EQ(k_allow_special[KIND_HORN], 0);
    // The line ends here: 0 means that this giver has no further quest.
    EXPECT_EQ(quest_plots[5], 0);
    EXPECT_EQ(row(10), "Oh and take that horn, it shall serve you well.");
}

// Holds shut: the fixed race, kind and ego numbers were used unchecked, so a module without them read
// past its tables or made objects of kind 0. Without them the quests go on and give what exists.
TEST_F(gondolin_quests, a_module_without_the_quest_data_gives_what_it_has) {
    // The vector still holds 200 egos, but the count now ends at 4, so egos 10 and 163 do not
    // exist for code that respects max_e_idx. The world's destructor restores the count.
    max_e_idx = 5;
    start(QUEST_POISON, QUEST_STATUS_COMPLETED);
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_POISON));
    const int armour = pack_slot_of(KIND_BLUE_ARMOUR);
    ASSERT_GE(armour, 0);
    EXPECT_EQ(player->inventory_real[armour].name2, 0) << "no ego 10: the plain armour";

    // The horn keeps its type and subtype and loses just its name, which is enough for the reward
    // to be left out.
    world.kinds[KIND_HORN].name = world.kinds[KIND_LAMP].name;
    world.kinds[KIND_CURE_POTION].tval = 0;
    start(QUEST_BETWEEN, QUEST_STATUS_COMPLETED);
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_BETWEEN));
    EXPECT_EQ(pack_slot_of(KIND_HORN), -1);
    start(QUEST_POISON, QUEST_STATUS_UNTAKEN);
    // False means no refusal: the quest is still given, though the potion kind has lost its type
    // and none can be handed out.
    EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_POISON)) << "handed out without potions";
    EXPECT_EQ(pack_slot_of(KIND_CURE_POTION), -1);

    // Eol's race now has the filler name shared by the ordinary races, so number 1 no longer
    // passes for him. The cave is still built, with its staircase and no monster.
    races[RACE_EOL].name = races[RACE_OTHER].name;
    start(QUEST_EOL, QUEST_STATUS_TAKEN);
    player->inside_quest = QUEST_EOL;
    EXPECT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_TRUE(live_monsters().empty());
    EXPECT_EQ(cave_grid[player->py][player->px].feat, FEAT_LESS);
    EXPECT_FALSE(process_hooks(HOOK_STAIR, "(s)", "up")) << "no Eol to flee from: the way out is free";
    EXPECT_EQ(status(QUEST_EOL), QUEST_STATUS_TAKEN);

    // 800 races end before Maeglin's number, 825. No monster can then be him, so neither the goal
    // hook nor a death may change the quest.
    max_r_idx = 800;
    start(QUEST_INVASION, QUEST_STATUS_TAKEN);
    player->inside_quest = QUEST_INVASION;
    const s16 someone = place_monster_one(5, 5, RACE_OTHER, 0, false, MSTATUS_ENEMY);
    EXPECT_FALSE(process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", someone));
    process_hooks(HOOK_MONSTER_DEATH, "(d)", someone);
    EXPECT_EQ(status(QUEST_INVASION), QUEST_STATUS_TAKEN);
    max_r_idx = RACES;
}

// The quest hall's giver of each line: taking a quest runs its refusal and hand-out callbacks, and the
// report finishes or fails it through its own callback.
TEST_F(gondolin_quests, the_quest_hall_hands_out_and_takes_the_reports) {
    // The grid's special number selects the giver's line, so 2 here goes with quest_plots[2]. The
    // grid is reused below with 5 and 4 for the other lines.
    cave_grid[5][5].special = 2;
    quest_plots[2] = QUEST_POISON;
    start(QUEST_POISON, QUEST_STATUS_UNTAKEN);
    EXPECT_TRUE(quest_giver_action(5, 5));
    EXPECT_EQ(status(QUEST_POISON), QUEST_STATUS_TAKEN);
    EXPECT_GE(pack_slot_of(KIND_CURE_POTION), 0);
    // Taking the quest leaves one drop callback on the hook, not a second copy beside what start
    // registered.
    EXPECT_EQ(hooks_named(HOOK_DROP, "poison_drop"), 1);

    cave_grid[5][5].special = 5;
    quest_plots[5] = QUEST_BETWEEN;
    start(QUEST_BETWEEN, QUEST_STATUS_UNTAKEN);
    player->lev = 44;
    // The refusal callback stops the hand-out: the action returns false and the quest stays
    // untaken, to be asked for again at level 45.
    EXPECT_FALSE(quest_giver_action(5, 5));
    EXPECT_EQ(status(QUEST_BETWEEN), QUEST_STATUS_UNTAKEN);
    player->lev = 45;
    EXPECT_TRUE(quest_giver_action(5, 5));
    EXPECT_EQ(status(QUEST_BETWEEN), QUEST_STATUS_TAKEN);
    EXPECT_EQ(hooks_named(HOOK_MOVE, "between_move"), 1);

    // A report settles both the quest and the line. A completed quest becomes finished and the
    // line moves to 14; a failed one becomes failed-done and the line stops at 0.
    const struct {
        const char* why;
        s16 before, after;
        s16 next;
    } reports[] = {
        {.why = "Eol killed", .before = QUEST_STATUS_COMPLETED, .after = QUEST_STATUS_FINISHED, .next = 14},
        {.why = "Eol fled from", .before = QUEST_STATUS_FAILED, .after = QUEST_STATUS_FAILED_DONE, .next = 0},
    };
    cave_grid[5][5].special = 4;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.why);
        // The previous case has moved the line on, so it is set back to Eol's quest before each
        // report.
        quest_plots[4] = QUEST_EOL;
        start(QUEST_EOL, r.before);
        quest_giver_action(5, 5);
        EXPECT_EQ(status(QUEST_EOL), r.after);
        EXPECT_EQ(quest_plots[4], r.next);
    }
}

} // namespace
