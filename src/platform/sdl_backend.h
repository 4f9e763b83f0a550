// The window backend (SDL2): one window per terminal, each showing its own pixel canvas, the menu
// strip above the main window's cells, keys turned into the platform keys every backend delivers,
// sounds through the audio device, and message boxes.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pixel_canvas.h"
#include "platform/window_libraries.h"

class sdl_backend final : public platform_backend {
  public:
    ~sdl_backend() override { stop(); }
    // Opens SDL2 and FreeType and starts SDL's video; false (with nothing changed) when the libraries are
    // missing or no display can be used: refusal() says why.
    bool start();
    const char* refusal() const { return why_not.c_str(); }
    // Closes the windows and the audio device and ends SDL; safe to call more than once.
    void stop();

    // Window w's cell canvas (without the menu strip) and its SDL window.
    pixel_canvas& canvas(int w) { return windows[w].cells; }
    SDL_Window* sdl_window(int w) const { return windows[w].window; }
    // The height of the main window's menu strip in pixels.
    int strip_height() const;
    // The message boxes shown, "Caption: text" each (also written to stderr where no box can be shown).
    const std::vector<std::string>& messages() const { return shown; }
    // The audio device sounds are queued on; 0 until the first sound.
    SDL_AudioDeviceID audio_device() const { return audio; }
    // Opens the menu with the title of that mnemonic (F, W, O or H) and runs it until it closes.
    void open_menu(char mnemonic);

    bool next_event(platform_event* ev, bool wait) override;
    s32 ticks_ms() override;
    void sleep_ms(int ms) override;
    void create_window(int w, int cols, int rows, bool visible) override;
    void clear(int w) override;
    void wipe(int w, int x, int y, int n) override;
    void text(int w, int x, int y, int n, byte attr, const char* chars) override;
    void cursor(int w, int x, int y, int cols, int rows) override;
    void pict(int w, int x, int y, int n, const byte* attrs, const char* chars, const byte* terrain_attrs,
              const char* terrain_chars, const byte* overlay_attrs, const char* overlay_chars) override;
    void present(int w) override;
    void beep() override;
    void set_title(const char* title) override;
    void message_box(bool error, const char* caption, const char* text, bool owned) override;
    bool play_wav(const char* path) override;
    void show_window(int w, bool shown) override;
    void size_window(int w, int width, int height) override;
    bool window_position(int w, int* x, int* y) override;
    std::vector<screen_area> screen_areas(int w) override;
    bool choose_file(const char* dir, const char* suffix, const char* current, std::string* chosen) override;

  private:
    struct window_state {
        SDL_Window* window = nullptr;
        pixel_canvas cells;
        pixel_canvas strip; // the main window's only
        // The part of the cells drawn since they were last shown (empty: none); a window's whole area
        // after it was made or resized.
        pixel_rect dirty{0, 0, 0, 0};
        bool all_dirty = true;
    };

    bool valid(int w) const { return w >= 0 && w < static_cast<int>(windows.size()) && windows[w].window; }
    int window_of(Uint32 id) const;
    // Turns one SDL event into platform events on `pending`.
    void translate(const SDL_Event& e);
    void translate_key(const SDL_KeyboardEvent& k);
    void translate_text(const char* utf8);
    void translate_window(const SDL_WindowEvent& w);
    // Waits for the next key press (others are handled as usual); false when none can come.
    bool wait_key(platform_key* key);
    // A key as wait_key gives it, or a left click on the main window (*clicked, at window pixel x, y).
    bool wait_menu_input(platform_key* key, bool* clicked, int* x, int* y);
    // Shows the cells (all of them, or the dirty part) with the strip above the main window's.
    void present_with(int w, const pixel_canvas& cells, bool all);
    void touch(int w, pixel_rect r);
    bool open_audio();
    bool queue_sound(const Uint8* data, Uint32 len, const SDL_AudioSpec& spec);

    bool running = false;
    std::string why_not;
    std::vector<window_state> windows{8};
    std::deque<platform_event> pending;
    bool drop_text = false; // the key press was taken as a key, so its text is dropped
    std::vector<std::string> shown;
    SDL_AudioDeviceID audio = 0;
    SDL_AudioSpec audio_spec{};
};
