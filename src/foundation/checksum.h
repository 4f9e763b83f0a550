// 64-bit digests of bytes, for telling damaged or changed files from sound ones (not for security).
#pragma once

#include <cstddef>

#include "foundation/types.h"

#define CHECKSUM_START 0xcbf29ce484222325ull

// Folds the bytes into a running digest; start with CHECKSUM_START. Savefiles store it: it never changes.
u64 checksum_bytes(const void* data, size_t size, u64 running = CHECKSUM_START);

// The checksum_words digest of a whole file's contents (the caches keep it for their sources); false
// when it cannot be read.
bool checksum_file(const char* path, u64* out);

// A digest of a whole block read eight bytes at a time, several times faster than checksum_bytes, for
// the seals of files that can be made again (the raw caches). Any one changed byte always changes it;
// the length is part of it.
u64 checksum_words(const void* data, size_t size);

// checksum_words of a block given in pieces, in order: begin, add each piece, finish.
#define CHECKSUM_STRIPE 32
struct checksum_words_state {
    u64 lane[CHECKSUM_STRIPE / 8];
    byte pending[CHECKSUM_STRIPE];
    size_t pending_size;
    u64 total;
};
void checksum_words_begin(checksum_words_state* state);
void checksum_words_add(checksum_words_state* state, const void* data, size_t size);
u64 checksum_words_finish(checksum_words_state* state);
