// The save command. The savefile is not written yet: saving does nothing.
#include "interface/commands.h"

void do_cmd_save_game() {}
