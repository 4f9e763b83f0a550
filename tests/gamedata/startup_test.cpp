// The whole start-up on a copy of the sample module: the steps in order, the caches, the hook event,
// the tables it makes, and the fatal paths.
#include <gtest/gtest.h>

#include "cave/lasting_effects.h"
#include "cave/level_generators.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "foundation/timers.h"
#include "foundation/script_host.h"
#include "game/quest_inits.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/loaders.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_loaders.h"
#include "gamedata/object_loaders.h"
#include "gamedata/world_loaders.h"
#include "cave/level_state.h"
#include "monsters/monster_flags.h"
#include "objects/object_alloc.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

// These fixed clocks replace the real one because the parity of the second picks the news file: 7
// leads to news.txt and 8 to news2.txt.
long odd_second() {
    return 7;
}
long even_second() {
    return 8;
}

// What row 23 showed at each refresh that changed it: the start-up notes.
std::vector<std::string> notes_shown(const std::vector<std::string>& calls) {
    // A model of screen row 23, 80 cells wide, is replayed from the recorded calls. Wipes and
    // texts change it, and only a refresh turns what it holds at that moment into a note.
    std::string row(80, ' ');
    std::vector<std::string> notes;
    for (const std::string& call : calls) {
        int x, y, n, attr;
        if (std::sscanf(call.c_str(), "wipe %d %d %d", &x, &y, &n) == 3 && y == 23) {
            // A wipe may ask for more cells than the row has left, so the count is cut at the
            // edge: a wipe of 255 from column 20 blanks 60 cells. Removing and inserting the same
            // number keeps the row at 80.
            row.replace(x, std::min<size_t>(n, 80 - x), std::min<size_t>(n, 80 - x), ' ');
        } else if (std::sscanf(call.c_str(), "text %d %d %d %d", &x, &y, &n, &attr) == 4 && y == 23) {
            // The characters start after the first quote and are taken by count, not up to a
            // closing quote, so a text that holds quotes itself is still read whole.
            std::string chars = call.substr(call.find('"') + 1, n);
            row.replace(x, chars.size(), chars);
        } else if (call == "xtra FRESH 0") {
            // Notes are read from column 20 on. On a blank row find_last_not_of gives npos, and
            // adding 1 wraps it to 0, so the erase empties the note and the next test drops it.
            std::string note = row.substr(20);
            note.erase(note.find_last_not_of(' ') + 1);
            // Only a repeat of the note just before is dropped, so several refreshes of one note
            // count once, while a note that came back after a different one would be listed again
            // and fail the comparison.
            if (!note.empty() && (notes.empty() || notes.back() != note)) notes.push_back(note);
        }
    }
    return notes;
}

// The tests compare the whole list, so a step that is added, dropped, renamed or moved in the
// start-up has to be changed here as well.
const std::vector<std::string> expected_notes = {
    "[Initialising values... (misc)]",
    "[Initialising lua scripting... (lua)]",
    "[Initialising arrays... (skills)]",
    "[Initialising arrays... (abilities)]",
    "[Initialising arrays... (alchemy)]",
    "[Initialising arrays... (players)]",
    "[Initialising arrays... (features)]",
    "[Initialising arrays... (objects)]",
    "[Initialising arrays... (artifacts)]",
    "[Initialising item sets... (sets)]",
    "[Initialising arrays... (ego-items)]",
    "[Initialising arrays... (randarts)]",
    "[Initialising arrays... (monsters)]",
    "[Initialising arrays... (ego monsters)]",
    "[Initialising arrays... (dungeon types)]",
    "[Initialising arrays... (action types)]",
    "[Initialising arrays... (owners types)]",
    "[Initialising arrays... (stores types)]",
    "[Initialising arrays... (wilderness features)]",
    "[Initialising arrays... (wilderness map)]",
    "[Initialising arrays... (towns)]",
    "[Initialising arrays... (traps)]",
    "[Initialising arrays... (other)]",
    "[Initialising arrays... (alloc)]",
    "[Initialising user pref files...]",
    "[Initialisation complete]",
};

