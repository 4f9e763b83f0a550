// The character's name: the prompt on the character sheet.
#pragma once

// Asks for the character's name.
void ask_player_name();
