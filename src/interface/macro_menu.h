// The macro and keymap menu.
#pragma once

#include "foundation/macros.h"

// The menu's current action as keys: what a query found or the last action entered (empty at start).
extern char macro_current_action[MACRO_ACTION_BUF];
