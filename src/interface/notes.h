// The notes file.
#pragma once

#define NOTE_BIRTH 1
#define NOTE_WINNER 2
#define NOTE_SAVE_GAME 3
#define NOTE_ENTER_DUNGEON 4

// Appends one of the fixed notes to the notes file.
void add_note_type(int kind);
