// A file written bit by bit that replaces an older one only when it is complete: the text goes to a
// temporary file in the same folder, which is synced and renamed over the old one at the end.
#pragma once

#include <cstdio>
#include <string>

struct durable_stream {
    FILE* file = nullptr;
    std::string path;
    std::string temp;
};

// Opens a temporary file beside path for writing; false (and no file) when none can be made.
bool durable_stream_open(durable_stream* s, const char* path);
// Flushes, syncs and closes the temporary file, then renames it over path. False when any step
// failed: the temporary file is removed and the old file at path (if any) is untouched.
bool durable_stream_commit(durable_stream* s);
// Closes and removes the temporary file, leaving path as it was.
void durable_stream_abandon(durable_stream* s);
