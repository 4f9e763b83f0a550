// The list of saved characters and the chooser: reading and rewriting the list, names that are no plain
// file names, more entries than the list holds, and the chooser's keys.
#include <gtest/gtest.h>

#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"
#include "support/quit_catcher.h"
#include "interface/notes.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/player_info.h"
#include "player/player_type.h"
#include "interface/savefile_names.h"
#include "player/savefile_list.h"

namespace {

class savefile_list_file : public testing::Test {
  protected:
    temp_dir dir;
    char* saved_dir = nullptr;
    char* saved_module = nullptr;
    std::string save_dir;
    std::string module_name = "Vyre";
    void SetUp() override {
        shown_start();
        player_world_start();
        saved_dir = OSTVALE_DIR_SAVE;
        saved_module = game_module;
        save_dir = dir.path;
        OSTVALE_DIR_SAVE = save_dir.data();
        game_module = module_name.data();
        exec_lua("function module_savefile_loadable(m) if m == 'Vyre' then return 1 end return 0 end");
    }
    void TearDown() override {
        exec_lua("module_savefile_loadable = nil");
        OSTVALE_DIR_SAVE = saved_dir;
        game_module = saved_module;
        savefile_base[0] = savefile_path[0] = 0;
        player_name[0] = 0;
        player_world_stop();
        shown_stop();
    }
    void savefiles(std::initializer_list<const char*> names) {
        for (const char* n : names)
            dir.write(n, "save");
    }
    void list(const std::string& text) { dir.write("global.svg", text); }
    std::string list_text() const {
        std::ifstream f(dir.file("global.svg"));
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(savefile_list_file, EntriesKeepModuleStateNameAndDescription) {
    savefiles({"Ann", "Bob"});
    list("Vyre@1Ann@Ann, the Human Warrior is alive\n0Bob@Bob, an old entry\n");
    ASSERT_EQ(load_savefile_list(), 2);
    EXPECT_STREQ(savefile_list[0].module, "Vyre");
    EXPECT_TRUE(savefile_list[0].alive);
    EXPECT_STREQ(savefile_list[0].name, "Ann");
    EXPECT_STREQ(savefile_list[0].desc, "Ann, the Human Warrior is alive");
    EXPECT_STREQ(savefile_list[1].module, "Vyre");
    EXPECT_FALSE(savefile_list[1].alive);
    EXPECT_STREQ(savefile_list[1].desc, "Bob, an old entry");
}

TEST_F(savefile_list_file, EntriesWhoseSavefileIsGoneDropOut) {
    savefiles({"Ann"});
    list("Vyre@1Ann@here\nVyre@1Gone@deleted\n");
    ASSERT_EQ(load_savefile_list(), 1);
    EXPECT_STREQ(savefile_list[0].name, "Ann");
}

TEST_F(savefile_list_file, AMissingListIsEmpty) {
    EXPECT_EQ(load_savefile_list(), 0);
}

// Names in the list go into paths that are opened and deleted: only plain file names are taken.
TEST_F(savefile_list_file, NamesThatAreNotPlainFileNamesAreRefused) {
    const char* bad[] = {"../Ann", "/etc/passwd", "a/b", "a\\b", ".hidden", "", "..", "averyveryverylongname", "war@1"};
    for (const char* name : bad) {
        EXPECT_FALSE(savefile_name_ok(name)) << name;
        EXPECT_NE(savefile_name_refusal(name), nullptr) << name;
    }
    for (const char* name : {"Ann", "Ann 2", "x.y", "A-b_c"})
        EXPECT_TRUE(savefile_name_ok(name)) << name;
    dir.write("outside", "save");
    std::string sub = dir.path + "/saves";
    dir.write("saves/Ann", "save");
    save_dir = sub;
    OSTVALE_DIR_SAVE = save_dir.data();
    dir.write("saves/global.svg", "Vyre@1../outside@climbs out\nVyre@1Ann@fine\n");
    ASSERT_EQ(load_savefile_list(), 1);
    EXPECT_STREQ(savefile_list[0].name, "Ann");
}

TEST_F(savefile_list_file, TheCurrentCharacterIsWrittenFirstAndOnlyOnce) {
    savefiles({"Ann", "Bob", "Cid"});
    list("Vyre@1Ann@Ann, an old line\nOther@0Bob@Bob of another module\nVyre@1Cid@Cid\n");
    savefile_name_set("Ann");
    std::strcpy(player_name, "Ann");
    char race_names[] = "\0Human";
    char* saved_names = rp_name;
    rp_name = race_names;
    race_ptr->title = 1;
    spec_ptr->title = 1;
    player_dead = true;
    save_savefile_list();
    player_dead = false;
    rp_name = saved_names;
    EXPECT_EQ(list_text(),
              "Vyre@0Ann@Ann, the Human Warrior is dead\nOther@0Bob@Bob of another module\nVyre@1Cid@Cid\n");
}

// The list holds 46 entries; the file may hold more, and a rewrite must not lose them.
TEST_F(savefile_list_file, MoreEntriesThanTheListHoldsSurviveARewrite) {
    std::string text;
    for (int i = 0; i < 50; i++) {
        std::string name = "P" + std::to_string(i);
        dir.write(name, "save");
        text += "Vyre@1" + name + "@entry " + std::to_string(i) + "\n";
    }
    list(text);
    EXPECT_EQ(load_savefile_list(), SAVEFILE_LIST_MAX);
    EXPECT_EQ(savefile_list_extra.size(), 4u);
    savefile_name_set("P48");
    std::strcpy(player_name, "P48");
    save_savefile_list();
    std::string after = list_text();
    for (int i = 0; i < 50; i++) {
        std::string name = "@1P" + std::to_string(i) + "@";
        size_t first = after.find(name);
        ASSERT_NE(first, std::string::npos) << name;
        EXPECT_EQ(after.find(name, first + 1), std::string::npos) << name;
    }
    EXPECT_EQ(after.rfind("Vyre@1P48@P48, the", 0), 0u);
}

class savefile_chooser : public savefile_list_file {
  protected:
    headless_session session;
};

TEST_F(savefile_chooser, AListedCharacterIsLoadedByItsLetter) {
    savefiles({"Ann", "Bob"});
    list("Vyre@1Ann@Ann is alive\nOther@1Zed@not shown\nVyre@0Bob@Bob is dead\n");
    savefiles({"Zed"});
    test_keys::type_each(session.backend, "d");
    EXPECT_FALSE(choose_savefile());
    EXPECT_STREQ(savefile_base, "Bob");
    std::string screen = screen_text(session.backend);
    EXPECT_NE(screen.find("Welcome to Vyre!  To play you will need a character."), std::string::npos);
    EXPECT_NE(screen.find("[c] Ann"), std::string::npos);
    EXPECT_EQ(screen.find("Zed"), std::string::npos);
}

TEST_F(savefile_chooser, ANewCharacterGetsTheTypedSavefileName) {
    test_keys::type_each(session.backend, "{Return}Dora{Return}");
    EXPECT_TRUE(choose_savefile());
    EXPECT_STREQ(savefile_base, "Dora");
}

TEST_F(savefile_chooser, ATypedNameThatIsAPathIsRefused) {
    test_keys::type_each(session.backend, "a../x{Return}aEve{Return}");
    EXPECT_TRUE(choose_savefile());
    EXPECT_STREQ(savefile_base, "Eve");
}

TEST_F(savefile_chooser, BackspaceDeletesTheListedSavefileAfterAsking) {
    savefiles({"Ann", "Bob"});
    list("Vyre@1Ann@Ann\nVyre@1Bob@Bob\n");
    // The cursor starts on Ann; move to Bob, delete it, then load Ann.
    test_keys::type_each(session.backend, "6{Backspace}yc");
    EXPECT_FALSE(choose_savefile());
    EXPECT_STREQ(savefile_base, "Ann");
    EXPECT_FALSE(std::ifstream(dir.file("Bob")).good());
    EXPECT_TRUE(std::ifstream(dir.file("Ann")).good());
}

// A name with a blank was saved under its own name but listed under its cleaned base ("Odd_name"), a file
// that does not exist, so the character dropped out of the chooser; the notes file follows the savefile's
// own name whichever way it was chosen.
TEST_F(savefile_chooser, ANameWithABlankIsListedAndLoadedAsTyped) {
    test_keys::type_each(session.backend, "aOdd name{Return}");
    ASSERT_TRUE(choose_savefile());
    EXPECT_EQ(std::string(savefile_file_name()), "Odd name");
    dir.write("Odd name", "save");
    process_player_name(false); // as the creation's name prompt does
    std::strcpy(player_name, "Odd");
    save_savefile_list();
    EXPECT_EQ(list_text().rfind("Vyre@1Odd name@Odd, the", 0), 0u) << list_text();
    char notes[1024];
    for (const char* keys : {"c", "bOdd name{Return}"}) {
        SCOPED_TRACE(keys);
        savefile_base[0] = savefile_path[0] = 0;
        test_keys::type_each(session.backend, keys);
        EXPECT_FALSE(choose_savefile());
        EXPECT_EQ(std::string(savefile_path), dir.file("Odd name"));
        notes_file_path(notes, sizeof(notes));
        EXPECT_EQ(std::filesystem::path(notes).filename(), "Odd name.nte");
    }
}

// A refused name sent the chooser back to its menu without a word.
TEST_F(savefile_chooser, ARefusedNameSaysWhy) {
    struct refusal_case {
        const char* typed;
        const char* shown;
    };
    const refusal_case cases[] = {
        // Cut at the 80th column once: it goes on at the row below.
        {"war@1", "'war@1' cannot be a savefile's name: it holds '@', which the list of saved\ncharacters keeps for itself."},
        {"../Odd name*?", "'../Odd name*?' cannot be a savefile's name: it names a folder or a hidden file."},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.typed);
        test_keys::type_each(session.backend, std::string("a") + c.typed + "{Return}");
        quit_catcher catcher;
        // The chooser shows the reason and waits for the next key, which the script does not hold.
        EXPECT_THROW(choose_savefile(), quit_called);
        std::string screen = screen_text(session.backend);
        EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    }
}

struct move_case {
    const char* keys;
    const char* chosen;
};

TEST_F(savefile_chooser, TheCursorMovesAndWraps) {
    savefiles({"P0", "P1", "P2", "P3", "P4"});
    list("Vyre@1P0@a\nVyre@1P1@b\nVyre@1P2@c\nVyre@1P3@d\nVyre@1P4@e\n");
    // Seven entries: New, Load, P0 (the start), P1 .. P4.
    const move_case cases[] = {
        {"6{Return}", "P1"},  {"2{Return}", "P4"},    {"22{Return}", "P1"},     {"8{Return}", "P2"},
        {"46{Return}", "P0"}, {"6666{Return}", "P4"}, {"666664{Return}", "P4"},
    };
    for (const move_case& c : cases) {
        SCOPED_TRACE(c.keys);
        savefile_base[0] = 0;
        test_keys::type_each(session.backend, c.keys);
        EXPECT_FALSE(choose_savefile());
        EXPECT_STREQ(savefile_base, c.chosen);
    }
}

} // namespace
