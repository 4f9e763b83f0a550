// The utility script package as a module's scripts meet it: its records, globals and constants by name,
// its functions with right and wrong arguments, timers, lists, the temporary file and scripted levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_generators.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "foundation/timers.h"
#include "interface/targeting.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/lua_snippets.h"
#include "support/map_picture.h"
#include "support/shown_messages.h"
#include "support/view_plane_check.h"

namespace {

struct util_package : testing::Test {
    lua_State* L = script_host_state();
    headless_session session;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        input_state_reset();
    }

    std::string run(const std::string& code) { return run_lua(L, code); }
};

const std::string refused_number =
    "error: invalid type in variable assignment.\n     value is 'number'; 'number' expected.\n";

} // namespace

TEST_F(util_package, constants_and_globals_are_there_by_name) {
    run_table(
        L,
        {
            {"return TRUE, FALSE, ESCAPE", "1,0,27"},
            {"return TERM_DARK, TERM_L_BLUE, TERM_L_UMBER", "0,14,15"},
            {"return HOOK_MONSTER_DEATH, HOOK_AIM, HOOK_GAME_START, HOOK_DEBUG_COMMAND", "0,24,72,76"},
            {"return FF1_NO_WALK, FF1_DOOR, FF1_SUPPORT_GROWTH", "1,4096,262144"},
            {"return max_bact", "54"},
            {"return adj_str_blow[1], adj_str_blow[38], adj_dex_ta[5], adj_con_mhp[1]", "3,240,128,123"},
            {"return adj_mag_fail[1], adj_mag_fail[38], adj_mag_stat[1], adj_mag_stat[38]", "99,0,0,20"},
            {"return adj_str_blow[39]", "error: array indexing out of range."},
            {"return adj_str_blow[0]", "error: array indexing out of range."},
            {"adj_str_dig[1] = 7 local v = adj_str_dig[1] adj_str_dig[1] = 0 return v", "7"},
            {"return ddx[ddd[1] + 1], ddy[ddd[1] + 1]", "0,1"},
            {"return ddx[0]", "error: array indexing out of range."},
            {"return ddy[11]", "error: array indexing out of range."},
            {"return option_ingame_help", "1"},
            {"return OSTVALE_SYS, OSTVALE_KEYBOARD", "win,0"},
            {"return type(cave_type), type(timer_type), type(list_type)", "table,table,table"},
        });
}

// The direction tables are the scripts' to change, and the engine follows them.
TEST_F(util_package, the_direction_tables_can_be_written) {
    EXPECT_EQ(run("ddx[2] = 5 return ddx[2]"), "5");
    EXPECT_EQ(ddx[1], 5);
    run("ddx[2] = -1");
    EXPECT_EQ(ddx[1], -1);
}

// Regression: the level size took any value, and every level loop then ran past the map storage.
TEST_F(util_package, the_level_size_stays_inside_the_map) {
    s16 wid = cur_wid, hgt = cur_hgt;
    run_table(L, {
                         {"cur_wid = 500 return cur_wid", refused_number},
                         {"cur_hgt = 0", refused_number},
                         {"cur_wid = 198 cur_hgt = 66 return cur_wid, cur_hgt", "198,66"},
                     });
    cur_wid = wid;
    cur_hgt = hgt;
}

TEST_F(util_package, text_and_number_functions) {
    run_table(L, {
                         {"return path_build('dir', 'file')", "dir/file"},
                         {"return path_build('', 'file')", "file"},
                         {"return path_build('dir', '~file')", "~file"},
                         // A nil text reached path_build as a null pointer.
                         {"return type(path_build('x', nil))", "string"},
                         {"return path_build('dir', {})", fail_f("path_build", 2, "table", "string")},
                         {"return path_build('dir')", fail_f("path_build", 2, "[no object]", "string")},
                         {"return value_scale(5, 10, 100, 0), rescale(5, 10, 100)", "50,50"},
                         {"return bst(0, 12345) >= 0", "true"},
                         {"return get_player_race_name(99, 99)", ""},
                         {"return quark_str(quark_add('a quark'))", "a quark"},
                         {"return Term_save(), Term_load()", "0,0"},
                         {"return exec_lua('return 6 * 7'), string_exec_lua('return \"text\"')", "42,text"},
                         {"return vyre_dofile_anywhere('/nowhere', 'missing.lua', 0)", "0"},
                         {"return file_exist('/nowhere/at/all')", "0"},
                         {"return change_option('no such option', 1)", "0"},
                         {"return player_name() ~= nil", "true"},
                     });
    // Only the change_option warning was shown: the quiet dofile said nothing.
    std::vector<std::string> said = shown();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Warning, change_option could'nt find option 'no such option'");
}

