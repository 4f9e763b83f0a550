// The end of a game in whole headless games: a death's screens, score and dead savefile; a failed
// closing save offered again; saved levels kept when the death save fails; the panic save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/term.h"
#include "game/savefile.h"
#include "cave/wilderness.h"
#include "game/store_type.h"
#include "interface/character_dump.h"
#include "interface/game_end.h"
#include "interface/notes.h"
#include "interface/save_command.h"
#include "interface/savefile_names.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "interface/score_file.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::vector<std::string>& said, const std::string& text) {
    for (const std::string& s : said)
        if (s.find(text) != std::string::npos) return true;
    return false;
}

// Set by a test: the dying character wields a copy of the sword in its pack, so that the death screens
// have equipment to show.
bool arm_before_dying = false;

// The character dies at the end of the game turn of its first action, killed by a falling rock.
bool die_once(const char*) {
    if (character_dead) return false;
    if (arm_before_dying)
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].tval == TV_SWORD)
                player->inventory_real[INVEN_WIELD] = player->inventory_real[i];
    player->chp = -1;
    character_dead = TRUE;
    player->leaving = TRUE;
    std::snprintf(death_cause, sizeof(death_cause), "%s", "a falling rock");
    return false;
}

// Plays a game in which the character rests once and dies, closing typed after it.
std::string play_a_death(game_session& game, const std::string& closing) {
    add_hook(HOOK_END_TURN, die_once, "test death");
    game.closing_keys = closing;
    return game.play("5");
}

std::string screen_of(const game_session& game) {
    return screen_text(game.session.backend);
}

std::string row_of(const std::string& screen, int row) {
    std::stringstream lines(screen);
    std::string line;
    for (int i = 0; i <= row && std::getline(lines, line); i++) {
    }
    return line;
}

// Each answer takes the death screens one step further; where the keys run out, that step is shown.
TEST(game_end, a_death_goes_through_its_screens_in_order) {
    struct step {
        const char* keys;
        std::vector<const char*> shown;
    };
    const step steps[] = {
        {"",
         {"by a falling rock.", "You may now dump a character record to one or more files.",
          "Then, hit RETURN to see the character, or ESC to abort.", "Filename"}},
        {"{Return}", {"Hit any key to see more information (ESC to abort):", "Max Hit Points"}},
        {"{Return}{Return}", {"You are using: -more-", "a Short Sword"}},
        {"{Return}{Return}{Return}", {"You are carrying: -more-", "Rations of Food"}},
        {"{Return}{Return}{Return}{Return}", {"Hall of Fame", "Killed by a falling rock"}},
        // Escape at a later page ends the death screens there.
        {"{Return}{Return}{Escape}", {"Hall of Fame", "Killed by a falling rock"}},
        // Escape at the file name skips every further screen: the score list comes next.
        {"{Escape}", {"Hall of Fame"}},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.keys);
        game_session game;
        arm_before_dying = true;
        EXPECT_EQ(play_a_death(game, s.keys), HEADLESS_SCRIPT_END_MESSAGE);
        arm_before_dying = false;
        std::string screen = screen_of(game);
        for (const char* text : s.shown)
            EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
        if (!s.keys[0]) {
            // The offer sits under the tombstone.
            EXPECT_EQ(row_of(screen, 15), "          |      by a falling rock.       |") << screen;
            EXPECT_EQ(row_of(screen, 21), "You may now dump a character record to one or more files.");
            EXPECT_EQ(row_of(screen, 22), "Then, hit RETURN to see the character, or ESC to abort.");
            EXPECT_EQ(row_of(screen, 23).rfind("Filename", 0), 0u) << screen;
        }
    }
}

// The window the dying character plays in is resized while the tombstone shows.
headless_backend* resized_at_death = nullptr;
bool die_and_resize(const char* fmt) {
    if (!character_dead && resized_at_death) {
        platform_event grown{};
        grown.kind = platform_event_kind::resize;
        grown.cols = 100;
        grown.rows = 30;
        resized_at_death->add_group({grown});
    }
    return die_once(fmt);
}

