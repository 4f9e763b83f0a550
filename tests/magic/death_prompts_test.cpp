// The prompts a fight can end in: keys typed during the fight answer none of them, and a screen dump
// asked for at the death is written and named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "magic/player_damage.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

struct death_prompts : testing::Test {
    monster_fixture world;
    headless_session session;
    temp_dir user;
    std::string user_dir = user.path + "/";
    char* saved_user = nullptr;

    void SetUp() override {
        shown_start();
        saved_user = OSTVALE_DIR_USER;
        OSTVALE_DIR_USER = user_dir.data();
        player_dead = FALSE;
        player->mhp = player->chp = 100;
    }
    void TearDown() override {
        OSTVALE_DIR_USER = saved_user;
        player_dead = FALSE;
        hitpoint_warn = 0;
        shown_stop();
    }
    // Keys held down in the fight: already waiting when the game asks.
    void typed_in_the_fight(const std::string& keys) { session.backend.type_text(keys.c_str(), true); }
    bool said(const std::string& text) const {
        for (const std::string& line : shown())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string user_file(const std::string& name) const {
        std::ifstream in(user.file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Held keys answered "Dump the screen?" and then filled the dump's name ("55555...").
TEST_F(death_prompts, keys_typed_in_the_fight_do_not_answer_the_death) {
    typed_in_the_fight("y55555");
    test_keys::type_each(session.backend, "n");
    take_hit(500, "a cave rat");
    EXPECT_TRUE(player_dead);
    EXPECT_EQ(session.backend.script_groups_left(), 0u) << "the question took a key typed before it";
    EXPECT_TRUE(std::filesystem::is_empty(user.path));
}

// Keys typed ahead passed the low hit-point warning before it could be read.
TEST_F(death_prompts, the_low_hit_point_warning_waits_for_a_new_key) {
    hitpoint_warn = 5;
    typed_in_the_fight("5");
    test_keys::type_each(session.backend, "x");
    take_hit(60, "a cave rat");
    EXPECT_TRUE(said("*** LOW HITPOINT WARNING! ***"));
    EXPECT_EQ(inkey(), 'x');
}

// Answering yes wrote no file and said nothing.
TEST_F(death_prompts, a_screen_dump_at_the_death_is_written_and_named) {
    struct dump_case {
        const char* keys;
        const char* file;
        const char* said;
    };
    const dump_case cases[] = {
        {"y{Return}", "dummy.htm", "Dump saved to "},
        {"y{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}"
         "no folder/last.htm{Return}",
         "", "The dump could not be written to "},
    };
    for (const dump_case& c : cases) {
        SCOPED_TRACE(c.keys);
        player_dead = FALSE;
        player->chp = 100;
        shown_clear();
        test_keys::type_each(session.backend, c.keys);
        // Below the map area, where the dump keeps the screen's own cells.
        Term_putstr(0, 23, -1, TERM_WHITE, "The cave rat bites you & <flees>.");
        take_hit(500, "a cave rat");
        EXPECT_TRUE(said(std::string(c.said) + user.path)) << c.said;
        if (!c.file[0]) continue;
        std::string page = user_file(c.file);
        EXPECT_EQ(page.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n", 0), 0u) << page;
        EXPECT_NE(page.find("The cave rat bites you &amp; &lt;flees&gt;."), std::string::npos) << page;
        EXPECT_EQ(page.find("Dump the screen?"), std::string::npos) << page;
    }
}

} // namespace
