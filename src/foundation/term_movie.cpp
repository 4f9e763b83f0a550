// The movie clock and the time-step lines the terminal writes into a movie being recorded.
#include "foundation/term_movie.h"

#include "foundation/term.h"
#include "interface/cmovie.h"

// Both movie_clock_step and movie_clock_reset store the latest reading here, so a step counts from
// whichever of them ran last.
static s32 movie_clock_previous = 0;
static s32 movie_clock_last_step = 0;

int movie_clock_step() {
    Term_xtra(TERM_XTRA_GET_DELAY, 0);
    // The subtraction has to come before the new reading is stored, or the step would be 0: a
    // previous reading of 1000 and a new one of 1250 give 250.
    movie_clock_last_step = Term_xtra_long - movie_clock_previous;
    movie_clock_previous = Term_xtra_long;
    return 0;
}

int movie_clock_reset() {
    Term_xtra(TERM_XTRA_GET_DELAY, 0);
    movie_clock_previous = Term_xtra_long;
    return 0;
}

bool term_movie_recording() {
    return cmovie_mode == CMOVIE_RECORDING && cmovie_file;
}

bool term_movie_recording_main() {
    return term_movie_recording() && Term && Term == term_windows[0];
}

void term_movie_write_step() {
    movie_clock_step();
    std::fprintf(cmovie_file, "S:%ld:\n", static_cast<long>(movie_clock_last_step));
}

void term_movie_pause_step() {
    term_movie_write_step();
    cmovie_paused = TRUE;
}
