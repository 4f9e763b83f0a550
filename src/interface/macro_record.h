// The keyboard-macro recorder: the keys typed while a macro is being recorded.
#pragma once

// The keys recorded so far; NULL while no recording is under way.
extern const char* macro_recording;

// Starts an empty recording.
void macro_record_start();
// Appends the key to the recording; nothing while none is under way.
void macro_record_key(char key);
// Ends the recording without its last key (the record command's own) and, when the player agrees, makes
// the recorded keys the action of a trigger read from the player.
void macro_record_finish();
