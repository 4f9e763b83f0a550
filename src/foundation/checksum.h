// A 64-bit digest of bytes, for telling damaged or changed files from sound ones (not for security).
#pragma once

#include <cstddef>

#include "foundation/types.h"

#define CHECKSUM_START 0xcbf29ce484222325ull

// Folds the bytes into a running digest; start with CHECKSUM_START.
u64 checksum_bytes(const void* data, size_t size, u64 running = CHECKSUM_START);

// The digest of a whole file's contents; false when it cannot be read.
bool checksum_file(const char* path, u64* out);