info_array_desc* const loaded_arrays[] = {
    &s_info_desc, &ab_info_desc,  &al_info_desc, &p_info_desc,  &f_info_desc,  &k_info_desc,
    &a_info_desc, &set_info_desc, &e_info_desc,  &ra_info_desc, &r_info_desc,  &re_info_desc,
    &d_info_desc, &ba_info_desc,  &ow_info_desc, &st_info_desc, &wf_info_desc, &tr_info_desc,
};

// The hook is a plain function with no object to write to, so what it sees goes into a global.
// That outlives a test and has to be cleared before use.
std::vector<std::string> begin_end_seen;
bool note_init_game(const char* fmt) {
    begin_end_seen.emplace_back(hook_arg_str(fmt));
    return false;
}

// Each test gets its own library folder and recorded session, but the clock, the hook lists and
// the array descriptors are globals. SetUp therefore sets the clock and zeroes the load counters,
// or the counts of an earlier test would be added to this one's.
struct startup : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override {
        startup_clock_seconds = odd_second;
        for (info_array_desc* desc : loaded_arrays)
            desc->stats = {};
    }
    void TearDown() override {
        // A hook left in the lists, such as note_init_game, would otherwise still be called in the
        // next test.
        clear_hook_lists();
        startup_clock_seconds = even_second;
    }
};

// Both starts use the same library folder, so the .raw files the first one writes are what the
// second one finds.
TEST_F(startup, a_fresh_start_builds_every_cache_and_a_second_reads_them) {
    init_game();
    EXPECT_EQ(notes_shown(session.take_calls()), expected_notes);
    for (info_array_desc* desc : loaded_arrays) {
        SCOPED_TRACE(desc->name);
        EXPECT_EQ(desc->stats.parses, 1);
        EXPECT_EQ(desc->stats.cache_reads, 0);
        EXPECT_TRUE(std::filesystem::exists(lib.file("data/" + std::string(desc->name) + ".raw")));
        // The descriptor holds the addresses of the global record pointer and of its count, so
        // each is dereferenced once to reach the value the loader set.
        EXPECT_NE(*desc->groups[0].records, nullptr);
        EXPECT_GT(*desc->groups[0].count, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(lib.file("apex/scores.raw")));

    // The counters add up over loads; without this reset the second start would show the first
    // one's parse as well.
    for (info_array_desc* desc : loaded_arrays)
        desc->stats = {};
    init_game();
    EXPECT_EQ(notes_shown(session.take_calls()), expected_notes);
    for (info_array_desc* desc : loaded_arrays) {
        SCOPED_TRACE(desc->name);
        // An array marked always_parse is read from its text on every start, giving 1 parse and 0
        // cache reads. The others must give 0 and 1.
        bool parsed_always = desc->always_parse;
        EXPECT_EQ(desc->stats.parses, parsed_always ? 1 : 0);
        EXPECT_EQ(desc->stats.cache_reads, parsed_always ? 0 : 1);
    }
}

TEST_F(startup, the_news_screen_follows_the_clock) {
    // The two texts are chosen so that neither expected string occurs in the other file. The
    // leading "#y" is left out of the string searched for.
    lib.write("file/news.txt", "#yodd news\n");
    lib.write("file/news2.txt", "even news\n");
    struct clock_case {
        long (*clock)();
        const char* shown;
    } cases[] = {{odd_second, "odd news"}, {even_second, "even news"}};
    for (const clock_case& c : cases) {
        startup_clock_seconds = c.clock;
        init_game();
        bool seen = false;
        for (const std::string& call : session.take_calls())
            seen = seen || call.find(c.shown) != std::string::npos;
        EXPECT_TRUE(seen) << c.shown;
    }
}

// Hooks made before the hook lists are emptied see "begin"; those the module's scripts make see "end".
TEST_F(startup, hook_init_game_is_raised_with_begin_and_end) {
    // The script registers its hook while the module loads and appends each argument to the global
    // "seen". A call at both ends would leave "begin;end;", so the "end;" expected below also
    // proves that it ran just once.
    lib.write("core/auto.lua", "add_hook_script(HOOK_INIT_GAME, 'note_init', 'startup test')\n"
                               "function note_init(s) seen = (seen or '') .. s .. ';' end\n");
    begin_end_seen.clear();
    add_hook(HOOK_INIT_GAME, note_init_game, "before the module");
    init_game();
    EXPECT_EQ(begin_end_seen, std::vector<std::string>{"begin"});
    EXPECT_STREQ(string_exec_lua("return seen"), "end;");
}

TEST_F(startup, the_tables_made_at_start) {
    init_game();
    // The number depends on which strings the start-up put in the quark table before this call, so
    // a change to those strings can move it.
    EXPECT_EQ(quark_add("good"), 4);
    EXPECT_EQ(max_q_idx, QUEST_BUILTIN_COUNT);
    // The size must stay above QUEST_BUILTIN_COUNT, or entry 29 checked below would be a built-in
    // quest and not a newly added, cleared one.
    resize_quests(30);
    EXPECT_EQ(max_q_idx, 30);
    EXPECT_NE(quest_aux[QUEST_BUILTIN_COUNT - 1].init, nullptr); // the built-in ones are kept
    EXPECT_EQ(quest_aux[29].init, nullptr);                      // the new ones are cleared

    // The sample's first dungeon has a final guardian and no final drop.
    const dungeon_info_type& cold_stair = d_info[1];
    // This has to stop the test on failure, because the value is used as an index into r_info; 0
    // would check the wrong race.
    ASSERT_GT(cold_stair.final_guardian, 0);
    EXPECT_TRUE(r_info[cold_stair.final_guardian].flags9 & RF9_SPECIAL_GENE);
    EXPECT_TRUE(r_info[cold_stair.final_guardian].flags7 & RF7_DROP_RANDART);

    // Allocation tables are sorted by level, then by index.
    for (int i = 1; i < kind_alloc_size; i++) {
        const alloc_entry &a = kind_alloc_table[i - 1], &b = kind_alloc_table[i];
        // Equal level and index is allowed: a kind gets one entry for each of its four chance
        // slots in use, so it can stand in the table twice at one level.
        EXPECT_TRUE(a.level < b.level || (a.level == b.level && a.index <= b.index)) << i;
    }
    for (int i = 1; i < race_alloc_size; i++)
        EXPECT_LE(race_alloc_table[i - 1].level, race_alloc_table[i].level) << i;

    // Every lasting-effect slot is free, and the three built-in generators are registered newest first
    // with all their switches on.
    for (const effect_type& e : effects)
        EXPECT_EQ(e.time, 0);
    std::vector<std::string> names;
    for (const level_generator_type* g = level_generators; g; g = g->next) {
        names.push_back(g->name);
        EXPECT_TRUE(g->stairs && g->monsters && g->objects && g->misc) << g->name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"life", "maze", "dungeon"}));
}

