// The character's name: the prompt on the character sheet.
#pragma once

#include "interface/savefile_names.h"

// Edits player_name at row 2, column 9 of the character sheet, held to the sheet's name field so that it
// never runs into "Age"; a name of nothing (or of blanks) is asked again, and Escape keeps the name it
// had. The savefile's name does not follow the character's.
void ask_player_name();
