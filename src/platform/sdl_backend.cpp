// The window backend's windows, drawing, showing and events.
#include "platform/sdl_backend.h"

#include <algorithm>
#include <cstdio>

#include "platform/font_face.h"
#include "platform/key_encoder.h"
#include "platform/menu_strip.h"
#include "platform/sdl_keys.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/window_paint.h"

// Shows the terminals in SDL windows and turns SDL's events into the platform's own. Drawing calls
// paint into a canvas kept for each window and note what they touched; present then copies the
// dirty part, or everything, to the window's surface. Window 0 also carries a menu strip above its
// cells, so sizes and heights differ by the strip between the canvas and SDL. Incoming events are
// translated into the pending queue, from which next_event serves its caller. Starting opens the
// libraries before the first SDL call and records in why_not what prevented it.
bool sdl_backend::start() {
    if (running) return true;
    std::string missing;
    if (!window_libraries_open(&missing)) {
        why_not = missing + " Try --frontend=curses.";
        return false;
    }
    if (sdl_api.Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why_not =
            std::string("Vyre cannot open a window here (") + sdl_api.GetError() + "); try --frontend=curses.";
        return false;
    }
    // Typed characters arrive as text events apart from the key presses; translate_text depends on
    // these being switched on.
    sdl_api.StartTextInput();
    running = true;
    return true;
}

void sdl_backend::stop() {
    if (!running) return;
    // The device and the windows go before Quit, which shuts down the library they belong to. The
    // handles are reset so that a later start does not meet stale ones.
    if (audio) sdl_api.CloseAudioDevice(audio);
    audio = 0;
    for (window_state& s : windows) {
        if (s.window) sdl_api.DestroyWindow(s.window);
        s.window = nullptr;
    }
    sdl_api.Quit();
    running = false;
}

// Worked out from window 0's font at each call, so it follows a change of font; code that keeps a
// strip canvas must resize it to match.
int sdl_backend::strip_height() const {
    return menu_strip_height(term_font(0));
}

/* Windows */

// The sizes the player may drag the window to follow its cell size.
static void sdl_tracking_sizes(SDL_Window* window, int w, int strip) {
    int min_w, min_h, max_w, max_h;
    window_tracking_sizes(w, &min_w, &min_h, &max_w, &max_h);
    // The limits from window_tracking_sizes cover the cells alone, so the strip is added to the
    // heights.
    sdl_api.SetWindowMinimumSize(window, min_w, min_h + strip);
    sdl_api.SetWindowMaximumSize(window, max_w, max_h + strip);
}

// The size comes from the window's record, in pixels, and not from cols and rows.
void sdl_backend::create_window(int w, int cols, int rows, bool visible) {
    (void)cols, (void)rows;
    if (!running || w < 0 || w >= static_cast<int>(windows.size())) return;
    const window_record& r = window_records[w];
    int strip = w == 0 ? strip_height() : 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (w > 0) flags |= SDL_WINDOW_UTILITY;
    window_state& s = windows[w];
    // The record's height leaves out the strip: with 480 for the cells and a strip of 20, the
    // window is made 500 high while its canvas stays at 480.
    s.window = sdl_api.CreateWindow(r.title, r.pos_x, r.pos_y, r.window_wid, r.window_hgt + strip, flags);
    if (!s.window) return;
    sdl_tracking_sizes(s.window, w, strip);
    s.cells.resize(r.window_wid, r.window_hgt);
    if (w == 0) s.strip.resize(r.window_wid, strip);
}

// Events name a window by SDL's id, not by its index here; -1 tells the caller that the event
// belongs to none of these windows.
int sdl_backend::window_of(Uint32 id) const {
    for (size_t i = 0; i < windows.size(); i++)
        if (windows[i].window && sdl_api.GetWindowID(windows[i].window) == id) return static_cast<int>(i);
    return -1;
}

void sdl_backend::show_window(int w, bool shown) {
    if (!valid(w)) return;
    if (shown)
        sdl_api.ShowWindow(windows[w].window);
    else
        sdl_api.HideWindow(windows[w].window);
}

void sdl_backend::size_window(int w, int width, int height) {
    if (!valid(w)) return;
    window_state& s = windows[w];
    int strip = w == 0 ? strip_height() : 0;
    // SDL holds a requested size to the window's limits, so the new limits must be set before the
    // new size.
    sdl_tracking_sizes(s.window, w, strip);
    sdl_api.SetWindowSize(s.window, width, height + strip);
    // Resized only on a real change; the full repaint asked for below is needed either way.
    if (s.cells.width() != width || s.cells.height() != height) s.cells.resize(width, height);
    if (w == 0) s.strip.resize(width, strip);
    s.all_dirty = true;
}