// Without the built-in quests a module keeps only the random quests' set-up, and only when it asks.
TEST_F(startup, the_module_decides_which_built_in_quests_set_up) {
    // The answers are spliced into the add_module call, so each case is the same module with other
    // quest settings, and init_game is run afresh for it.
    struct quest_case {
        const char* answers;
        bool random_kept, others_kept;
    } cases[] = {
        {"", false, false},
        {"rand_quest = true,", true, false},
        {"C_quest = true,", true, true},
    };
    for (const quest_case& c : cases) {
        SCOPED_TRACE(c.answers);
        lib.write("mods/modules.lua",
                  std::string("add_module { name = 'Vyre', version = {0, 1, 0}, ") + c.answers + " }\n");
        init_game();
        ASSERT_EQ(max_q_idx, QUEST_BUILTIN_COUNT);
        // The set-up functions are compared by address: a quest counts as kept when its entry
        // still holds the built-in function.
        EXPECT_EQ(quest_aux[QUEST_RANDOM].init == builtin_quest_init(QUEST_RANDOM), c.random_kept);
        for (int q = 0; q < QUEST_BUILTIN_COUNT; q++) {
            if (q == QUEST_RANDOM) continue;
            EXPECT_EQ(quest_aux[q].init == builtin_quest_init(q), c.others_kept) << q;
            // A quest that is not kept has its function replaced, not set to null, so every entry
            // here still has one to call.
            EXPECT_NE(quest_aux[q].init, nullptr) << q;
        }
    }
}

