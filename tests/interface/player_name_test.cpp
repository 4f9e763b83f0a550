// The name prompt of the character sheet: a new name is taken, held to the sheet's field, an empty one
// asked again, Escape keeps the old one, and the savefile keeps its name either way.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/screen_text.h"
#include "interface/player_name.h"
#include "support/headless_session.h"
#include "support/key_script.h"

namespace {

TEST(player_name, the_prompt_takes_a_new_name_or_keeps_the_old) {
    struct row {
        const char* keys;
        const char* name;
    };
    const row rows[] = {
        {"Mira{Return}", "Mira"},
        {"{Return}", "Old Name"}, // accepting the shown name keeps it
        {"Mira{Escape}", "Old Name"},
        // A longer name ran into "Age": it is held to the sheet's field of 22.
        {"0123456789012345678901234567890123{Return}", "0123456789012345678901"},
        // A name of nothing or of blanks is asked again.
        {"{Backspace}{Return}Mira{Return}", "Mira"},
        {"   {Return}Ann{Return}", "Ann"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.keys);
        headless_session session;
        std::strcpy(player_name, "Old Name");
        std::strcpy(savefile_base, "hero");
        set_savefile_path();
        std::string path = savefile_path;
        prt("row 22 before", 22, 0);
        put_str_white("Age", 2, 32);
        test_keys::type_each(session.backend, r.keys);
        ask_player_name();
        EXPECT_STREQ(player_name, r.name);
        // Renaming the character never renames the savefile.
        EXPECT_STREQ(savefile_base, "hero");
        EXPECT_EQ(std::string(savefile_path), path);
        std::string screen = term_text(session.term());
        std::string row2 = screen.substr(0, screen.find('\n', screen.find('\n', screen.find('\n') + 1) + 1));
        EXPECT_NE(row2.find("\n" + std::string(9, ' ') + r.name), std::string::npos) << screen;
        EXPECT_EQ(screen.find("ESCAPE"), std::string::npos) << "the help line is cleared";
        EXPECT_EQ(screen.find("row 22 before"), std::string::npos);
        EXPECT_EQ(session.term()->current->attrs[2][9], TERM_L_BLUE);
        EXPECT_EQ(row2.substr(row2.rfind('\n') + 1 + 32, 3), "Age") << screen;
    }
    player_name[0] = 0;
    savefile_base[0] = 0;
    savefile_path[0] = 0;
}

} // namespace
