// Stand-in until targeting is built: a direction is a digit key, taken from command_dir when set.
#include "interface/target.h"

#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/screen_text.h"

bool get_rep_dir(int* dp) {
    int dir = command_dir;
    while (dir == 0) {
        prt("Direction (Escape to cancel)? ", 0, 0);
        char key = inkey();
        prt("", 0, 0);
        if (key == KEY_ESCAPE) return false;
        if (key >= '1' && key <= '9' && key != '5') dir = key - '0';
    }
    command_dir = s16(dir);
    *dp = dir;
    return true;
}
