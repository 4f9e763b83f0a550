// The file viewer (stand-in: see the header).
#include "interface/file_viewer.h"

bool show_file(const char*, const char*, int, int) {
    return true;
}
