// Taking and giving back memory; running out of it ends the program.
#pragma once

#include <cstddef>

// A new uncleared block, NULL for size 0; never NULL otherwise (out of memory ends the program).
void* mem_acquire(size_t size);
// Gives the block back; returns NULL for the caller to store. Size 0 does nothing.
void* mem_release(void* block, size_t size);
// A copy of the text in a new block (NULL for NULL); give it back with string_release.
char* string_dup(const char* text);
int string_release(const char* text);

bool string_equal(const char* a, const char* b);
bool string_ends_with(const char* text, const char* tail);

// Typed helpers over the sized pair, for records and arrays of records.
template <typename T> T* mem_acquire_array(size_t n) { return static_cast<T*>(mem_acquire(n * sizeof(T))); }
template <typename T> T* mem_release_array(T* block, size_t n) {
    mem_release(block, n * sizeof(T));
    return nullptr;
}
