// Memory blocks taken and given back with their size.
#include "foundation/memory.h"

#include <cstdlib>
#include <cstring>

#include "foundation/exits.h"

// Wraps malloc and free so that callers need no check for failure, which goes to mem_panic
// instead. The string helpers count the terminator in the block size, so even an empty text gets a
// block of its own and stays distinct from NULL.
static void mem_panic() {
    core("Out of Memory!");
}

void* mem_acquire(size_t size) {
    if (size == 0) return nullptr;
    void* block = std::malloc(size);
    if (!block) mem_panic();
    return block;
}

void* mem_release(void* block, size_t size) {
    if (size != 0) std::free(block);
    return nullptr;
}

char* string_dup(const char* text) {
    if (!text) return nullptr;
    size_t len = std::strlen(text) + 1;
    char* copy = static_cast<char*>(mem_acquire(len));
    std::memcpy(copy, text, len);
    return copy;
}

int string_release(const char* text) {
    if (text) mem_release(const_cast<char*>(text), std::strlen(text) + 1);
    return 0;
}

bool string_equal(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

bool string_ends_with(const char* text, const char* tail) {
    size_t n = std::strlen(text), m = std::strlen(tail);
    // The length test must come first: a tail longer than the text would start the comparison
    // before the text.
    return m <= n && std::memcmp(text + n - m, tail, m) == 0;
}
