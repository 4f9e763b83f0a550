// A headless front end for tests: the eight terminal windows on a headless backend, the main terminal
// current, torn down again when the session ends.
#pragma once

#include <string>
#include <vector>

#include "foundation/term.h"
#include "platform/headless.h"

class headless_session {
  public:
    headless_session();
    ~headless_session();
    headless_session(const headless_session&) = delete;
    headless_session& operator=(const headless_session&) = delete;

    headless_backend backend;

    term_type* term(int w = 0) const { return term_windows[w]; }
    // The calls recorded for window w since the last take, and only the drawing ones among them
    // (text, wipe, pict, cursor).
    std::vector<std::string> take_calls(int w = 0) { return backend.take_calls(w); }
    std::vector<std::string> take_drawing(int w = 0);
    // Refreshes the current terminal and returns what that sent to window w.
    std::vector<std::string> refresh_calls(int w = 0);
};

// What window w shows, one line per row with trailing blanks removed, the rows joined with '\n'.
std::string screen_text(const headless_backend& backend, int w = 0);
// The main layer of the current terminal's `current` screen in the same form.
std::string term_text(const term_type* t);
// The first n rows of such a screen text.
std::string first_rows(const std::string& screen, int n);
