// The list of characters and the savefile chooser.
#pragma once

// Lets the player pick a character or a new one: TRUE for a new character, FALSE to load the savefile
// now named.
bool choose_savefile();
