// The built-in quest records as start-up copies them, and their descriptions as the quests show them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/quest_records.h"
#include "gamedata/init_tables.h"
#include "support/shown_messages.h"

namespace {

TEST(quest_table, the_built_in_records_carry_their_titles_levels_and_plot_lines) {
    struct row {
        int q;
        const char* name;
        int level, line; // line -1: on no plot line
    };
    for (const row& r : {row{0, "", 0, -1}, row{1, "Dol Guldur", 70, 0}, row{5, "Random Quest", 5, -1},
                         row{10, "Spiders of Mirkwood", 25, 2}, row{19, "The prisoner of Dol Guldur", 60, 3},
                         row{21, "Falling Toward Apotheosis", 150, 0}, row{25, "Evil!", 60, 6}}) {
        SCOPED_TRACE(r.q);
        const quest_type& q = builtin_quest_records[r.q];
        EXPECT_STREQ(q.name, r.name);
        EXPECT_EQ(q.level, r.level);
        EXPECT_EQ(q.plot, r.line < 0 ? nullptr : &quest_plots[r.line]);
        EXPECT_EQ(q.dynamic_desc, r.q == 5);
    }
    EXPECT_EQ(builtin_quest_records[1].status, QUEST_STATUS_TAKEN);
    EXPECT_STREQ(builtin_quest_records[16].desc[7],
                 "Simply travel to Gondolin, but beware of rebel thunderlords.");
}

// The description stops at its first empty line, and never reads past the tenth.
TEST(quest_table, a_description_is_shown_up_to_its_first_empty_line) {
    std::vector<quest_type> table(2);
    quest_type* kept = quest_aux;
    const s16 kept_count = max_q_idx;
    quest_aux = table.data();
    max_q_idx = 2;
    std::snprintf(table[0].desc[0], QUEST_DESC_SIZE, "first");
    std::snprintf(table[0].desc[2], QUEST_DESC_SIZE, "after a gap");
    for (int line = 0; line < QUEST_DESC_LINES; line++)
        std::snprintf(table[1].desc[line], QUEST_DESC_SIZE, "line %d", line);
    shown_start();
    print_quest_desc(0);
    EXPECT_EQ(shown(), std::vector<std::string>{"first"});
    shown_clear();
    print_quest_desc(1);
    EXPECT_EQ(shown().size(), size_t(QUEST_DESC_LINES));
    shown_clear();
    print_quest_desc(2);
    print_quest_desc(-1);
    EXPECT_TRUE(shown().empty());
    shown_stop();
    quest_aux = kept;
    max_q_idx = kept_count;
}

// The descriptions once named a placeholder where the last dungeon's name belongs, and put the huts
// "on the edge of down".
TEST(quest_table, the_descriptions_name_the_places_a_player_knows) {
    const std::vector<std::pair<std::string, std::string>> replaced = {{"Ostvale", "Mount Doom"},
                                                                       {"edge of down", "edge of town"}};
    bool named_doom = false;
    for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
        for (const char* line : builtin_quest_records[q].desc) {
            for (const auto& [wrong, right] : replaced)
                EXPECT_EQ(std::string(line).find(wrong), std::string::npos) << "quest " << q << ": " << line;
            named_doom |= std::string(builtin_quest_records[q].name) == "Morgoth" && std::string(line).find("last level of Mount Doom") != std::string::npos;
        }
    EXPECT_TRUE(named_doom);
}

// The table grew by one entry per script quest, each time a fresh copy of the whole table, and every
// record a script held was forgotten each time: start-up's quests cost the square of their number.
TEST(quest_table, quests_added_one_at_a_time_keep_the_table_in_place_most_of_the_time) {
    quest_type* kept = quest_aux;
    const s16 kept_count = max_q_idx;
    quest_aux = nullptr;
    max_q_idx = 0;
    resize_quests(QUEST_BUILTIN_COUNT);
    int moves = 0;
    for (int i = 0; i < 200; i++) {
        const quest_type* before = quest_aux;
        char name[16];
        std::snprintf(name, sizeof name, "quest %d", i);
        EXPECT_EQ(new_quest(name), QUEST_BUILTIN_COUNT + i);
        moves += quest_aux != before;
    }
    EXPECT_LE(moves, 8);
    EXPECT_EQ(max_q_idx, QUEST_BUILTIN_COUNT + 200);
    for (int i : {0, 1, 99, 199}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(quest_aux[QUEST_BUILTIN_COUNT + i].name), "quest " + std::to_string(i));
        EXPECT_EQ(quest_aux[QUEST_BUILTIN_COUNT + i].type, 1);
    }
    // Entries let go and taken again come back cleared, as a grown table's do.
    quest_aux[QUEST_BUILTIN_COUNT].status = QUEST_STATUS_TAKEN;
    resize_quests(QUEST_BUILTIN_COUNT);
    resize_quests(QUEST_BUILTIN_COUNT + 1);
    EXPECT_EQ(quest_aux[QUEST_BUILTIN_COUNT].status, 0);
    EXPECT_STREQ(quest_aux[QUEST_BUILTIN_COUNT].name, "");
    release_quests();
    EXPECT_EQ(quest_aux, nullptr);
    EXPECT_EQ(max_q_idx, 0);
    quest_aux = kept;
    max_q_idx = kept_count;
}

} // namespace