TEST_F(util_package, repeat_pull_gives_its_default_when_nothing_is_stored) {
    repeat_check();
    run_table(L, {
                         {"return repeat_pull()", "0,0"},
                         {"return repeat_pull(7)", "0,7"},
                     });
}

TEST_F(util_package, keys_prompts_and_boxes) {
    test_keys::type_each(session.backend, "{Escape}a");
    EXPECT_EQ(run("return get_com('Which?')"), "0,0");
    EXPECT_EQ(run("return get_com('Which?')"), "1,97");
    test_keys::type_each(session.backend, "{Escape}");
    EXPECT_EQ(run("return '[' .. input_box('Name?', 200) .. ']'"), "[]");
    test_keys::type_each(session.backend, "hello{Return}");
    EXPECT_EQ(run("return input_box('Name?', 200)"), "hello");
}

// Regression: the line editor wrote up to its length into a copy as long as the script's text.
TEST_F(util_package, the_line_editor_gets_its_whole_buffer) {
    std::string long_text(70, 'x');
    test_keys::type_each(session.backend, long_text + "{Return}");
    EXPECT_EQ(run("return askfor_aux('', 70)"), "1," + long_text);
    test_keys::type_each(session.backend, std::string(60, 'y') + "{Return}");
    EXPECT_EQ(run("return get_string('p', 'ab', 60)"), "1," + std::string(60, 'y'));
    test_keys::type_each(session.backend, "{Escape}");
    EXPECT_EQ(run("return askfor_aux('abc', 5000)"), "0,");
    EXPECT_EQ(run("return askfor_aux('abc')"), fail_f("askfor_aux", 2, "[no object]", "number"));
}

// Regression: a script got only the truth value and never the text the player typed.
TEST_F(util_package, the_line_editor_gives_the_script_the_text_typed) {
    test_keys::type_each(session.backend, "{Return}");
    EXPECT_EQ(run("return get_string('Name? ', 'Arin', 20)"), "1,Arin") << "the default accepted";
    test_keys::type_each(session.backend, "Tomas{Return}");
    EXPECT_EQ(run("return askfor_aux('Arin', 20)"), "1,Tomas") << "typing replaces the default";
    test_keys::type_each(session.backend, "Sam{Escape}");
    EXPECT_EQ(run("return get_string('Name? ', 'Arin', 20)"), "0,");
}

TEST_F(util_package, grids_and_targets) {
    cave_fixture cave_tables;
    cave_tables.set_flags(1, FF1_FLOOR);
    cave_tables.set_flags(2, FF1_WALL);
    cave_tables.set_flags(3, FF1_DOOR);
    cave_grid[3][4].feat = 1;
    cave_grid[3][5].feat = 2;
    cave_grid[3][6].feat = 3;
    player->py = 5;
    player->px = 7;
    target_who = 0;
    run_table(
        L,
        {
            {"return cave(-1, 0), cave(66, 0), cave(0, 198)", "nil,nil,nil"},
            {"return cave(3, 4).feat, cave(3, 5).feat", "1,2"},
            {"cave(3, 4).mana = 9 return cave(3, 4).mana", "9"},
            // A script's write of the info word reaches the view's copy of the sight bits too.
            {"cave(3, 4).info = 130 return cave(3, 4).info", "130"},
            {"return cave_is(cave(3, 4), FF1_WALL + FF1_DOOR), cave_is(cave(3, 5), FF1_WALL + FF1_DOOR), "
             "cave_is(cave(3, 6), FF1_WALL + FF1_DOOR)",
             "0,1,1"},
            {"return cave_is(nil, FF1_WALL)", "0"},
            {"return get_target(6)", "5,107"},
            {"return get_target(5)", "5,7"},
            {"return get_target(11)", "5,7"},
            {"set_target(10, 20) return get_target(5)", "10,20"},
            {"return target_who, target_row, target_col", "-1,10,20"},
            {"return alloc_room(0, 0, 5, 7, 1, 2, 3, 4)", "0,1,2,3,4"},
            {"return alloc_room(0, 0, 5, 7)", "0,0,0,0,0"},
        });
    EXPECT_EQ(cave_grid[3][4].mana, 9);
    EXPECT_EQ(view_plane[3][4] & VIEW_PLANE_FLAGS, VIEW_PLANE_GLOW | VIEW_PLANE_WALL);
    EXPECT_EQ(view_plane_drift(), "in step");
    target_who = 0;
}

