// The module menu: moving and picking in menus of 1, 2, 6 and 30 modules, the menu run on a headless
// terminal, the title, and the folders a module re-points.
#include <gtest/gtest.h>

#include <string>

#include "foundation/exits.h"
#include "foundation/script_host.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

namespace {

TEST(module_menu, moving_stays_inside_the_menu) {
    struct move_case {
        int n, c;
        char key;
        int want;
    } cases[] = {
        // Six modules, as the menu lays them out: rows of four.
        {6, 1, '8', 3},
        {6, 3, '2', 1},
        {6, 0, '4', 5},
        {6, 5, '6', 0},
        {6, 1, '2', 5},
        {6, 5, '8', 1},
        {6, 2, 'x', 2},
        // Fewer than four: moving up from the first row once gave a negative index.
        {2, 0, '8', 0},
        {2, 1, '8', 1},
        {2, 0, '2', 0},
        {2, 1, '6', 0},
        {2, 0, '4', 1},
        {3, 0, '8', 2},
        {3, 1, '2', 2},
        // One module: every move stays on it.
        {1, 0, '8', 0},
        {1, 0, '2', 0},
        {1, 0, '4', 0},
        {1, 0, '6', 0},
        // Thirty modules: wrapping at both ends.
        {30, 29, '6', 0},
        {30, 0, '4', 29},
        {30, 28, '2', 2},
        {30, 1, '8', 27},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " modules, from " + std::to_string(c.c) + " with " + c.key);
        EXPECT_EQ(module_menu_move(c.c, c.n, c.key), c.want);
    }
    // Every move from every place of small menus lands inside them.
    for (int n = 1; n <= 9; n++)
        for (int c = 0; c < n; c++)
            for (char key : {'2', '4', '6', '8'}) {
                int to = module_menu_move(c, n, key);
                EXPECT_TRUE(to >= 0 && to < n) << n << " " << c << " " << key;
            }
}

TEST(module_menu, picking_by_return_and_by_letter) {
    struct pick_case {
        int n, c;
        char key;
        int want;
    } cases[] = {
        {30, 27, '\r', 27}, {30, 0, 'B', 27}, {30, 0, 'a', 0},    {30, 0, 'z', 25}, {30, 0, 'D', 29},
        {30, 0, 'E', -1},   {6, 0, 'f', 5},   {6, 0, 'g', -1},    {6, 0, 'A', -1},  {2, 1, '\r', 1},
        {1, 0, '\r', 0},    {6, 2, '2', -1},  {6, 2, '\x1b', -1},
    };
    for (const pick_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " modules, key " + std::to_string(int(c.key)));
        EXPECT_EQ(module_menu_pick(c.c, c.n, c.key), c.want);
    }
}

// A module list of n modules named "Module 0" ... and, at index named_at, one named name.
std::string module_list(int n, int named_at = -1, const char* name = "") {
    return "for i = 0, " + std::to_string(n - 1) +
           " do\n"
           "  local name = 'Module ' .. i\n"
           "  if i == " +
           std::to_string(named_at) + " then name = '" + name +
           "' end\n"
           "  add_module { name = name, desc = 'The module ' .. i .. '\\nsecond line', version = {1, 2, i} "
           "}\n"
           "end\n";
}

struct module_choice : testing::Test {
    temp_lib lib;
    headless_session session;
    void TearDown() override {
        program_title[0] = '\0';
        lib.use();
    }
};