TEST_F(startup, allocation_probabilities_and_levels_past_the_deepest) {
    init_game();
    // All chances are cleared first so that the entries counted below come only from the three
    // slots set next.
    for (int k = 1; k < max_k_idx; k++)
        for (int s = 0; s < 4; s++)
            k_info[k].chance[s] = 0;
    k_info[1].chance[0] = 10;
    k_info[1].locale[0] = 0;
    k_info[2].chance[0] = 3;
    k_info[2].locale[0] = 0;
    k_info[2].chance[2] = 50;
    k_info[2].locale[2] = 250; // counted at the deepest level, not past the counters
    init_alloc();
    // Kind 1 fills one slot and kind 2 fills two, which makes three entries. The chance is a
    // divisor: 100 / 10 gives 10 and 100 / 3 gives 33 in whole numbers.
    ASSERT_EQ(kind_alloc_size, 3);
    EXPECT_EQ(kind_alloc_table[0].index, 1);
    EXPECT_EQ(kind_alloc_table[0].prob1, 10);
    EXPECT_EQ(kind_alloc_table[1].index, 2);
    EXPECT_EQ(kind_alloc_table[1].prob1, 33);
    // Only the counting is held at the deepest level; the entry itself keeps the level 250 from
    // the file.
    EXPECT_EQ(kind_alloc_table[2].level, 250);
}

// Holds shut: the flag saying the kind table's chances were filtered for legality outlived the table, so
// after a second start-up in one process the first objects were drawn unfiltered (and the same seed
// gave a different game).
TEST_F(startup, a_rebuilt_kind_table_is_filtered_again_before_its_first_draw) {
    init_game();
    // With all other chances cleared, kinds 1 and 2 are the only candidates, and kind 2 is the one
    // the filter must remove.
    for (int k = 1; k < max_k_idx; k++)
        for (int s = 0; s < 4; s++)
            k_info[k].chance[s] = 0;
    k_info[1].chance[0] = 10;
    k_info[1].locale[0] = 0;
    k_info[2].chance[0] = 3;
    k_info[2].locale[0] = 0;
    k_info[2].flags4 |= TR4_SPECIAL_GENE; // never made where the module does not allow it
    k_allow_special[2] = 0;
    object_level = 0;
    init_alloc();
    object_type o{};
    ASSERT_TRUE(make_object(&o, false, false, current_obj_theme));
    EXPECT_EQ(o.k_idx, 1);
    init_alloc(); // as the next game's start-up does
    // Kind 2 would weigh 33 against 10 for kind 1, so fifty draws in a row of kind 1 are next to
    // impossible unless the rebuilt table was filtered.
    for (int i = 0; i < 50; i++) {
        o = object_type{};
        ASSERT_TRUE(make_object(&o, false, false, current_obj_theme));
        ASSERT_EQ(o.k_idx, 1) << "draw " << i;
    }
}

// The sample module's scripts greet the player on arriving at a level and ring the town bell once, some
// world steps later, through the utility package.
TEST_F(startup, the_sample_scripts_greet_and_ring_the_bell_once) {
    init_game();
    // Capturing starts after init_game so that start-up messages do not get into the exact
    // comparison below.
    shown_start();
    player->town_num = 1; // the bell is heard in a town
    process_hooks(HOOK_NEW_LEVEL, "(d)", 0);
    // The 200 steps leave room for the bell's delay and for a second ring, which would show up as
    // a third message.
    for (int step = 0; step < 200; step++)
        process_timers();
    std::vector<std::string> said = shown();
    shown_stop();
    EXPECT_EQ(said, (std::vector<std::string>{"You take in your new surroundings.",
                                              "A bell rings somewhere in the town."}));
    // The head is read again on each pass, since del_timer takes it out of the list. Timers are
    // global and would otherwise run on in later tests.
    while (first_timer)
        del_timer(first_timer);
}

