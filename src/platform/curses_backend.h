// The terminal backend (ncursesw): the windows are regions of the one terminal (the main window the
// whole of it while no sub-window has a view), in the engine's sixteen colours, with keys turned into the same platform keys a window system reports.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

class curses_backend final : public platform_backend {
  public:
    // Takes over the terminal; false (with nothing changed) when there is none to take, or it cannot show
    // the main screen: refusal() then says why. Until take_every_key, Ctrl-C ends the program (a start-up
    // that hangs can be left).
    bool start();
    const char* refusal() const { return why_not; }
    // From here Ctrl-C, Ctrl-S, Ctrl-Q and Ctrl-Z reach the game as keys.
    void take_every_key();
    // Gives the terminal back as it was; safe to call at any time and more than once.
    void stop();
    bool started() const { return running; }
    // The terminal's size in cells.
    int terminal_cols() const;
    int terminal_rows() const;

    bool next_event(platform_event* ev, bool wait) override;
    int next_event_within(platform_event* ev, int ms) override;
    s32 ticks_ms() override;
    void sleep_ms(int ms) override;
    void clear(int w) override;
    void wipe(int w, int x, int y, int n) override;
    void text(int w, int x, int y, int n, byte attr, const char* chars) override;
    void cursor(int w, int x, int y, int cols, int rows) override;
    void present(int w) override;
    void note_request(int w, int request, int value) override;
    void beep() override;
    void set_title(const char* title) override;
    bool shares_one_screen() const override { return true; }
    void set_layout(const subwindow_layout& layout) override;

  private:
    // wait_ms: -1 blocks, 0 polls, more waits that long at most.
    bool read_input(int wait_ms);
    void push_code(int code);
    void push_char(unsigned ch);
    void push_escape(bool wait);

    bool terminal_usable();
    // Window w's region, clipped to the terminal; false when it has no cells there.
    bool region_of(int w, layout_region* out) const;
    void draw_rules();

    subwindow_layout layout;
    bool laid_out = false; // before the first layout the main window is the whole terminal

    bool running = false;
    const char* why_not = "Vyre needs a terminal to play in (or --frontend=headless).";
    bool cursor_drawn = false; // the main window's refresh under way placed the cursor
    bool cursor_shown = false; // the main window's last refresh left it shown
    int cursor_x = 0, cursor_y = 0;
    std::deque<platform_event> pending;
};

// Restores the terminal from wherever the program stops (quit hooks, signal handlers, exit).
void curses_restore_terminal();

/* The tables below are pure and tested without a terminal. */

// A platform key for a curses key code (arrows, keypad, function keys, and the modified forms the
// terminal reports); false when the code is not one.
bool curses_code_key(int code, platform_key* key);
// The platform key of Alt with a character typed on a US keyboard; false when the character has no key.
bool curses_alt_key(unsigned ch, platform_key* key);
// The character set's code point for an engine byte (ASCII as it is, 0x80-0x9F as code page 1252,
// 0xA0-0xFF as Latin-1, control bytes as their visible pictures).
unsigned curses_byte_to_unicode(byte c);
// The colour number on a terminal of `colors` colours nearest to engine colour a (0-15) as the palette
// (`color_table`, through the gamma correction) holds it now.
int curses_colour_for(int a, int colors, bool* bold);
