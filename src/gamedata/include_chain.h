// The files one reader has open through include lines, so that a file already being read is refused
// instead of being read again and again: a file that includes itself twice would otherwise be read
// 2^depth times.
#pragma once

#include <cstdio>

#include "foundation/file_identity.h"

#define INCLUDE_CHAIN_MAX 16

// The message a refused include gives, with the file's name.
#define INCLUDE_CHAIN_REFUSED "'%s' is already being read, so including it again would never end."

struct include_chain {
    int depth = 0;
    file_identity open[INCLUDE_CHAIN_MAX];

    // TRUE when the file is one of those open on the chain.
    bool holds(FILE* file) const;
    // Adds the file; FALSE (and nothing added) when the chain is full.
    bool push(FILE* file);
    void pop();
};

// Reads one line of a module text file: 0 with a line, 1 at the end of the file, -1 for a line too
// long for the buffer (the file layer ends such a line like the end of the file).
int include_chain_getline(FILE* file, char* buffer, size_t size);
