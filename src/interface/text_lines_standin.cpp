// Stand-in until the text line readers are built: no line is found.
#include "interface/text_lines.h"

int get_rnd_line(const char*, char* out) {
    out[0] = '\0';
    return -1;
}
