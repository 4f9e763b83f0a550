// The movie's text notes, asked for by ^] while recording.
#include "interface/cmovie.h"

// No movie can be recorded yet, so there is never a note to take.
void cmovie_text_note() {}