// Holds shut a script reading a grid's info word without the seen, in-view and player-lit marks the
// sweep left there, and a script's clearing of them that the engine does not see.
TEST_F(util_package, scripts_see_the_view_marks_in_the_info_word) {
    const s16 py = player->py, px = player->px, lite = player->cur_lite;
    {
        map_picture map({
            "#########",
            "#%%%%%%%#",
            "#%,,,,,%#",
            "#%,*,,,.#",
            "#%%%%%%%#",
            "#########",
        });
        player->cur_lite = 1;
        update_view();
        struct mark_case {
            int y, x;
            u16 marks;
        };
        for (const mark_case& c : {mark_case{3, 4, CAVE_VIEW | CAVE_SEEN | CAVE_PLIT},
                                   mark_case{3, 6, CAVE_VIEW | CAVE_SEEN}, mark_case{3, 7, CAVE_VIEW}}) {
            SCOPED_TRACE(testing::Message() << c.y << "," << c.x);
            std::string grid = "cave(" + std::to_string(c.y) + ", " + std::to_string(c.x) + ")";
            EXPECT_EQ(run("return " + grid + ".info"), std::to_string(cave_info_shown(c.y, c.x)));
            EXPECT_EQ(run("return " + grid + ".info & (CAVE_VIEW | CAVE_SEEN | CAVE_PLIT)"),
                      std::to_string(c.marks));
        }
        run("local c = cave(3, 6) c.info = c.info & ~CAVE_SEEN");
        EXPECT_EQ(cave_info_shown(3, 6) & CAVE_SEEN, 0);
        EXPECT_EQ(view_plane_drift(), "in step");
        view_n = 0;
    }
    player->py = py;
    player->px = px;
    player->cur_lite = lite;
}

TEST_F(util_package, maps_are_measured_and_built) {
    cave_fixture cave_tables;
    const char* map = "F:#:1\\nD:###\\nD:###\\nD:###\\n";
    EXPECT_EQ(run(std::string("return get_map_size(1, '") + map + "', 9, 9)"), "3,3");
    EXPECT_EQ(cave_grid[2][2].feat, 0); // measuring builds nothing
    EXPECT_EQ(run(std::string("return load_map(1, '") + map + "')"), "5,5");
    for (int y = 2; y <= 4; y++)
        for (int x = 2; x <= 4; x++)
            EXPECT_EQ(cave_grid[y][x].feat, 1) << y << "," << x;
    EXPECT_EQ(cave_grid[5][5].feat, 0);
}

TEST_F(util_package, timers_live_as_long_as_their_engine_records) {
    run("ticks = 0 function tick() ticks = ticks + 1 end");
    run_table(L, {
                         {"t1 = new_timer('tick', 3) return t1.enabled, t1.countdown, t1.delay", "0,3,3"},
                         {"t2 = new_timer('tick', 2) return t2.next == t1", "true"},
                         // Neither may make the list a ring, which the world step would walk for ever.
                         {"t1.next = t2", "error: invalid type in variable assignment.\n     value is "
                                          "'timer_type'; 'timer_type' expected.\n"},
                         {"t2.next = t2", "error: invalid type in variable assignment.\n     value is "
                                          "'timer_type'; 'timer_type' expected.\n"},
                         {"t2.next = t1 return t2.next == t1", "true"},
                         // The timer owns its callback's text: an assigned one is a copy it frees.
                         {"t1.callback = 'to' .. 'ck' return t1.callback", "tock"},
                         {"t1.callback = 'tick' t1.enabled = 1 t1.countdown = 1 return t1.countdown", "1"},
                     });
    process_timers();
    EXPECT_EQ(run("return ticks, t1.countdown"), "1,3");
    run_table(L, {
                         {"del_timer(t1) return t1.delay", "error: invalid 'self'"},
                         {"del_timer(t2) del_timer(t2)", ""},
                     });
    EXPECT_EQ(first_timer, nullptr);
    std::vector<std::string> said = shown();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Unknown timer!");
}