bool sdl_backend::window_position(int w, int* x, int* y) {
    if (!valid(w)) return false;
    sdl_api.GetWindowPosition(windows[w].window, x, y);
    return true;
}

// The strip is taken off each height, so for window 0 the areas tell how much room there is for
// cells.
std::vector<screen_area> sdl_backend::screen_areas(int w) {
    std::vector<screen_area> out;
    if (!running) return out;
    int strip = w == 0 ? strip_height() : 0;
    for (int d = 0; d < sdl_api.GetNumVideoDisplays(); d++) {
        SDL_Rect r;
        // The usable bounds leave out task bars and the like; the full bounds are the fallback,
        // and a display that reports neither is skipped.
        if (sdl_api.GetDisplayUsableBounds(d, &r) != 0 && sdl_api.GetDisplayBounds(d, &r) != 0) continue;
        out.push_back({r.x, r.y, r.w, r.h - strip});
    }
    return out;
}

void sdl_backend::set_title(const char* title) {
    if (valid(0)) sdl_api.SetWindowTitle(windows[0].window, title ? title : "");
}

void sdl_backend::message_box(bool error, const char* caption, const char* text, bool owned) {
    shown.push_back(std::string(caption) + ": " + text);
    Uint32 kind = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    SDL_Window* owner = owned && valid(0) ? windows[0].window : nullptr;
    // Without the library there is no box to show, only the text.
    if (!sdl_api.ShowSimpleMessageBox || sdl_api.ShowSimpleMessageBox(kind, caption, text, owner) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

/* Drawing */

void sdl_backend::touch(int w, pixel_rect r) {
    pixel_rect& d = windows[w].dirty;
    // An empty rectangle is replaced, not merged, or the area would stretch to its corner at 0, 0.
    if (d.w <= 0 || d.h <= 0) {
        d = r;
        return;
    }
    // The result is the box around both rectangles. The far corner is taken before d.x and d.y
    // change, since it is derived from them. For 10,10 sized 20 by 10 and 40,5 sized 10 by 10 the
    // corner is 50,20, which gives 10,5 sized 40 by 15.
    int x1 = std::max(d.x + d.w, r.x + r.w), y1 = std::max(d.y + d.h, r.y + r.h);
    d.x = std::min(d.x, r.x);
    d.y = std::min(d.y, r.y);
    d.w = x1 - d.x;
    d.h = y1 - d.y;
}

void sdl_backend::clear(int w) {
    if (!valid(w)) return;
    paint_clear(&windows[w].cells, window_records[w]);
    windows[w].all_dirty = true;
}

void sdl_backend::wipe(int w, int x, int y, int n) {
    if (!valid(w)) return;
    paint_wipe(&windows[w].cells, window_records[w], x, y, n);
    touch(w, paint_cells(window_records[w], x, y, n));
}

void sdl_backend::text(int w, int x, int y, int n, byte attr, const char* chars) {
    if (!valid(w)) return;
    paint_text(&windows[w].cells, window_records[w], term_font(w), x, y, n, attr, chars);
    touch(w, paint_cells(window_records[w], x, y, n));
}

void sdl_backend::cursor(int w, int x, int y, int cols, int rows) {
    if (!valid(w)) return;
    paint_cursor(&windows[w].cells, window_records[w], x, y, cols, rows);
    touch(w, paint_cells(window_records[w], x, y, cols, rows));
}

void sdl_backend::pict(int w, int x, int y, int n, const byte* attrs, const char* chars,
                       const byte* terrain_attrs, const char* terrain_chars, const byte* overlay_attrs,
                       const char* overlay_chars) {
    if (!valid(w)) return;
    paint_pict(&windows[w].cells, window_records[w], x, y, n, attrs, chars, terrain_attrs, terrain_chars,
               overlay_attrs, overlay_chars);
    // A tile may reach past its cell by the big-tile and zoom factors.
    touch(w, paint_cells(window_records[w], x, y, n + 4, 2));
}

// The part `part` of the canvas onto the surface at height y. The canvas pixels are 0x00RRGGBB, SDL's
// RGB888; SDL converts them to whatever the window uses.
static void sdl_blit_canvas(const pixel_canvas& c, SDL_Rect part, SDL_Surface* to, int y) {
    if (c.width() <= 0 || c.height() <= 0) return;
    // The surface borrows the canvas's pixels without copying them, with rows of width times 4
    // bytes, so it must be freed before the canvas is resized. The const_cast only meets SDL's
    // signature: the blit reads from this side.
    SDL_Surface* from = sdl_api.CreateRGBSurfaceWithFormatFrom(const_cast<u32*>(c.data()), c.width(), c.height(),
                                                           32, c.width() * 4, SDL_PIXELFORMAT_RGB888);
    if (!from) return;
    // `part` is in canvas coordinates, and y shifts it down on the window: row 32 under a strip of
    // 20 lands on row 52.
    SDL_Rect at{part.x, part.y + y, part.w, part.h};
    sdl_api.UpperBlit(from, &part, to, &at);
    sdl_api.FreeSurface(from);
}

// Takes the canvas as a parameter, so something other than the window's own cells can be shown. It
// leaves the dirty state alone; present resets that.
void sdl_backend::present_with(int w, const pixel_canvas& cells, bool all) {
    if (!valid(w)) return;
    window_state& s = windows[w];
    // Fetched anew each time, because SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* surface = sdl_api.GetWindowSurface(s.window);
    if (!surface) return;
    int strip = w == 0 ? s.strip.height() : 0;
    if (all) {
        if (w == 0) sdl_blit_canvas(s.strip, {0, 0, s.strip.width(), strip}, surface, 0);
        sdl_blit_canvas(cells, {0, 0, cells.width(), cells.height()}, surface, strip);
        sdl_api.UpdateWindowSurface(s.window);
        return;
    }
    SDL_Rect part{s.dirty.x, s.dirty.y, s.dirty.w, s.dirty.h};
    SDL_Rect whole{0, 0, cells.width(), cells.height()}, shown;
    // The dirty area can reach past the canvas, as pict marks extra cells, so it is cut to it;
    // nothing is shown when no part is left.
    if (!sdl_api.IntersectRect(&part, &whole, &shown)) return;
    sdl_blit_canvas(cells, shown, surface, strip);
    // Moved to window coordinates only after the blit, which adds the strip by itself; doing it
    // earlier would count the strip twice.
    shown.y += strip;
    sdl_api.UpdateWindowSurfaceRects(s.window, &shown, 1);
}

void sdl_backend::present(int w) {
    if (!valid(w)) return;
    window_state& s = windows[w];
    // The strip is redrawn only for a full repaint, as a partial one copies nothing but cells.
    if (s.all_dirty && w == 0) menu_strip_draw(&s.strip, nullptr, term_font(0), nullptr);
    present_with(w, s.cells, s.all_dirty);
    s.all_dirty = false;
    s.dirty = {0, 0, 0, 0};
}

/* Events */

s32 sdl_backend::ticks_ms() {
    return static_cast<s32>(sdl_api.GetTicks());
}

void sdl_backend::sleep_ms(int ms) {
    sdl_api.Delay(static_cast<Uint32>(ms));
}

void sdl_backend::translate_key(const SDL_KeyboardEvent& k) {
    platform_key key;
    // A key press may be followed by a text event for the same key, and drop_text makes
    // translate_text swallow it once the key is dealt with here. It is reset at each press, so a
    // flag left by a key that typed nothing cannot eat the next character.
    drop_text = false;
    if (!sdl_key_of(k.keysym.scancode, k.keysym.mod, &key)) return;
    if (key_is_sequence(key)) {
        pending.push_back({platform_event_kind::key, key, 0});
        drop_text = true;
        return;
    }
    // Alt with a menu mnemonic opens the menu; Alt with Escape, Tab, Space or a modifier does nothing.
    if (key.alt) {
        drop_text = true;
        if (key.vk == 'F' || key.vk == 'W' || key.vk == 'O' || key.vk == 'H')
            open_menu(static_cast<char>(key.vk));
        return;
    }
    // Keys that fail this test are left to their text event, which passes because drop_text is
    // still false. The others are turned into a character here and their text is dropped.
    if (!sdl_key_types_itself(key)) return;
    int ch = key_translate_char(key);
    drop_text = true;
    // A negative result means that the key has no character: nothing is queued, and its text is
    // still swallowed.
    if (ch >= 0) pending.push_back({platform_event_kind::character, {}, static_cast<char>(ch)});
}

// Latin-1 characters are the engine's bytes; others have no byte and are dropped.
void sdl_backend::translate_text(const char* utf8) {
    if (drop_text) {
        drop_text = false;
        return;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        // Decodes UTF-8: the lead byte gives the first bits and the number of bytes to follow.
        // 0xC3 0xA9 becomes 3 shifted left by 6, plus 0x29, which is 0xE9 and is queued; 0xE2 0x82
        // 0xAC becomes 0x20AC and is dropped.
        unsigned code = *p, extra = 0;
        if (code >= 0xF0)
            code &= 0x07, extra = 3;
        else if (code >= 0xE0)
            code &= 0x0F, extra = 2;
        else if (code >= 0xC0)
            code &= 0x1F, extra = 1;
        p++;
        // Stops at the first byte that is no continuation. The closing zero is none either, so a
        // sequence cut short does not run past the end of the text.
        for (; extra && (*p & 0xC0) == 0x80; extra--, p++)
            code = code << 6 | (*p & 0x3F);
        if (code <= 0xFF) pending.push_back({platform_event_kind::character, {}, static_cast<char>(code)});
    }
}

void sdl_backend::translate_window(const SDL_WindowEvent& e) {
    int w = window_of(e.windowID);
    if (w < 0) return;
    platform_event ev{};
    ev.window = w;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ev.kind = platform_event_kind::sized;
        ev.width = e.data1;
        // SDL reports the whole window, while the receiver of the event deals in cells, so the
        // strip is taken off.
        ev.height = e.data2 - (w == 0 ? strip_height() : 0);
        // This event also follows size_window's own request, when the canvas already has the right
        // size.
        if (windows[w].cells.width() != ev.width || windows[w].cells.height() != ev.height)
            windows[w].cells.resize(ev.width, ev.height);
        if (w == 0) windows[0].strip.resize(ev.width, strip_height());
        windows[w].all_dirty = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = platform_event_kind::close;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Only the main window's minimising and restoring are passed on.
        if (w != 0) return;
        ev.kind = platform_event_kind::minimise;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (w != 0) return;
        ev.kind = platform_event_kind::restore;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Handled here at once by repainting everything from the canvases; the return keeps it out
        // of the queue.
        windows[w].all_dirty = true;
        present(w);
        return;
    default:
        return;
    }
    pending.push_back(ev);
}

void sdl_backend::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        translate_key(e.key);
        break;
    case SDL_TEXTINPUT:
        translate_text(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        translate_window(e.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A click on a title of the main window's strip opens that menu.
        if (e.button.button == SDL_BUTTON_LEFT && window_of(e.button.windowID) == 0 &&
            e.button.y < strip_height()) {
            // Clicks are in window coordinates with the strip at the top, so x needs no shift. A
            // negative title means that the click hit none.
            int title = menu_strip_title_at(term_font(0), e.button.x);
            if (title >= 0) open_menu(menu_titles()[title].mnemonic);
        }
        break;
    case SDL_QUIT: {
        platform_event ev{};
        ev.kind = platform_event_kind::close;
        pending.push_back(ev);
        break;
    }
    default:
        break;
    }
}

bool sdl_backend::next_event(platform_event* ev, bool wait) {
    if (!running) return false;
    for (;;) {
        // The queue goes first and is checked again after each translation, since one SDL event
        // may yield no platform event or, for a longer text, several.
        if (!pending.empty()) {
            *ev = pending.front();
            pending.pop_front();
            return true;
        }
        SDL_Event e;
        // WaitEvent gives 0 on an error, PollEvent when nothing is waiting; either ends the loop
        // with false.
        if (wait ? sdl_api.WaitEvent(&e) == 0 : sdl_api.PollEvent(&e) == 0) return false;
        translate(e);
    }
}

bool sdl_backend::wait_menu_input(platform_key* key, bool* clicked, int* x, int* y) {
    *clicked = false;
    for (;;) {
        SDL_Event e;
        if (sdl_api.WaitEvent(&e) == 0) return false;
        if (e.type == SDL_KEYDOWN) {
            // The text event of the key that ends this wait may arrive only after the return; the
            // flag makes translate_text drop it, so a menu key does not reach the game as a
            // character.
            drop_text = true;
            if (sdl_key_of(e.key.keysym.scancode, e.key.keysym.mod, key)) return true;
            continue;
        }
        if (e.type == SDL_TEXTINPUT) continue;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
            window_of(e.button.windowID) == 0) {
            *clicked = true;
            *x = e.button.x;
            *y = e.button.y;
            return true;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
            *key = {VKEY_ESCAPE, 0x01, FALSE, FALSE, FALSE};
            // Escape lets the caller back out of what it is doing, while the close request waits
            // in the queue for next_event.
            pending.push_back({platform_event_kind::close, {}, 0, 0, 0, window_of(e.window.windowID)});
            return true;
        }
        // Resizing and exposing still work during the wait. Key presses and left clicks on the
        // main window are taken above, so translate cannot open a second menu from here.
        translate(e);
    }
}

// A click where only keys are read is dropped.
bool sdl_backend::wait_key(platform_key* key) {
    bool clicked = false;
    int x = 0, y = 0;
    do {
        // A failed wait ends the loop too, so `key` holds a key press only when true is returned.
        if (!wait_menu_input(key, &clicked, &x, &y)) return false;
    } while (clicked);
    return true;
}
