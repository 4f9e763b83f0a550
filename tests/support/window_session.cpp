// The window test session.
#include "support/window_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "objects/flavors.h"
#include "platform/display.h"
#include "platform/react.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"

// Runs the window front end on SDL from start to teardown. The constructor sets the drivers and
// drawing globals, starts SDL, installs its backend and makes the windows; the destructor takes
// them down and puts back the backend kept here. In between, a test pushes events into SDL's queue
// and take_keys lets the engine work through them. There is one slot for the earlier backend, so
// sessions must not overlap.
static platform_backend* window_previous_backend = nullptr;

window_session::window_session(const char* audio, const char* disk_file) {
    // SDL reads these variables when it starts, so they must be set before backend.start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", audio, 1);
    if (disk_file) setenv("SDL_DISKAUDIOFILE", disk_file, 1);
    bigtile_requested = use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
    font_dir = VYRE_SOURCE_LIB_DIR "/xtra/font";
    react_draws_pixels = true;
    // The colour table as the sample module's preference file sets it.
    const byte palette[16][3] = {{0, 0, 0},     {255, 255, 255}, {128, 128, 128}, {255, 128, 0},
                                 {192, 0, 0},   {0, 128, 64},    {0, 64, 255},    {128, 64, 0},
                                 {96, 96, 96},  {192, 192, 192}, {255, 0, 255},   {255, 255, 0},
                                 {255, 64, 64}, {0, 255, 0},     {0, 255, 255},   {200, 160, 100}};
    // The three channel values go to entries 1 to 3 of a row; entry 0 keeps what it held.
    for (int i = 0; i < 16; i++)
        for (int k = 0; k < 3; k++)
            color_table[i][k + 1] = palette[i][k];
    // SDL must be there: a machine without it fails here instead of skipping the window's tests.
    if (!backend.start()) ADD_FAILURE() << backend.refusal();
    window_previous_backend = backend_install(&backend);
    react_colours();
    init_windows();
}

window_session::~window_session() {
    Term = nullptr;
    // Window 0 goes last, and the loop runs while the backend is still installed and started.
    for (int i = TERM_WINDOWS_MAX - 1; i >= 0; i--) {
        set_term_font(&window_records[i], nullptr);
        term_destroy(&window_records[i].term);
    }
    backend_install(window_previous_backend);
    backend.stop();
    react_draws_pixels = false;
    graphics_in_effect = graphics_requested = 0;
    reset_visuals_hook = nullptr; // set when a mode was taken up
    bigtile_requested = use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
}

void window_session::push_key(SDL_Scancode code, Uint16 mods, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mods;
    SDL_PushEvent(&e);
    if (!text) return;
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The event starts zeroed and one byte is held back, so text too long for the field is cut but
    // still terminated.
    std::strncpy(t.text.text, text, sizeof(t.text.text) - 1);
    SDL_PushEvent(&t);
}

void window_session::push_window_event(SDL_Window* window, Uint8 event, int data1, int data2) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
}

std::string window_session::take_keys() {
    Term_select(term_windows[0]);
    Term_xtra(TERM_XTRA_FLUSH, 0);
    std::string keys;
    char ch;
    while (Term_read_key(&ch, 0, 1) == 0)
        keys += ch;
    return keys;
}
