// The window front end's drawing against its anchor, one blit of a prebuilt window-sized picture onto
// the window in the same run: a full redraw of an 80 x 24 and of a 200 x 60 main window (every cell text
// through the terminal's hooks, then shown), and a one-cell change beside the full redraw. SDL's dummy
// video driver, so no display is needed. Prints the best of 30 rounds and the ratios (goals: a full
// redraw at most 4 times the blit, a one-cell change at most a tenth of a full redraw).
// Run: cmake -B build-bench -DVYRE_BENCH=ON && cmake --build build-bench &&
// build-bench/bench/bench_window_redraw
#include <cstdio>
#include <cstdlib>

#include "best_time.h"
#include "foundation/colors.h"
#include "foundation/term.h"
#include "platform/react.h"
#include "platform/sdl_backend.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"

namespace {

// Fills the main terminal with text in changing colours.
void fill_screen(int cols, int rows) {
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < cols; x++)
            Term_putch(x, y, static_cast<byte>(1 + (x + y) % 15), static_cast<char>('!' + (x * 7 + y) % 90));
    Term_refresh();
}

void measure(sdl_backend& backend, int cols, int rows) {
    window_record& main = window_records[0];
    main.cols = static_cast<u32>(cols);
    main.rows = static_cast<u32>(rows);
    fit_window_size(&main);
    apply_window_size(&main);
    Term_select(&main.term);
    Term_set_size(cols, rows);
    fill_screen(cols, rows);

    SDL_Window* window = backend.sdl_window(0);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
    SDL_BlitSurface(surface, nullptr, picture, nullptr);
    const int rounds = 30;
    double blit = best_time<std::micro>(rounds, [&] {
        SDL_BlitSurface(picture, nullptr, SDL_GetWindowSurface(window), nullptr);
        SDL_UpdateWindowSurface(window);
    });
    double full = best_time<std::micro>(rounds, [] { Term_redraw(); });
    int n = 0;
    double one = best_time<std::micro>(rounds, [&] {
        Term_putch(5, 5, static_cast<byte>(1 + n++ % 15), 'x');
        Term_refresh();
    });
    std::printf("%3d x %2d: blit %8.1f us  full redraw %8.1f us  one cell %7.1f us\n", cols, rows, blit, full,
                one);
    std::printf(
        "          full redraw / blit = %.2f (goal <= 4)   one cell / full redraw = %.3f (goal <= 0.1)\n",
        full / blit, one / full);
    SDL_FreeSurface(picture);
}

} // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    font_dir = VYRE_SOURCE_LIB_DIR "/xtra/font";
    for (int i = 0; i < 16; i++)
        color_table[i][1] = color_table[i][2] = color_table[i][3] = static_cast<byte>(i * 16 + 15);
    react_draws_pixels = true;
    sdl_backend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "%s\n", backend.refusal());
        return 1;
    }
    backend_install(&backend);
    react_colours();
    init_windows();
    measure(backend, 80, 24);
    measure(backend, 200, 60);
    backend.stop();
    return 0;
}
