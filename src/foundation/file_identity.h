// Telling whether two open files are one file, whatever path opened them.
#pragma once

#include <cstdio>

struct file_identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known = false; // false when the file could not be asked
};

file_identity file_identity_of(FILE* file);
// Two identities name one file only when both are known.
bool file_identity_same(const file_identity& a, const file_identity& b);