TEST_F(module_choice, one_module_is_chosen_without_a_menu) {
    lib.write("mods/modules.lua", module_list(1));
    choose_game_module();
    EXPECT_STREQ(game_module, "Module 0");
    EXPECT_EQ(screen_text(session.backend).find("Welcome"), std::string::npos);
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

TEST_F(module_choice, thirty_modules_the_menu_and_a_letter) {
    lib.write("mods/modules.lua", module_list(30, 27, "Sample"));
    session.backend.type_text("6");
    session.backend.type_text("B");
    choose_game_module();
    EXPECT_STREQ(game_module, "Sample");
    EXPECT_EQ(module_version[2], 27);
    std::string screen = screen_text(session.backend);
    EXPECT_NE(screen.find("Welcome to Vyre, you must select a module to play,"), std::string::npos);
    EXPECT_NE(screen.find(" a) Module 0"), std::string::npos);
    EXPECT_NE(screen.find("[b] Module 1"), std::string::npos); // highlighted after "6"
    EXPECT_NE(screen.find("The module 1"), std::string::npos);
    EXPECT_NE(screen.find(" B) Sample"), std::string::npos);
    // A module that is not the engine's own names the program.
    EXPECT_EQ(session.backend.title(), "Dravel: Sample");
}

TEST_F(module_choice, return_selects_the_highlight_after_moving) {
    lib.write("mods/modules.lua", module_list(6));
    session.backend.type_text("8"); // from 0 up a row: (0 - 4) modulo 6 = 2
    session.backend.type_text("\r");
    choose_game_module();
    EXPECT_STREQ(game_module, "Module 2");
}

TEST_F(module_choice, two_modules_moving_up_stays_in_the_menu) {
    lib.write("mods/modules.lua", module_list(2));
    session.backend.type_text("8");
    session.backend.type_text("8");
    session.backend.type_text("6");
    session.backend.type_text("\r");
    choose_game_module();
    EXPECT_STREQ(game_module, "Module 1");
}

TEST_F(module_choice, the_engines_own_module_keeps_the_title) {
    lib.write("mods/modules.lua", module_list(1, 0, "Vyre"));
    choose_game_module();
    EXPECT_STREQ(game_module, "Vyre");
    EXPECT_EQ(program_title[0], '\0');
    EXPECT_NE(session.backend.title(), "Dravel: Vyre");
}

TEST_F(module_choice, module_reset_dir_points_into_the_module) {
    std::string mods = OSTVALE_DIR_MODULES;
    std::string edit = OSTVALE_DIR_EDIT;
    EXPECT_STREQ(module_reset_dir("edit", "sample"), (mods + "/sample/edit").c_str());
    EXPECT_EQ(OSTVALE_DIR_EDIT, mods + "/sample/edit");
    std::string file = OSTVALE_DIR_FILE;
    EXPECT_EQ(module_reset_dir("nosuch", "sample"), nullptr);
    EXPECT_EQ(OSTVALE_DIR_FILE, file);
    // The module scripts reach it too.
    module_script_bindings();
    EXPECT_STREQ(string_exec_lua("return module_reset_dir('file', 'other')"), (mods + "/other/file").c_str());
    EXPECT_EQ(OSTVALE_DIR_FILE, mods + "/other/file");
}

using module_choice_death = module_choice;

TEST_F(module_choice_death, escape_ends_the_program_normally) {
    lib.write("mods/modules.lua", module_list(6));
    session.backend.type_text("\x1b");
    EXPECT_EXIT(choose_game_module(), testing::ExitedWithCode(0), "");
}

// With no module the menu would divide by zero: the start-up ends with a message instead.
TEST_F(module_choice_death, no_module_ends_the_start_up) {
    struct empty_case {
        const char* what;
        const char* list; // NULL: no modules.lua at all
    } cases[] = {
        {"empty list", "-- nothing installed\n"}, {"missing list", nullptr}, {"broken list", "add_module {"}};
    for (const empty_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.list)
            lib.write("mods/modules.lua", c.list);
        else
            lib.remove("mods/modules.lua");
        // The complaint about the list waits for the player to read it.
        for (int i = 0; i < 8; i++)
            session.backend.type_text(" ");
        EXPECT_EXIT(choose_game_module(), testing::ExitedWithCode(255), "No game module is installed");
    }
}

} // namespace
