// The headless backend: cell grids, the call record, the key script and the virtual clock.
#include "platform/headless.h"

#include <cstdio>

#include "foundation/exits.h"
#include "foundation/term.h"
#include "platform/key_encoder.h"

// Stands in for a screen and a keyboard in memory. Input waits in script groups; next_event hands
// out pending events first and then takes the next group, adding its pause to the virtual clock
// instead of sleeping. Drawing goes into a grid of cells for each window, which cell and
// screen_rows read back. While calls are kept, drawing and requests are also written as text lines
// that take_calls hands over.
static const char* const headless_request_names[] = {
    "0",     "EVENT", "FLUSH", "CLEAR", "SHAPE", "FROSH",     "FRESH",      "NOISE", "SOUND",
    "BORED", "REACT", "ALIVE", "LEVEL", "DELAY", "GET_DELAY", "SCANSUBDIR", "TITLE",
};

// What cell answers for places never drawn on, and what fills rows when the grid grows.
static const headless_cell headless_blank = {0, ' ', FALSE, 0, 0, 0, 0};

headless_backend::headless_backend() : windows(TERM_WINDOWS_MAX) {}

/* Script */

void headless_backend::add_group(const std::vector<platform_event>& events, int pause_ms, bool ahead) {
    script.push_back({events, pause_ms, ahead});
}

// The whole text is one group, so a single wait releases all its characters; for one key per wait,
// call this once for each key.
void headless_backend::type_text(const char* text, bool ahead) {
    std::vector<platform_event> events;
    for (const char* p = text; *p; p++)
        events.push_back({platform_event_kind::character, {}, *p});
    add_group(events, 0, ahead);
}

void headless_backend::press(const platform_key& key, bool ahead) {
    add_group({{platform_event_kind::key, key, 0}}, 0, ahead);
}

// Moves the next group's events to the pending ones; false when there is none to take.
bool headless_backend::start_group(bool wait) {
    // The refill is asked only when a wait finds the script empty. It may add groups through the
    // reference, so emptiness is tested again below.
    if (script.empty() && wait && script_refill) script_refill(*this);
    if (script.empty()) {
        if (!wait) return false;
        if (script_end == headless_script_end::quit) quit(HEADLESS_SCRIPT_END_MESSAGE);
        return false;
    }
    // A poll without waiting takes only a group marked ahead. An unmarked group at the front also
    // holds back marked ones behind it, which keeps the script's order.
    if (!wait && !script.front().ahead) return false;
    script_group group = script.front();
    script.pop_front();
    // The pause passes when the group is taken, not when its events are read.
    clock_ms += group.pause_ms;
    pending.insert(pending.end(), group.events.begin(), group.events.end());
    return true;
}

// A key left to typing arrives as the character it types, as the window system would send it; one
// that types nothing (Alt with a menu key) is dropped.
bool headless_backend::take_pending(platform_event* ev) {
    while (!pending.empty()) {
        platform_event e = pending.front();
        pending.pop_front();
        if (e.kind == platform_event_kind::key && !key_is_sequence(e.key)) {
            int ch = key_translate_char(e.key);
            if (ch < 0) continue;
            e = {platform_event_kind::character, {}, static_cast<char>(ch)};
        }
        *ev = e;
        return true;
    }
    return false;
}

bool headless_backend::next_event(platform_event* ev, bool wait) {
    // A group can be empty or hold only keys that get dropped, so taking one doesn't guarantee an
    // event; the loop goes on until an event turns up or no group can be taken.
    for (;;) {
        if (take_pending(ev)) return true;
        if (!start_group(wait)) return false;
    }
}

/* Windows and the record */

void headless_backend::record(int w, std::string line) {
    if (valid(w)) windows[w].calls.push_back(std::move(line));
}

std::vector<std::string> headless_backend::take_calls(int w) {
    std::vector<std::string> out;
    // The swap leaves the window's record empty, so each line is handed over once.
    out.swap(windows[w].calls);
    return out;
}

void headless_backend::create_window(int w, int cols, int rows, bool visible) {
    if (!valid(w)) return;
    window_state& s = windows[w];
    s.created = true;
    s.visible = visible;
    s.cols = cols;
    s.rows = rows;
    // Rows are made as drawing reaches them: most windows of a run are never drawn on.
    s.cells.clear();
}

