// 64-bit digests of bytes, for telling damaged or changed files from sound ones (not for security).
#pragma once

#include <cstddef>

#include "foundation/types.h"

#define CHECKSUM_START 0xcbf29ce484222325ull

// Folds the bytes into a running digest; start with CHECKSUM_START. Savefiles store it: it never changes.
u64 checksum_bytes(const void* data, size_t size, u64 running = CHECKSUM_START);

// The digest of a whole file's contents; false when it cannot be read.
bool checksum_file(const char* path, u64* out);

// A digest of a whole block read eight bytes at a time, several times faster than checksum_bytes, for
// the seals of files that can be made again (the raw caches). Any one changed byte always changes it;
// the length is part of it.
u64 checksum_words(const void* data, size_t size);
