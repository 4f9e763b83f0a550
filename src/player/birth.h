// Making a new character.
#pragma once

// The whole creation of a new character.
void player_birth();
