// The real program in a real terminal: tmux on a private server runs it on a copy of the sample module
// and reads its screen as text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/character_keys.h"
#include "support/temp_lib.h"

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// One tmux server of this test's own, ended with everything in it when the test ends. The program runs
// under a shell that writes its exit status to a file: a busy tmux server can be slow to collect a
// program that ended, while the file is there at once.
struct tmux_terminal {
    temp_lib lib;
    std::string server = "vyre-test-" + std::to_string(getpid());
    std::string conf, status_file;

    tmux_terminal() {
        conf = lib.dir.write("tmux.conf", "set -g default-terminal tmux-256color\n");
        status_file = lib.dir.file("status");
    }
    ~tmux_terminal() { run(tmux("kill-server") + " 2>/dev/null"); }

    std::string tmux(const std::string& args) const {
        return "tmux -L " + server + " -f " + conf + " " + args;
    }
    // The leak check at exit is turned off in the program: it is not what is tested here.
    void start() const { start_with("", 80, 24); }
    // env: what env is given before the program ("TERM=dumb", "-u TERM"). The shell outlives a Ctrl-C
    // (as a player's interactive shell does) to write the program's status.
    void start_with(const std::string& env, int cols, int rows) const {
        run(tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                 " -s play 'trap : INT; env " + env + " ASAN_OPTIONS=detect_leaks=0 " VYRE_EXECUTABLE " --lib " + lib.path +
                 " 2>" + lib.dir.file("stderr") + "; echo $? >" + status_file + "; sleep 60'"));
    }
    std::string screen() const { return run(tmux("capture-pane -p -t play")); }
    std::string query(const std::string& format) const {
        std::string out = run(tmux("display-message -p -t play '" + format + "'"));
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    // The program's own process (the shell's child).
    std::string program_pid() const {
        std::string out = run("pgrep -P " + query("#{pane_pid}"));
        return out.substr(0, out.find('\n'));
    }
    void resize(int cols, int rows) const {
        run(tmux("resize-window -t play -x " + std::to_string(cols) + " -y " + std::to_string(rows)));
    }
    void keys(const std::string& keys) const { run(tmux("send-keys -t play " + keys)); }
    // From the savefile chooser: a new character named Hero, the first answer at every creation screen.
    bool create_character() const {
        if (!wait_for("New Character")) return false;
        keys("a");
        if (!wait_for("Enter the name of the savefile")) return false;
        keys("H e r o Enter");
        if (!wait_for("Savefile does not exist")) return false;
        keys("Escape");
        if (!wait_for("Choose a sex")) return false;
        for (const std::string& k : character_keys::as_tmux(character_keys::sample())) {
            keys(k);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return true;
    }
    // Waits up to 30 seconds for the text to appear on the screen.
    bool wait_for(const std::string& text) const {
        for (int i = 0; i < 300; i++) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Waits up to 30 seconds for the screen to satisfy done.
    template <typename Pred> bool wait_until(Pred done) const {
        for (int i = 0; i < 300; i++) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Waits up to 30 seconds for the program to end; its exit status as the shell gives it ("" none).
    std::string wait_status() const {
        for (int i = 0; i < 300; i++) {
            std::string status = run("cat " + status_file + " 2>/dev/null");
            if (!status.empty() && status.back() == '\n') return status.substr(0, status.size() - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }
    std::string errors() const { return run("cat " + lib.dir.file("stderr")); }
};

// The screen row showing the player, -1 when there is none.
int player_row(const std::string& screen) {
    size_t at = screen.find('@');
    if (at == std::string::npos) return -1;
    int row = 0;
    for (size_t i = 0; i < at; i++)
        row += screen[i] == '\n';
    return row;
}

bool tmux_installed() {
    return run("command -v tmux").find("tmux") != std::string::npos;
}

TEST(terminal_play, news_start_up_first_key_and_a_clean_end) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    std::string screen = term.screen();
    EXPECT_NE(screen.find("A turn-based dungeon game engine"), std::string::npos) << screen;
    EXPECT_EQ(term.query("#{alternate_on}"), "1");
    for (const char* cache : {"f_info.raw", "k_info.raw", "r_info.raw", "p_info.raw", "wf_info.raw"})
        EXPECT_TRUE(std::filesystem::exists(term.lib.file(std::string("data/") + cache))) << cache;

    // A larger terminal: the screen is drawn again at the new size.
    term.resize(100, 30);
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    EXPECT_EQ(term.query("#{pane_width}x#{pane_height}"), "100x30");

    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    int row = player_row(term.screen());
    term.keys("2"); // a step south
    ASSERT_TRUE(term.wait_until([&] { return player_row(term.screen()) == row + 1; })) << term.screen();
    term.keys("C-x"); // save and quit
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
    EXPECT_EQ(term.query("#{alternate_on}"), "0"); // the terminal is given back
}

TEST(terminal_play, a_signal_gives_the_terminal_back) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    run("kill -TERM " + term.program_pid());
    EXPECT_EQ(term.wait_status(), "143") << term.screen(); // ended by the signal itself
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
}

TEST(terminal_play, a_fatal_start_up_ends_with_its_message_and_a_failure_status) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.lib.remove("edit/misc.txt");
    term.start();
    EXPECT_EQ(term.wait_status(), "255") << term.screen();
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
    EXPECT_NE(term.errors().find("Cannot initialise misc. values"), std::string::npos) << term.errors();
}

// A terminal the main screen cannot be shown in is refused at once, saying which and what is needed.
TEST(terminal_play, terminals_that_cannot_show_the_game_are_refused) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    struct refused_case {
        const char* what;
        const char* env;
        int cols, rows;
        const char* message;
    } cases[] = {
        {"too narrow", "", 79, 24, "at least 80 x 24 characters; this one is 79 x 24."},
        {"too short", "", 100, 20, "at least 80 x 24 characters; this one is 100 x 20."},
        {"no cursor addressing", "TERM=dumb", 80, 24, "needs a terminal that can move its cursor; 'dumb' cannot"},
        {"unknown type", "TERM=no-such-terminal", 80, 24, "does not know the terminal type 'no-such-terminal'"},
        {"no type", "-u TERM", 80, 24, "TERM is not set"},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        tmux_terminal term;
        term.start_with(c.env, c.cols, c.rows);
        EXPECT_EQ(term.wait_status(), "255") << term.screen();
        EXPECT_NE(term.errors().find(c.message), std::string::npos) << term.errors();
        EXPECT_EQ(term.query("#{alternate_on}"), "0");
    }
}

// A start-up that never ends (a module script in an endless loop) is left with Ctrl-C, the terminal
// given back.
TEST(terminal_play, ctrl_c_ends_a_start_up_that_hangs) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.lib.write("core/auto.lua", "while true do end\n");
    term.start();
    ASSERT_TRUE(term.wait_for("[Initialising user pref files...]")) << term.screen();
    term.keys("C-c");
    EXPECT_EQ(term.wait_status(), "130") << term.screen(); // ended by the interrupt itself
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
}

// Once the start-up is over Ctrl-C is a key of the game, as every other.
TEST(terminal_play, after_the_start_up_ctrl_c_is_a_key) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("C-c");
    ASSERT_TRUE(term.create_character()) << term.screen(); // the key went on into the game
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    term.keys("C-x");
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
