// Random lines of the module's text files.
#include "interface/text_line_readers.h"

int get_rnd_line(const char*, char* out) {
    if (out) out[0] = '\0';
    return -1;
}
