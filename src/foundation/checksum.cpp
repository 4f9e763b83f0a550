// FNV-1a over 64 bits: every byte changes the digest, and a single changed byte always does.
#include "foundation/checksum.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

u64 checksum_bytes(const void* data, size_t size, u64 running) {
    const byte* at = static_cast<const byte*>(data);
    for (size_t i = 0; i < size; i++) {
        running ^= at[i];
        running *= 0x100000001b3ull;
    }
    return running;
}

bool checksum_file(const char* path, u64* out) {
    int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    u64 sum = CHECKSUM_START;
    byte buffer[16384];
    bool ok = true;
    while (true) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        sum = checksum_bytes(buffer, size_t(got), sum);
    }
    close(fd);
    if (ok) *out = sum;
    return ok;
}
