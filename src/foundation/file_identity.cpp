// File identities from the file system's device and inode numbers.
#include "foundation/file_identity.h"

#include <sys/stat.h>

// Reduces an open file to its device and inode pair for comparison. A null file or failed fstat
// leaves known false, and such an identity matches nothing, itself included.
file_identity file_identity_of(FILE* file) {
    file_identity id;
    struct stat st;
    if (!file || fstat(fileno(file), &st) != 0) return id;
    id.device = static_cast<unsigned long long>(st.st_dev);
    id.inode = static_cast<unsigned long long>(st.st_ino);
    id.known = true;
    return id;
}

bool file_identity_same(const file_identity& a, const file_identity& b) {
    return a.known && b.known && a.device == b.device && a.inode == b.inode;
}
