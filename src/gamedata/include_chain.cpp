// The include chain of a module file reader.
#include "gamedata/include_chain.h"

#include "foundation/files.h"

// Keeps a bounded stack of open files' identities, so a reader can test a file with holds() before
// push() and drop it with pop() when done.
bool include_chain::holds(FILE* file) const {
    file_identity id = file_identity_of(file);
    for (int i = 0; i < depth; i++)
        if (file_identity_same(open[i], id)) return true;
    return false;
}

bool include_chain::push(FILE* file) {
    if (depth >= INCLUDE_CHAIN_MAX) return false;
    open[depth++] = file_identity_of(file);
    return true;
}

void include_chain::pop() {
    if (depth > 0) depth--;
}

int include_chain_getline(FILE* file, char* buffer, size_t size) {
    if (text_file_getline(file, buffer, size) == 0) return 0;
    // Only the stream's end-of-file state tells the two nonzero cases apart.
    return std::feof(file) ? 1 : -1;
}
