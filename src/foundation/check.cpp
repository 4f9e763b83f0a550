// The engine assert's failure path: a programmer error is a crash with its place.
#include "foundation/check.h"

#include <cstdio>
#include <cstdlib>

void check_failed(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s at %s:%d\n", expr, file, line);
    std::abort();
}
