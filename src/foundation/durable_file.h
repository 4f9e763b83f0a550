// Replacing a file so that it is never left half-written: a temporary file in the same folder, written,
// flushed and synced, then renamed over the old one.
#pragma once

#include <cstddef>

// 0 when the whole image is in place under path; 1 when anything failed, in which case the previous file
// (if any) is untouched and no temporary file is left behind. mode is the new file's permission.
int durable_write_file(const char* path, const void* data, size_t size, int mode);
