// The character's diary: the notes file, its lines and banners, and its viewer.
#pragma once

// Banner kinds of add_note_type.
#define NOTE_BIRTH 1
#define NOTE_WINNER 2
#define NOTE_SAVE_GAME 3     // the end of a session
#define NOTE_ENTER_DUNGEON 4 // the start of a session

// Appends the text and a newline to the notes file; a file that cannot be opened loses it. Always 0.
int append_note_line(const char* text);
// A note line of the game time, the place, the kind character and the text (cut to 60 characters).
void add_note(const char* text, char kind);
// The banner of the kind; any other kind writes nothing.
void add_note_type(int kind);
void show_notes_file();
// The notes file's path: "<savefile stem>.nte" in the notes folder.
void notes_file_path(char* out, int size);
