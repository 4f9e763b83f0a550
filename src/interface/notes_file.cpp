// The notes file. Stand-in until it is built: nothing is written.
#include "interface/notes_file.h"

void add_note(const char*, char) {}
