// The player's commands that other subsystems call.
#pragma once

// Saves the game.
void do_cmd_save_game();
