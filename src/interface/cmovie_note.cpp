// The movie's text notes, asked for by ^] while recording.
#include "foundation/prompts.h"
#include "foundation/term_movie.h"
#include "interface/cmovie.h"

// The note's prompts are not part of the movie (recording pauses in CMOVIE_NOTE), and the time spent
// typing is no delay of the next step.
void cmovie_text_note() {
    if (cmovie_mode != CMOVIE_RECORDING || !cmovie_file) return;
    cmovie_mode = CMOVIE_NOTE;
    for (;;) {
        char line[81] = "";
        if (!get_string("Textbox(ESC to end): ", line, 80)) break;
        std::fprintf(cmovie_file, "B:%s\nW:\n", line);
    }
    movie_clock_reset();
    cmovie_mode = CMOVIE_RECORDING;
}
