// Questions on the top line: text answers, yes/no, quantities and counts, single keys.
#pragma once

#include "foundation/types.h"

// Shows the prompt at (0, 0) and edits the buffer (len + 1 bytes, its text the default answer);
// the editor's result.
bool get_string(const char* prompt, char* buffer, int len);
// Shows the prompt (its first 70 characters) with "[y/n] "; TRUE only for "y" or "Y".
bool get_check(const char* prompt);
// Shows the prompt on the top line and reads one key; FALSE when it was Escape.
bool prompt_for_key(const char* prompt, char* key);
// A quantity from 0 to max: a pending count first, then a repeated command's answer, else asked
// (prompt NULL: "Quantity (1-max): "). Escape gives 0.
int get_quantity(const char* prompt, int max);
// Asks "How many?" starting from number and leaves the answer (at most max) in command_count.
void get_count(int number, int max);
// Reads a number digit by digit at (row, col), at most max; the key that ended it goes to *key.
// 0 for Escape, else the number.
u32 enter_number(u32 value, u32 max, int row, int col, char* key);
// "[Press any key to continue]" on that row until a key comes.
void pause_any_key(int row);
