// Stand-in until the save command of the end-of-game screens is built: Ctrl-X saves on the way out, this key does nothing.
#include "interface/commands.h"

void do_cmd_save_game() {}