// The redraw a resize asks for painted the sidebar and the map over the tombstone; the body of the
// sample's Swordsman had twice the Human's slots (two heads, four fingers), the class adding its own.
TEST(game_end, the_death_screens_keep_the_tombstone_and_the_bodys_own_slots) {
    {
        game_session game;
        resized_at_death = &game.session.backend;
        add_hook(HOOK_END_TURN, die_and_resize, "test death");
        game.closing_keys = "";
        EXPECT_EQ(game.play("5"), HEADLESS_SCRIPT_END_MESSAGE);
        resized_at_death = nullptr;
        std::string screen = screen_of(game);
        EXPECT_EQ(row_of(screen, 15), "          |      by a falling rock.       |") << screen;
        for (const char* sidebar : {"LEVEL", "Cur AC", "STR:", "Greyford"})
            EXPECT_EQ(screen.find(sidebar), std::string::npos) << sidebar << "\n" << screen;
    }
    game_session game;
    arm_before_dying = true;
    EXPECT_EQ(play_a_death(game, "{Return}{Return}"), HEADLESS_SCRIPT_END_MESSAGE);
    arm_before_dying = false;
    std::string worn = screen_of(game);
    ASSERT_NE(worn.find("You are using: -more-"), std::string::npos) << worn;
    struct slot_count {
        const char* slot;
        int count;
    };
    for (const slot_count& c : {slot_count{"Wielding", 1}, {"On finger", 2}, {"Around neck", 1}, {"On head", 1},
                                {"On arm", 1}, {"On hands", 1}, {"On feet", 1}}) {
        SCOPED_TRACE(c.slot);
        int seen = 0;
        for (size_t at = worn.find(c.slot); at != std::string::npos; at = worn.find(c.slot, at + 1))
            seen++;
        EXPECT_EQ(seen, c.count) << worn;
    }
}

// Fills each real town's home with this many rations, numbered by their count (1, 2, ...) so each page
// shows which objects it holds; false when the module gives a town no home of that size.
bool fill_homes(int objects) {
    for (int t = 1; t <= max_real_towns; t++) {
        town_type& town = town_info[t];
        if (!town.store || town.numstores <= DUMP_STORE_HOME) return false;
        store_type& home = town.store[DUMP_STORE_HOME];
        if (!home.stock || home.stock_size < objects) return false;
        for (int i = 0; i < objects; i++) {
            object_prep(&home.stock[i], lookup_kind(TV_FOOD, 35));
            home.stock[i].number = byte(i + 1 + 20 * (t - 1));
        }
        home.stock_count = byte(objects);
    }
    return true;
}

int homes_filled = 0;
bool die_with_full_homes(const char* fmt) {
    if (!character_dead) homes_filled = fill_homes(14) ? 1 : -1;
    return die_once(fmt);
}

// Each home is shown in town order, twelve objects to a page, its pages numbered from 1.
TEST(game_end, the_homes_are_shown_twelve_objects_to_a_page) {
    struct page {
        int keys; // Returns typed before the page waits: the file name, the sheet, the pack
        const char* heading;
        const char* first;
        const char* last;
    };
    const page pages[] = {
        {3, "Your home contains (page 1): -more-", "a) a Ration of Food", "l) 12 Rations"},
        {4, "Your home contains (page 2): -more-", "a) 13 Rations", "b) 14 Rations"},
        {5, "Your home contains (page 1): -more-", "a) 21 Rations", "l) 32 Rations"},
        {6, "Your home contains (page 2): -more-", "a) 33 Rations", "b) 34 Rations"},
    };
    for (const page& p : pages) {
        SCOPED_TRACE(p.keys);
        game_session game;
        std::string keys;
        for (int i = 0; i < p.keys; i++)
            keys += "{Return}";
        game.closing_keys = keys;
        add_hook(HOOK_END_TURN, die_with_full_homes, "test death");
        EXPECT_EQ(game.play("5"), HEADLESS_SCRIPT_END_MESSAGE);
        ASSERT_EQ(homes_filled, 1) << "the sample module's towns have homes";
        std::string screen = screen_of(game);
        EXPECT_EQ(screen.substr(0, screen.find('\n')), p.heading);
        EXPECT_NE(screen.find(std::string("    ") + p.first), std::string::npos) << screen;
        EXPECT_NE(screen.find(std::string("    ") + p.last), std::string::npos) << screen;
        if (p.keys == 4) {
            // The last page of a home: only its own objects, lettered from a again.
            const std::string golden = "Your home contains (page 2): -more-\n"
                                       "\n"
                                       "    a) 13 Rations of Food\n"
                                       "    b) 14 Rations of Food\n";
            EXPECT_EQ(first_rows(screen, 5), golden);
        }
    }
}

// A name at the prompt writes a dump there and asks again; the dump holds the dead character.
TEST(game_end, a_dump_is_written_at_the_prompt) {
    game_session game;
    EXPECT_EQ(play_a_death(game, "rip.txt{Return}{Escape}{Escape}"), "");
    std::string dump = read_text(game.lib.file("user/rip.txt"));
    EXPECT_NE(dump.find(player_name), std::string::npos) << dump;
    EXPECT_NE(dump.find("Rations of Food"), std::string::npos) << dump;
}

