// A readable-file test.
#include "game/file_exist.h"

#include "foundation/files.h"

// Tests a file by opening it for reading; a null name counts as absent.
bool file_exist(const char* name) {
    if (!name) return false;
    FILE* f = text_file_open(name, "r");
    if (!f) return false;
    text_file_close(f);
    return true;
}
