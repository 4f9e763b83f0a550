// Replacing a file so that it is never left half-written: a temporary file in the same folder, written,
// flushed and synced, then renamed over the old one.
#pragma once

#include <cstddef>

// 0 when the whole image is in place under path; 1 when anything failed, in which case the previous file
// (if any) is untouched and no temporary file is left behind. mode is the new file's permission.
int durable_write_file(const char* path, const void* data, size_t size, int mode);

// While one of these lives, each replaced file is still synced before its rename, but the folders are
// synced once, when the outermost one ends, instead of after every rename. A crash before that leaves each
// file whole or absent (or the old one): fit for files that are rebuilt when missing, like the caches.
class durable_batch {
public:
    durable_batch();
    ~durable_batch();
    durable_batch(const durable_batch&) = delete;
    durable_batch& operator=(const durable_batch&) = delete;
};

// The folders whose sync a batch still owes (none outside a batch).
size_t durable_folders_pending();
