// The tombstone shown when a character's game has ended.
#pragma once

// The text centred in 31 columns into buffer (at least 32 bytes plus the text).
void center_tomb_text(char* buffer, const char* text);
void show_tombstone();