bool make_a_winner(const char*) {
    total_winner = 1;
    return false;
}

// A winner who retires is asked only that, sees the crown, and enters the score as dying of old age.
TEST(game_end, a_winner_retires_to_the_crown_and_the_score) {
    {
        game_session game;
        add_hook(HOOK_GAME_START, make_a_winner, "test winner");
        game.closing_keys = "";
        EXPECT_EQ(game.play("Qy"), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_NE(screen_of(game).find("All Hail the Mighty"), std::string::npos) << screen_of(game);
    }
    game_session game;
    add_hook(HOOK_GAME_START, make_a_winner, "test winner");
    game.closing_keys = "{Escape}{Escape}{Escape}";
    EXPECT_EQ(game.play("Qy"), "");
    ASSERT_TRUE(score_file_open(0));
    high_score record;
    ASSERT_EQ(score_file_read(&record), 0);
    EXPECT_STREQ(SCORE_FIELD(record, cause).text, "Ripe Old Age");
    score_file_close();
    char notes[1024];
    notes_file_path(notes, sizeof(notes));
    EXPECT_NE(read_text(notes).find("Long live " + std::string(player_name) + "!"), std::string::npos);
}

int death_flag_loaded = -1;
bool record_death_flag(const char* fmt) {
    death_flag_loaded = hook_arg_int(fmt);
    return false;
}

// The debug commands mark the character, and a marked character's death enters no score.
TEST(game_end, a_character_who_used_the_debug_commands_enters_no_score) {
    game_session game;
    add_hook(HOOK_END_TURN, die_once, "test death");
    game.closing_keys = "{Escape}{Escape}";
    EXPECT_EQ(game.play("{Ctrl+a}yw5"), "");
    EXPECT_TRUE(noscore & NOSCORE_DEBUG);
    high_score record;
    const bool entered = score_file_open(0) && score_file_read(&record) == 0;
    score_file_close();
    EXPECT_FALSE(entered);
}

// After the death screens the score is entered, the notes say how the character died, and the
// savefile holds the character as dead.
TEST(game_end, a_death_enters_the_score_and_saves_the_character_dead) {
    game_session game;
    EXPECT_EQ(play_a_death(game, "{Escape}{Escape}"), "");
    ASSERT_TRUE(score_file_open(0));
    high_score record;
    ASSERT_EQ(score_file_read(&record), 0);
    EXPECT_STREQ(SCORE_FIELD(record, cause).text, "a falling rock");
    score_file_close();

    char notes[1024];
    notes_file_path(notes, sizeof(notes));
    EXPECT_NE(read_text(notes).find(std::string(player_name) + " was killed by a falling rock on "),
              std::string::npos);

    ASSERT_TRUE(std::filesystem::exists(savefile_path));
    death_flag_loaded = -1;
    add_hook(HOOK_LOAD_END, record_death_flag, "test load end");
    EXPECT_TRUE(load_savefile());
    EXPECT_EQ(death_flag_loaded, 1);
}

struct save_case {
    bool fails;
    const char* row0;
};
save_case save_now;
std::string save_row0, cause_after;
bool save_at_the_first_command(const char*) {
    if (!save_row0.empty()) return false;
    if (save_now.fails)
        savefile_fault_hook = [](const char* op) { return std::string(op) == "write" ? EIO : 0; };
    save_game_shown();
    savefile_fault_hook = nullptr;
    std::string screen = term_text(Term);
    save_row0 = screen.substr(0, screen.find('\n'));
    cause_after = death_cause;
    return false;
}

// The save command says how the save went on row 0; the character is "alive and well" again after it.
TEST(game_end, the_save_command_tells_how_the_save_went) {
    for (const save_case& c :
         {save_case{false, "Saving game... done."}, save_case{true, "Saving game... failed!"}}) {
        SCOPED_TRACE(c.row0);
        game_session game;
        save_now = c;
        save_row0.clear();
        add_hook(HOOK_KEYPRESS, save_at_the_first_command, "test save");
        EXPECT_EQ(game.play("{Ctrl+x}"), "");
        EXPECT_EQ(save_row0, c.row0);
        EXPECT_EQ(cause_after, "(alive and well)");
    }
}

// Fails that many writes of the savefile, then lets them through.
int failures_left = 0;
int fail_while_counted(const char* operation) {
    if (failures_left <= 0 || std::string(operation) != "write") return 0;
    failures_left--;
    return EIO;
}

// A living character's closing save that fails is offered again rather than lost without a word.
TEST(game_end, a_failed_closing_save_offers_to_try_again) {
    struct row {
        const char* answer;
        bool saved;
    };
    for (const row& r : {row{"y", true}, row{"n", false}}) {
        SCOPED_TRACE(r.answer);
        game_session game;
        game.closing_keys = std::string(r.answer) + "{Escape}";
        failures_left = 1;
        savefile_fault_hook = fail_while_counted;
        EXPECT_EQ(game.play("{Ctrl+x}"), "");
        savefile_fault_hook = nullptr;
        EXPECT_TRUE(contains(shown(), "The game could not be saved"));
        EXPECT_EQ(std::filesystem::exists(savefile_path), r.saved);
        EXPECT_EQ(closing_save_done != 0, r.saved);
    }
}

void add_a_saved_level(const temp_lib& lib) {
    lib.write("dngn/dun1.1", read_text(lib.file("dngn/dun1.1")) + "S:keep\n");
    lib.write("save/Tester.keep", "a saved level");
}

// The saved special levels go only with a death save that got through: after a failed one the
// character's files are still those of the last save.
TEST(game_end, saved_levels_stay_when_the_death_save_fails) {
    struct row {
        bool save_fails;
        bool level_kept;
    };
    for (const row& r : {row{true, true}, row{false, false}}) {
        SCOPED_TRACE(r.save_fails);
        game_session game(add_a_saved_level);
        failures_left = r.save_fails ? 1000 : 0;
        savefile_fault_hook = fail_while_counted;
        EXPECT_EQ(play_a_death(game, "{Escape}{Escape}"), "");
        savefile_fault_hook = nullptr;
        EXPECT_EQ(std::filesystem::exists(game.lib.file("save/Tester.keep")), r.level_kept);
        EXPECT_EQ(contains(shown(), "death save failed!"), r.save_fails);
    }
}

// The panicking child ends at once with the outcome as its status: 0 for a panic save that succeeded,
// 3 for a panic that had nothing to save.
void end_child(const char* text) {
    std::string said = text ? text : "";
    _exit(said == "panic save succeeded!" ? 0 : said == "panic" ? 3 : 1);
}

// The exit status of a child that panics at once.
int status_of_a_panic() {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        quit_hook = end_child;
        emergency_save();
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Set by a test: the character is at -1 hit points and dying when the panic comes.
bool panic_while_dying = false;

// Panics at the second command: the first saves the game. Runs in a child, so the count starts at 0.
bool panic_on_the_second_command(const char*) {
    static int commands = 0;
    if (++commands < 2) return false;
    if (panic_while_dying) {
        player->chp = -1;
        character_dead = TRUE;
    }
    quit_hook = end_child;
    emergency_save();
}

// A panic in the middle of a game leaves a panic save that a new start loads; a save made earlier in
// the game does not stop it. A dying character is saved alive, at its hit points.
TEST(game_end, a_panic_save_leaves_a_loadable_game) {
    for (bool dying : {false, true}) {
        SCOPED_TRACE(dying);
        game_session game;
        panic_while_dying = dying;
        add_hook(HOOK_KEYPRESS, panic_on_the_second_command, "test panic");
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            game.play("{Ctrl+s}2");
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        clear_hook_lists();
        ASSERT_TRUE(std::filesystem::exists(std::string(savefile_path) + ".pnc"));
        EXPECT_TRUE(std::filesystem::exists(savefile_path)) << "the save command's file";
        EXPECT_TRUE(load_savefile());
        EXPECT_TRUE(savefile_loaded) << "not a dead character's file";
        EXPECT_FALSE(character_dead);
        EXPECT_EQ(player->chp < 0, dying);
        EXPECT_STREQ(death_cause, dying ? "(panic save)" : "(alive and well)");
        EXPECT_FALSE(std::filesystem::exists(std::string(savefile_path) + ".pnc"))
            << "used once, then removed";
    }
    panic_while_dying = false;
}

// Before a character exists, and once the closing sequence has saved it, there is nothing to save: the
// panic ends the program at once.
TEST(game_end, a_panic_with_nothing_to_save_writes_nothing) {
    {
        game_session game;
        EXPECT_EQ(status_of_a_panic(), 3);
        EXPECT_FALSE(std::filesystem::exists(std::string(savefile_path) + ".pnc"));
    }
    game_session game;
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    EXPECT_EQ(status_of_a_panic(), 3);
    EXPECT_FALSE(std::filesystem::exists(std::string(savefile_path) + ".pnc"));
}

} // namespace
