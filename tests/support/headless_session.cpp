// The headless test session and its screen-to-text helpers.
#include "support/headless_session.h"

#include "interface/cmovie.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/term_windows.h"

// The backend that was in place before the session, for the destructor to put back. There is one
// slot for the process, so sessions must not overlap.
static platform_backend* session_previous_backend = nullptr;

static void session_display_defaults() {
    bigtile_requested = use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
    cmovie_mode = CMOVIE_NONE;
    cmovie_file = nullptr;
    cmovie_paused = FALSE;
}

headless_session::headless_session() {
    session_display_defaults();
    session_previous_backend = backend_install(&backend);
    init_windows();
    // Drops the calls recorded while the windows were set up, so a test's first take holds only
    // what it caused.
    for (int w = 0; w < TERM_WINDOWS_MAX; w++)
        backend.take_calls(w);
}

headless_session::~headless_session() {
    Term = nullptr; // the windows are going: no request reaches them on the way
    for (window_record& w : window_records)
        term_destroy(&w.term);
    backend_install(session_previous_backend);
    session_display_defaults();
}

std::vector<std::string> headless_session::take_drawing(int w) {
    std::vector<std::string> out;
    for (std::string& line : backend.take_calls(w))
        if (line.rfind("xtra ", 0) != 0) out.push_back(std::move(line));
    return out;
}

std::vector<std::string> headless_session::refresh_calls(int w) {
    // Empties the record first, so the result holds this refresh alone.
    backend.take_calls(w);
    Term_refresh();
    return backend.take_calls(w);
}

static std::string rows_joined(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t i = 0; i < rows.size(); i++) {
        std::string row = rows[i];
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        if (i) out += '\n';
        out += row;
    }
    return out;
}

std::string screen_text(const headless_backend& backend, int w) {
    return rows_joined(backend.screen_rows(w));
}

std::string term_text(const term_type* t) {
    std::vector<std::string> rows;
    for (int y = 0; y < t->height; y++) {
        std::string row;
        for (int x = 0; x < t->width; x++) {
            char c = t->current->chars[y][x];
            row += c ? c : ' ';
        }
        rows.push_back(row);
    }
    return rows_joined(rows);
}

// With n = 2 on "ab\ncd\nef" the first pass finds the break at 2 and steps to 3, the second finds
// the one at 5, and "ab\ncd" is returned without a final break. A text with fewer rows comes back
// whole.
std::string first_rows(const std::string& screen, int n) {
    size_t end = 0;
    for (int i = 0; i < n && end < screen.size(); i++) {
        end = screen.find('\n', end);
        if (end == std::string::npos) return screen;
        if (i + 1 < n) end++;
    }
    return screen.substr(0, end);
}
