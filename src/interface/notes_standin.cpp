// Stand-in until the notes file is built: nothing is written.
#include "interface/notes.h"

void add_note_type(int) {}
