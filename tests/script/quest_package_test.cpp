// The quest script package as a module's scripts meet it: its names, the table counted from one and
// the functions from zero, quests added by scripts, description lines at their bounds, and the races
// a bounty may be drawn for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/script_host.h"
#include "game/bounties.h"
#include "game/quest_records.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "support/lua_snippets.h"
#include "support/monster_fixture.h"
#include "support/package_names.h"

namespace {

// The 26 built-in records, put back after each test so the quests scripts add are gone again.
struct quest_package : testing::Test {
    lua_State* L = script_host_state();
    std::vector<quest_type> kept;

    // The records are copied to kept before the built-in ones overwrite them, so a test starts
    // from known quests whatever the table held. The resize comes first because both steps walk
    // exactly QUEST_BUILTIN_COUNT rows.
    void SetUp() override {
        resize_quests(QUEST_BUILTIN_COUNT);
        kept.assign(quest_aux, quest_aux + QUEST_BUILTIN_COUNT);
        for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
            quest_aux[q] = builtin_quest_records[q];
    }
    // Shrinking the table first drops any quest a script added. The rows are then written through
    // quest_aux itself, since a resize may have moved the block.
    void TearDown() override {
        resize_quests(QUEST_BUILTIN_COUNT);
        for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
            quest_aux[q] = kept[size_t(q)];
    }
};

const package_names quest_names{
    .file = "quest_package_names.txt",
    .records = {{"quest_type", "quest_aux[1]"}},
    .valid = {{'n', "1"}, {'s', "'x'"}},
    .valid_call = {},
    .tested_apart = {},
};

TEST_F(quest_package, every_name_is_there_with_its_kind) {
    expect_package_names(L, quest_names);
}

TEST_F(quest_package, every_function_refuses_wrong_calls_with_its_own_error) {
    expect_functions_refuse_wrong_calls(L, quest_names);
}

TEST_F(quest_package, the_table_counts_from_one_and_quest_from_zero) {
    const std::string range = "error: array indexing out of range.";
    // With 26 quests, quest() takes 0 to 25 and the script's quest_aux takes 1 to 26, so quest(5)
    // and quest_aux[6] are one record. Both 26 for the function and 27 for the table are one past
    // the end, but the function reports a bad argument and the table a bad index.
    run_table(L, {
                     {"return quest(0) == quest_aux[1], quest(5) == quest_aux[6]", "true,true"},
                     {"return quest(1).status, quest(1).level, quest(5).dynamic_desc", "1,70,1"},
                     {"return quest_aux[0]", range},
                     {"return quest_aux[27]", range},
                     {"return quest_aux[26].level, max_q_idx", "60,26"},
                     {"return quest(26)", fail_f("quest", 1, "number", "quest")},
                     {"return quest(-1)", fail_f("quest", 1, "number", "quest")},
                     {"quest(4).status = QUEST_STATUS_COMPLETED quest_aux[5].silent = 1", ""},
                 });
    // The script reached this record once as quest(4) and once as quest_aux[5]; both writes must
    // land in the engine's row 4.
    EXPECT_EQ(quest_aux[4].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(quest_aux[4].silent, 1);
}

// A record a script took before the table grew points into the block the growth gave back: it
// reaches no quest any more, and a fresh look-up finds the moved record.
TEST_F(quest_package, a_new_quest_leaves_scripts_no_freed_record) {
    // new_quest returns the index counted from zero: 26 follows 0 to 25, and max_q_idx becomes 27.
    // The variable old is global so that the next script can still try it.
    run_table(
        L, {
               {"old = quest(3) return new_quest(string.rep('n', 50)), max_q_idx", "26,27"},
               {"return old.status", "error: invalid 'self'"},
               {"return quest(26).type, quest(26).status, quest(26).level, quest_aux[27].silent", "1,0,0,0"},
               {"return quest(3).level", "100"},
           });
    // Of the fifty letters given, 39 are kept.
    EXPECT_EQ(std::string(quest_aux[26].name), std::string(39, 'n'));
    EXPECT_EQ(std::string(quest_aux[3].name), "Morgoth");
}

TEST_F(quest_package, description_lines_stop_at_their_bounds) {
    // Lines run from 0 to 9. A line outside them is dropped without an error, while a quest number
    // past the last one, here 27 after a single addition, is refused.
    run_table(L, {
                     {"q = new_quest('Errand') quest_desc(q, 9, string.rep('d', 100))", ""},
                     {"quest_desc(q, 10, 'lost') quest_desc(q, -1, 'lost') quest_desc(q, 0, 'first')", ""},
                     {"quest_desc(27, 0, 'no such quest')", fail_f("quest_desc", 1, "number", "quest")},
                 });
    const quest_type& q = quest_aux[26];
    EXPECT_EQ(std::string(q.desc[9]), std::string(79, 'd'));
    EXPECT_EQ(std::string(q.desc[0]), "first");
    for (int line = 1; line < 9; line++)
        EXPECT_EQ(q.desc[line][0], '\0') << line;
}

// The corpse flag is the one tested the other way round: a race is forbidden for lacking it, and
// for having any of the others.
bool bounty_forbidden(const monster_race& r) {
    return (r.flags1 & RF1_UNIQUE) || !(r.flags9 & RF9_DROP_CORPSE) || (r.flags9 & RF9_SPECIAL_GENE) ||
           (r.flags9 & RF9_NEVER_GENE) || (r.flags7 & (RF7_PET | RF7_FRIENDLY)) ||
           (r.flags4 & RF4_MULTIPLY) || (r.flags8 & RF8_LARKMOOR) || (r.flags3 & RF3_GOOD);
}

TEST_F(quest_package, a_bounty_race_is_never_unique_pet_breeder_or_good) {
    monster_fixture world;
    // A filter that is not null is set beforehand, so the last check shows that the draw clears
    // it.
    mon_num_filter = [](int) { return true; };
    int drawn = 0;
    for (int level = 1; level <= 60; level++) {
        for (int n = 0; n < 4; n++) {
            const std::string r = run_lua(L, "return get_new_bounty_monster(" + std::to_string(level) + ")");
            const int race = std::stoi(r);
            SCOPED_TRACE(level);
            ASSERT_TRUE(race >= 0 && race < max_r_idx);
            // Race 0 counts as no draw; the check on drawn keeps the test from passing on zeros
            // alone.
            if (!race) continue;
            drawn++;
            EXPECT_FALSE(bounty_forbidden(r_info[race])) << race;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(mon_num_filter, nullptr);
}

} // namespace
