// The real program in a real terminal for tests: a tmux server of the test's own runs it on a copy of
// the sample module, takes keys by their tmux names and gives its screen back as text. Only the platform
// tests, which know the program's path (VYRE_EXECUTABLE), include it.
#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/character_keys.h"
#include "support/temp_lib.h"

// Runs a shell command and returns what it printed.
inline std::string run_shell(const std::string& command) {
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
    ~tmux_terminal() { run_shell(tmux("kill-server") + " 2>/dev/null"); }

    std::string tmux(const std::string& args) const {
        return "tmux -L " + server + " -f " + conf + " " + args;
    }
    // The leak check at exit is turned off in the program: it is not what is tested here.
    void start() const { start_with("", 80, 24); }
    // env: what env is given before the program ("TERM=dumb", "-u TERM"). The shell outlives a Ctrl-C
    // (as a player's interactive shell does) to write the program's status.
    void start_with(const std::string& env, int cols, int rows) const {
        run_shell(tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
                 " -s play 'trap : INT; env " + env + " ASAN_OPTIONS=detect_leaks=0 " VYRE_EXECUTABLE " --lib " + lib.path +
                 " 2>" + lib.dir.file("stderr") + "; echo $? >" + status_file + "; sleep 60'"));
    }
    // Ends the shell the last program left, so that start begins a new program on the same copy of lib.
    void end_session() const {
        run_shell(tmux("kill-session -t play") + " 2>/dev/null");
        std::filesystem::remove(status_file);
    }
    std::string screen() const { return run_shell(tmux("capture-pane -p -t play")); }
    std::string query(const std::string& format) const {
        std::string out = run_shell(tmux("display-message -p -t play '" + format + "'"));
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    // The program's own process (the shell's child).
    std::string program_pid() const {
        std::string out = run_shell("pgrep -P " + query("#{pane_pid}"));
        return out.substr(0, out.find('\n'));
    }
    void resize(int cols, int rows) const {
        run_shell(tmux("resize-window -t play -x " + std::to_string(cols) + " -y " + std::to_string(rows)));
    }
    void keys(const std::string& keys) const { run_shell(tmux("send-keys -t play " + keys)); }
    // From the savefile chooser to the prompt for a new character's savefile name.
    bool ask_new_savefile_name() const {
        if (!wait_for("New Character")) return false;
        keys("a");
        return wait_for("Enter the name of the savefile");
    }
    // From the savefile chooser: a new character named Hero, made by the key script (by default the
    // first answer at every creation screen).
    bool create_character(const std::string& script = character_keys::sample()) const {
        if (!ask_new_savefile_name()) return false;
        keys("H e r o Enter");
        if (!wait_for("Savefile does not exist")) return false;
        keys("Escape");
        if (!wait_for("Choose a sex")) return false;
        for (const std::string& k : character_keys::as_tmux(script)) {
            keys(k);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return true;
    }
    // Ctrl-X, then Escape at the closing prompt once the game is saved (no score preview).
    void save_and_quit() const {
        keys("C-x");
        if (wait_for("Press Return (or Escape).")) keys("Escape");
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
    // Waits up to tenths of a second (30 seconds by default; 0 only looks) for the program to end; its
    // exit status as the shell gives it ("" none).
    std::string wait_status(int tenths = 300) const {
        for (int i = 0;; i++) {
            std::string status = run_shell("cat " + status_file + " 2>/dev/null");
            if (!status.empty() && status.back() == '\n') return status.substr(0, status.size() - 1);
            if (i >= tenths) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::string errors() const { return run_shell("cat " + lib.dir.file("stderr")); }
};

inline bool tmux_installed() {
    return run_shell("command -v tmux").find("tmux") != std::string::npos;
}
