// Screen movies: the recorder's state that the terminal refresh writes to, and its row writer.
#pragma once

#include <cstdio>

#include "foundation/types.h"

#define CMOVIE_NONE 0
#define CMOVIE_RECORDING 1
#define CMOVIE_NOTE 2

// 0 none, 1 recording, 2 recording while a text note is entered.
extern s32 cmovie_mode;
// The open movie file while recording.
extern FILE* cmovie_file;
// Set once a time step was written while the game waits for a key; cleared when output is written.
extern bool8 cmovie_paused;

// Writes row y of the main terminal as its "E:" (colour letters) and "L:" (characters) lines.
void cmovie_write_row(int y);
// While recording, takes lines of text from the player and writes them into the movie as a note.
void cmovie_text_note();
