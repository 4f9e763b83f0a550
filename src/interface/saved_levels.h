// The character's saved special levels, removed when the character is gone.
#pragma once

// Deletes every "<savefile base>.<save name>" file of the save folder for the dungeons' saved levels.
void wipe_saved_levels();
