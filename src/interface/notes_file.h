// The notes file of the character's deeds.
#pragma once

// Adds a line of the kind (a letter such as 'L' for a level, 'U' for a unique) to the notes.
void add_note(const char* note, char kind);