// Finds a cell for writing, or null when the window isn't created, the place is outside the grid,
// or its row isn't made and grow is false. The pointer holds only until the grid next grows or is
// cleared.
headless_cell* headless_backend::cell_ptr(int w, int x, int y, bool grow) {
    if (!valid(w) || !windows[w].created || x < 0 || y < 0 || x >= TERM_SIZE_MAX || y >= TERM_SIZE_MAX)
        return nullptr;
    std::vector<headless_cell>& cells = windows[w].cells;
    // Rows are TERM_SIZE_MAX cells apart whatever the window's width, so a cell's index doesn't
    // depend on its cols.
    size_t at = static_cast<size_t>(y) * TERM_SIZE_MAX + x;
    if (at >= cells.size()) {
        if (!grow) return nullptr;
        // Makes all rows down to y: drawing on row 3 of an empty grid makes rows 0 to 3.
        cells.resize(static_cast<size_t>(y + 1) * TERM_SIZE_MAX, headless_blank);
    }
    return &cells[at];
}

// Reads without growing the grid; places outside it or in rows not yet made come back blank.
headless_cell headless_backend::cell(int w, int x, int y) const {
    if (!valid(w) || x < 0 || y < 0 || x >= TERM_SIZE_MAX || y >= TERM_SIZE_MAX) return headless_blank;
    size_t at = static_cast<size_t>(y) * TERM_SIZE_MAX + x;
    return at < windows[w].cells.size() ? windows[w].cells[at] : headless_blank;
}

std::vector<std::string> headless_backend::screen_rows(int w) const {
    int cols = windows[w].cols, rows = windows[w].rows;
    // Once the engine has a term for this window, its size counts rather than the one given at
    // creation.
    if (term_windows[w]) {
        cols = term_windows[w]->width;
        rows = term_windows[w]->height;
    }
    std::vector<std::string> out;
    for (int y = 0; y < rows; y++) {
        std::string row;
        for (int x = 0; x < cols; x++)
            row += cell(w, x, y).ch;
        out.push_back(row);
    }
    return out;
}

void headless_backend::note_request(int w, int request, int value) {
    // The request number is the index into the name table, so the table's order matters; a number
    // beyond it is recorded as digits.
    bool named = request >= 0 && request < static_cast<int>(std::size(headless_request_names));
    if (keeping_calls)
        record(w, "xtra " + std::string(named ? headless_request_names[request] : std::to_string(request)) + " " +
                  std::to_string(value));
}

void headless_backend::clear(int w) {
    if (valid(w)) windows[w].cells.clear(); // rows not made are blank
}

void headless_backend::wipe(int w, int x, int y, int n) {
    if (keeping_calls) record(w, "wipe " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n));
    // Wiping needn't make rows, since those not made already read as blank.
    for (int i = 0; i < n; i++)
        if (headless_cell* c = cell_ptr(w, x + i, y, false)) *c = headless_blank;
}

void headless_backend::text(int w, int x, int y, int n, byte attr, const char* chars) {
    // Exactly n characters are copied, so chars needs no terminator but must hold at least n.
    if (keeping_calls)
        record(w, "text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n) + " " +
                      std::to_string(attr) + " \"" + std::string(chars, n) + "\"");
    for (int i = 0; i < n; i++)
        if (headless_cell* c = cell_ptr(w, x + i, y)) *c = {attr, chars[i], FALSE, 0, 0, 0, 0};
}

void headless_backend::cursor(int w, int x, int y, int cols, int rows) {
    if (keeping_calls) {
        std::string line = "cursor " + std::to_string(x) + " " + std::to_string(y);
        // The size is added only for a cursor larger than one cell, as in "cursor 5 3 2x1".
        if (cols != 1 || rows != 1) line += " " + std::to_string(cols) + "x" + std::to_string(rows);
        record(w, line);
    }
    if (valid(w)) windows[w].cursor = {x, y, cols, rows};
}

void headless_backend::pict(int w, int x, int y, int n, const byte* attrs, const char* chars,
                            const byte* terrain_attrs, const char* terrain_chars, const byte* overlay_attrs,
                            const char* overlay_chars) {
    std::string line;
    if (keeping_calls) line = "pict " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n);
    for (int i = 0; i < n; i++) {
        if (keeping_calls) {
            char cell_text[16];
            // The cast keeps a negative char to two hex digits: attribute 0x81 with character 0x85
            // gives " 81/85". The terrain and overlay layers go into the cells but not into this
            // line.
            std::snprintf(cell_text, sizeof(cell_text), " %02X/%02X", attrs[i], static_cast<byte>(chars[i]));
            line += cell_text;
        }
        if (headless_cell* c = cell_ptr(w, x + i, y))
            *c = {attrs[i],         chars[i],        TRUE, terrain_attrs[i], terrain_chars[i],
                  overlay_attrs[i], overlay_chars[i]};
    }
    if (keeping_calls) record(w, line);
}
