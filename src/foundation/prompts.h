// Text on the main screen and the single-key questions the command reader asks.
#pragma once

#include "foundation/types.h"

// Nonzero while a full-screen view covers the map (it counts nested screen saves).
extern byte full_screen_active;

// Erases the row from the column on and writes the text there in white.
void prt(const char* text, int row, int col);
// Shows the prompt on the top line and reads one key; FALSE when it was Escape.
bool prompt_for_key(const char* prompt, char* key);
// A yes/no question on the top line; TRUE only for "y" or "Y".
bool get_check(const char* prompt);
