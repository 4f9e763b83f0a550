// The headless backend: windows as cell grids, every hook call recorded as text, key events from a
// script, and a virtual clock. Tests and scripted runs use it; nothing is shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

#define HEADLESS_SCRIPT_END_MESSAGE "The key script is used up while the game waits for a key."

struct headless_cell {
    byte attr;
    char ch;
    bool8 picture; // drawn by the picture hook
    byte terrain_attr;
    char terrain_ch;
    byte overlay_attr;
    char overlay_ch;
};

struct headless_cursor {
    int x = -1, y = -1; // -1: never placed
    int cols = 0, rows = 0;
};

// What a waiting read does once the script is used up: end the run through quit with
// HEADLESS_SCRIPT_END_MESSAGE, or report that no event can come (the read then returns no key).
enum class headless_script_end : u8 { quit, fail };

class headless_backend final : public platform_backend {
  public:
    headless_backend();

    // The script. Each call adds one group of events, delivered together: a waiting read takes the next
    // group; a group typed `ahead` is also taken by polls and flushes (keys typed before they were asked
    // for). `pause_ms` advances the clock when the group is reached.
    void type_text(const char* text, bool ahead = false);
    void press(const platform_key& key, bool ahead = false);
    void add_group(const std::vector<platform_event>& events, int pause_ms = 0, bool ahead = false);
    void pause(int ms) { add_group({}, ms); }
    size_t script_groups_left() const { return script.size(); }
    // Drops what is left of the script.
    void clear_script() { script.clear(); }
    void set_script_end(headless_script_end mode) { script_end = mode; }
    // Asked by a waiting read that finds the script used up, before the script's end is met: a scripted
    // player types its answer to whatever screen waits (nullptr: none).
    void set_script_refill(void (*refill)(headless_backend&)) { script_refill = refill; }

    s32 clock() const { return clock_ms; }

    // Hook calls and requests of window w, one line each ("text 0 0 2 1 \"ab\"", "xtra EVENT 1").
    const std::vector<std::string>& calls(int w) const { return windows[w].calls; }
    std::vector<std::string> take_calls(int w);
    // Whether the calls are kept (they are by default); a front end that only shows the grids drops them,
    // so a screen is drawn into its grid alone.
    void keep_calls(bool keep) { keeping_calls = keep; }

    // What window w shows: rows of characters, rows x cols cells (default: its terminal's size).
    std::vector<std::string> screen_rows(int w) const;
    headless_cell cell(int w, int x, int y) const;
    headless_cursor cursor_of(int w) const { return windows[w].cursor; }
    bool created(int w) const { return windows[w].created; }
    bool visible(int w) const { return windows[w].visible; }
    int beeps() const { return beep_count; }
    // The message boxes shown, "Caption: text" each, and the sound files played.
    const std::vector<std::string>& messages() const { return boxes; }
    const std::vector<std::string>& sounds() const { return played; }
    const std::string& title() const { return window_title; }

    bool next_event(platform_event* ev, bool wait) override;
    s32 ticks_ms() override { return clock_ms; }
    void sleep_ms(int ms) override { clock_ms += ms; }
    void create_window(int w, int cols, int rows, bool visible) override;
    void note_request(int w, int request, int value) override;
    void clear(int w) override;
    void wipe(int w, int x, int y, int n) override;
    void text(int w, int x, int y, int n, byte attr, const char* chars) override;
    void cursor(int w, int x, int y, int cols, int rows) override;
    void pict(int w, int x, int y, int n, const byte* attrs, const char* chars, const byte* terrain_attrs,
              const char* terrain_chars, const byte* overlay_attrs, const char* overlay_chars) override;
    void beep() override { beep_count++; }
    void set_title(const char* title) override { window_title = title ? title : ""; }
    void message_box(bool error, const char* caption, const char* text, bool owned) override {
        (void)error, (void)owned;
        boxes.push_back(std::string(caption) + ": " + text);
    }
    bool play_wav(const char* path) override {
        played.emplace_back(path);
        return true;
    }

  private:
    struct window_state {
        bool created = false, visible = false;
        int cols = 0, rows = 0;
        std::vector<headless_cell> cells;
        headless_cursor cursor;
        std::vector<std::string> calls;
    };
    struct script_group {
        std::vector<platform_event> events;
        int pause_ms;
        bool ahead;
    };

    bool keeping_calls = true;
    bool valid(int w) const { return w >= 0 && w < static_cast<int>(windows.size()); }
    // The cell to draw in; grow makes its row when not made yet (a blank row needs no wiping).
    headless_cell* cell_ptr(int w, int x, int y, bool grow = true);
    void record(int w, std::string line);
    bool start_group(bool wait);
    bool take_pending(platform_event* ev);

    std::vector<window_state> windows;
    std::deque<script_group> script;
    std::deque<platform_event> pending;
    headless_script_end script_end = headless_script_end::quit;
    void (*script_refill)(headless_backend&) = nullptr;
    s32 clock_ms = 0;
    int beep_count = 0;
    std::string window_title;
    std::vector<std::string> boxes, played;
};
