// The one-line editor with Tab completion over the named commands.
#pragma once

#include "foundation/types.h"

// Set only by the command-line prompt while it runs: Tab then completes a command name.
extern bool8 askfor_completion_mode;

// Edits the buffer (len + 1 bytes, holding the default answer) at the cursor; the first key typed
// replaces the default. FALSE when Escape ended it, and the buffer is then empty.
bool askfor_aux(char* buffer, int len);
// Lists the named commands beginning with the first k typed characters from row 1 down, puts their
// longest common beginning (at most len characters) into the buffer; returns its length plus one.
int askfor_complete(char* buffer, int k, int len);
