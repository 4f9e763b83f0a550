// The save command, and the save of the closing sequence that needs its result.
#pragma once

// The save command's work: the special level, the pending work, "Saving game..." and its outcome on
// row 0; death_cause is "(alive and well)" again afterwards. Whether the savefile was written.
bool save_game_shown();
