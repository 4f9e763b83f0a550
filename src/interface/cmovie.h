// Screen movies: the recorder's state that the terminal refresh writes to, its row encoder and writer,
// and the recording and playing commands.
#pragma once

#include <cstdio>

#include "foundation/types.h"

#define CMOVIE_NONE 0
#define CMOVIE_RECORDING 1
#define CMOVIE_NOTE 2

// The widest row a movie file holds and playback draws.
#define CMOVIE_ROW_WIDTH 80

// 0 none, 1 recording, 2 recording while a text note is entered.
extern s32 cmovie_mode;
// The open movie file while recording.
extern FILE* cmovie_file;
// Set once a time step was written while the game waits for a key; cleared when output is written.
extern bool8 cmovie_paused;

// Row `row` of the main terminal as one colour letter and one character per cell, each text ended by a
// zero; map cells while no full-screen display is up give the map's text glyph, never a tile. Both
// buffers hold size bytes; at most size - 1 cells are encoded. Returns the number of cells written.
int cmovie_encode_row(int row, char* letters, char* chars, int size);
// Writes row y of the main terminal as its "E:" (colour letters) and "L:" (characters) lines.
void cmovie_write_row(int y);
// While recording, takes lines of text from the player and writes them into the movie as a note.
void cmovie_text_note();

// 0 done, -1 when the file could not be made (recording) or opened (playing), -2 for a malformed line.
int cmovie_record(const char* file);
// Ends a recording as the game ends by quit: the movie is kept as far as it went, with no word said.
void cmovie_keep_at_exit();
// The same from a signal handler: only renames the movie, whose lines are on the disk already.
void cmovie_keep_at_signal();
int cmovie_play(const char* file);