TEST_F(startup, link_artifact_sets_marks_only_members) {
    init_game();
    link_artifact_sets();
    for (int a = 0; a < max_a_idx; a++) {
        int set = a_info[a].set;
        // A negative set number means the artifact belongs to no set, and it must not be used as
        // an index.
        if (set < 0) continue;
        bool listed = false;
        for (int k = 0; k < set_info[set].num; k++)
            listed = listed || set_info[set].arts[k].a_idx == a;
        EXPECT_TRUE(listed) << a;
    }
}

using startup_death = startup;

TEST_F(startup_death, fatal_paths_end_with_their_messages) {
    struct fatal_case {
        const char* what;
        const char* removed;
        // The clock goes with the file removed: news2.txt is only looked for at an even second, so
        // its absence would go unnoticed with the odd clock.
        long (*clock)();
        const char* message;
    } cases[] = {
        {"news file", "file/news.txt", odd_second,
         "Cannot access the '.*/file/news.txt' file!\n.*The 'lib' directory is probably missing or "
         "broken.\n.*Perhaps the archive was not extracted correctly.\n.*See the 'README' file for more "
         "information.\n.*Fatal Error."},
        {"second news file", "file/news2.txt", even_second, "Cannot access the '.*/file/news2.txt' file!"},
        {"score folder", "apex", odd_second,
         "Cannot create the '.*/apex/scores.raw' file!(.|\n)*Fatal Error."},
        {"limits file", "edit/misc.txt", odd_second, "Cannot initialise misc. values"},
    };
    for (const fatal_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The body runs in a child process that must exit with 255, and the message is a regular
        // expression matched against its error output.
        EXPECT_EXIT(
            {
                lib.remove(c.removed);
                startup_clock_seconds = c.clock;
                init_game();
            },
            testing::ExitedWithCode(255), c.message);
    }
}

// A reference that a loader's own checks would have refused still stops the start-up when it is found
// after loading, naming the file, the record and the reference.
TEST_F(startup_death, the_validation_pass_names_the_file_and_record) {
    // The start-up runs outside the checked statement, so the exit can only come from the
    // validation. The bad guardian is set in the child process alone, and its number is matched by
    // a pattern because it depends on the sample's race count.
    init_game();
    EXPECT_EXIT(
        {
            d_info[1].final_guardian = max_r_idx + 5;
            validate_info_arrays();
        },
        testing::ExitedWithCode(255), "Record 1 of 'd_info.txt' names final guardian [0-9]+, which does not exist.");
}

// Regression: the table's size is 16 bits, and more entries than that wrapped it.
TEST_F(startup_death, more_allocation_entries_than_the_table_holds_end_the_start_up) {
    // Kind 0 is not counted, so 8999 kinds with 4 chances each give 35996 entries. The vector's
    // storage stands in for the kind table and stays alive because init_alloc exits before the
    // block ends.
    EXPECT_EXIT(
        {
            std::vector<object_kind> kinds(9000);
            for (object_kind& k : kinds)
                for (int s = 0; s < 4; s++)
                    k.chance[s] = 1;
            k_info = kinds.data();
            max_k_idx = u16(kinds.size());
            init_alloc();
        },
        testing::ExitedWithCode(255),
        "The object allocation table would hold 35996 entries, more than its 32767.");
}

TEST_F(startup_death, no_town_objects_or_monsters_end_the_start_up) {
    init_game();
    // Moving every used slot to level 5 leaves no object at level 0. The change stays in the child
    // process, so the monster case below still starts with good objects and gets past this check.
    EXPECT_EXIT(
        {
            for (int k = 1; k < max_k_idx; k++)
                for (int s = 0; s < 4; s++)
                    if (k_info[k].chance[s]) k_info[k].locale[s] = 5;
            init_alloc();
        },
        testing::ExitedWithCode(255), "No town objects!");
    EXPECT_EXIT(
        {
            for (int r = 1; r < max_r_idx; r++)
                if (r_info[r].level == 0) r_info[r].rarity = 0;
            init_alloc();
        },
        testing::ExitedWithCode(255), "No town monsters!");
}

} // namespace
