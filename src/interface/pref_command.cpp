// The "Pref: " command: one preference line typed by the player.
#include "foundation/prompts.h"
#include "gamedata/pref_file.h"
#include "interface/commands.h"

void do_cmd_pref() {
    char line[81] = "";
    if (!get_string("Pref: ", line, 80)) return;
    process_pref_line(line);
}
