// The screen dump command.
#include "objects/screen_dump.h"

// No dump writer exists yet: the screen is left as it is and no file is written.
void do_cmd_html_dump() {}
