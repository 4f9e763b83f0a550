// The one interface between the front end's own logic and whatever shows the windows and gives the
// events: required operations, and optional ones whose defaults do nothing. The engine never sees a
// backend; only the entry point (and tests) choose one.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"
#include "platform/subwindow_layout.h"
#include "platform/window_room.h"

// A key as the keyboard reports it: the virtual-key code decides how it is treated, the PC scan code
// (without the extended-key bit) is what special-key sequences carry.
struct platform_key {
    byte vk;
    byte scan;
    bool8 ctrl;
    bool8 shift;
    bool8 alt;
};

enum class platform_event_kind : u8 {
    key,       // a key went down
    character, // a character was typed
    resize,    // the main window now has room for cols x rows cells
    sized,     // window `window` was given a client area of width x height pixels by the user
    close,     // the close box of window `window` was clicked (or the program was asked to end)
    minimise,  // the main window was minimised
    restore,   // the main window was shown again
    menu,      // the menu command `command` was chosen
};

struct platform_event {
    platform_event_kind kind;
    platform_key key;       // for key
    char ch;                // for character
    int cols = 0, rows = 0; // for resize
    int window = 0;         // for sized and close
    int width = 0, height = 0; // for sized
    int command = 0;        // for menu
};

class platform_backend {
  public:
    virtual ~platform_backend() = default;

    // Takes the next event; with `wait` blocks until one comes. False when there is none (without
    // `wait`) or none can ever come (with it).
    virtual bool next_event(platform_event* ev, bool wait) = 0;
    // Waits up to ms milliseconds for the next event: 1 taken, 0 none came in time, -1 none can ever
    // come. A backend without timed waits blocks as `next_event` does (a scripted backend's clock moves
    // with its script).
    virtual int next_event_within(platform_event* ev, int ms) {
        (void)ms;
        return next_event(ev, true) ? 1 : -1;
    }
    // A millisecond clock and a sleep on it.
    virtual s32 ticks_ms() = 0;
    virtual void sleep_ms(int ms) = 0;

    // Window w (0 the main one) of cols x rows cells is made, shown or not.
    virtual void create_window(int w, int cols, int rows, bool visible) {
        (void)w, (void)cols, (void)rows, (void)visible;
    }
    // Every request the terminal sends, before the front end answers it.
    virtual void note_request(int w, int request, int value) { (void)w, (void)request, (void)value; }
    virtual void clear(int w) { (void)w; }
    virtual void wipe(int w, int x, int y, int n) { (void)w, (void)x, (void)y, (void)n; }
    virtual void text(int w, int x, int y, int n, byte attr, const char* chars) {
        (void)w, (void)x, (void)y, (void)n, (void)attr, (void)chars;
    }
    // The cursor box covers cols x rows cells from (x, y) (more than one over an enlarged tile).
    virtual void cursor(int w, int x, int y, int cols, int rows) {
        (void)w, (void)x, (void)y, (void)cols, (void)rows;
    }
    // Without tiles a picture run shows as blank cells.
    virtual void pict(int w, int x, int y, int n, const byte* attrs, const char* chars,
                      const byte* terrain_attrs, const char* terrain_chars, const byte* overlay_attrs,
                      const char* overlay_chars) {
        (void)attrs, (void)chars, (void)terrain_attrs, (void)terrain_chars, (void)overlay_attrs,
            (void)overlay_chars;
        wipe(w, x, y, n);
    }
    // A refresh of window w is complete: show what was drawn.
    virtual void present(int w) { (void)w; }
    virtual void beep() {}
    // True when every window is a region of one screen, so the front end lays them out by the rule of
    // subwindow_layout_compute and hands the result over; false when each window is its own.
    virtual bool shares_one_screen() const { return false; }
    virtual void set_layout(const subwindow_layout& layout) { (void)layout; }
    virtual void set_title(const char* title) { (void)title; }
    // A message box with an error or a warning, owned by the main window when `owned`; it returns once
    // the player has seen it.
    virtual void message_box(bool error, const char* caption, const char* text, bool owned) {
        (void)error, (void)caption, (void)text, (void)owned;
    }
    // Starts playing a sound file, cutting off the one playing; false when it cannot be played.
    virtual bool play_wav(const char* path) {
        (void)path;
        return false;
    }
    // Window w is shown or hidden.
    virtual void show_window(int w, bool shown) { (void)w, (void)shown; }
    // Window w's client area becomes width x height pixels (it keeps its place on the screen).
    virtual void size_window(int w, int width, int height) { (void)w, (void)width, (void)height; }
    // Lets the player pick a file of `dir` whose name ends in `suffix` (any case), `current` shown
    // first; false when the player cancels or the backend has no chooser.
    virtual bool choose_file(const char* dir, const char* suffix, const char* current, std::string* chosen) {
        (void)dir, (void)suffix, (void)current, (void)chosen;
        return false;
    }
    // The usable areas of the displays, each less what the backend draws beside window w's cells (the
    // main window's menu strip); none where windows have no pixels, so their sizes are only notional.
    virtual std::vector<screen_area> screen_areas(int w) {
        (void)w;
        return {};
    }
    // Where window w's top left corner is on the screen; false when the backend cannot tell.
    virtual bool window_position(int w, int* x, int* y) {
        (void)w, (void)x, (void)y;
        return false;
    }
};

// The backend in use; never NULL: with none installed, one that shows nothing and has no events.
platform_backend* backend_current();
// Installs a backend (NULL: none) and returns the previous one.
platform_backend* backend_install(platform_backend* backend);
