// The window front end in a test: SDL on its dummy video driver (no display needed), the sample
// module's fonts, the eight windows made with their canvases, torn down again when the session ends.
#pragma once

#include "platform/sdl_backend.h"

class window_session {
  public:
    // audio: SDL's audio driver ("dummy", or "disk" writing what it plays to disk_file).
    explicit window_session(const char* audio = "dummy", const char* disk_file = nullptr);
    ~window_session();
    window_session(const window_session&) = delete;
    window_session& operator=(const window_session&) = delete;

    sdl_backend backend;

    // Pushes a key press (and the text it types, if any) into SDL's event queue.
    static void push_key(SDL_Scancode code, Uint16 mods, const char* text = nullptr);
    static void push_window_event(SDL_Window* window, Uint8 event, int data1 = 0, int data2 = 0);
    // Hands every waiting event to the engine and returns the keys that reached the main terminal.
    std::string take_keys();
};