TEST_F(util_package, lists_keep_to_their_slots) {
    run_table(
        L,
        {
            {"l = create_list(3) add_to_list(l, 0, 'first') add_to_list(l, 1, 'second') "
             "add_to_list(l, 1, 'again') add_to_list(l, 3, 'past the end') add_to_list(l, -1, 'before')",
             ""},
            {"display_list(2, 2, 10, 20, 'A list', l, 99, 0, 1, TERM_YELLOW)", ""},
            {"delete_list(l, 99)", ""},
            // The freed list stands for no list.
            {"add_to_list(l, 0, 'after') return l.anything", "error: invalid 'self'"},
            {"add_to_list(nil, 0, 'none') display_list(0, 0, 5, 5, 't', nil, 3, 0, 0, 1)", ""},
        });
    std::string screen = term_text(session.term());
    EXPECT_NE(screen.find("first"), std::string::npos);
    EXPECT_NE(screen.find("again"), std::string::npos);
    EXPECT_EQ(screen.find("past the end"), std::string::npos);
}

// print_hook writes the text as it stands into the temporary file, which only the scripts' own close
// closes; an engine file lent to print_hook_file is left open.
TEST_F(util_package, the_temporary_file_and_print_hook) {
    run("make_temp_file() make_temp_file() print_hook('%d and 50% ') print_hook('as they stand')");
    std::string name = run("return get_temp_name()");
    run("close_temp_file()");
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "%d and 50% as they stand");
    run("end_temp_file()");
    EXPECT_FALSE(std::ifstream(name).good());

    FILE* engine_file = std::tmpfile();
    ASSERT_NE(engine_file, nullptr);
    print_hook_file = engine_file;
    run("close_temp_file() print_hook('into the dump')");
    EXPECT_EQ(print_hook_file, engine_file);
    std::rewind(engine_file);
    char got[32] = {};
    EXPECT_NE(std::fgets(got, sizeof got, engine_file), nullptr);
    EXPECT_STREQ(got, "into the dump");
    print_hook_file = nullptr;
    std::fclose(engine_file);
}

// The engine frees the folder texts and the module name when it sets them again, so what a script
// assigns is the engine's own copy.
TEST_F(util_package, folder_texts_and_the_module_name_are_the_engines_copies) {
    run_table(
        L,
        {
            {"saved_user = OSTVALE_DIR_USER OSTVALE_DIR_USER = '/tmp/' .. 'elsewhere' "
             "collectgarbage() return OSTVALE_DIR_USER",
             "/tmp/elsewhere"},
            {"OSTVALE_DIR_USER = saved_user return OSTVALE_DIR_USER == saved_user", "true"},
            {"saved_module = game_module game_module = 'A ' .. 'module' collectgarbage() return game_module",
             "A module"},
            {"game_module = saved_module", ""},
        });
}

// A generator registered from a script is the newest of its name, and its levels are built by the
// script's level_generate: its low byte says whether the level was made.
TEST_F(util_package, a_scripted_generator_builds_through_level_generate) {
    run("built = {} function level_generate(name) built[#built + 1] = name "
        "if name == 'good' then return 257 end return 256 end");
    run("add_scripted_generator('good', 1, 0, 1, 0) add_scripted_generator('dungeon', 1, 1, 1, 1)");
    const level_generator_type* g = level_generators;
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->name, "dungeon"); // the newest shadows the built-in generator of that name
    EXPECT_FALSE(g->builder("dungeon"));
    ASSERT_NE(g->next, nullptr);
    EXPECT_STREQ(g->next->name, "good");
    EXPECT_EQ(g->next->stairs, 1);
    EXPECT_EQ(g->next->monsters, 0);
    EXPECT_TRUE(g->next->builder("good"));
    EXPECT_EQ(run("return built[1], built[2]"), "dungeon,good");
    run("level_generate = nil");
    EXPECT_FALSE(g->next->builder("good")); // no script function: the attempt fails
}
