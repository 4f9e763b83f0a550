// The anchor of the start-up benchmarks: every cache's bytes read with one read() each.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/checksum.h"

// One file's bytes read with one read() into the buffer, its digest added when asked; the bytes read.
inline size_t read_one_cache(const char* path, std::vector<char>& buffer, u64* digests = nullptr) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    struct stat status;
    fstat(fd, &status);
    buffer.resize(size_t(status.st_size));
    if (read(fd, buffer.data(), buffer.size()) < 0) std::perror("read");
    close(fd);
    if (digests) *digests += checksum_words(buffer.data(), buffer.size());
    return buffer.size();
}

// Reads every .raw file of the folder into the buffer, one read() each; the bytes read in all. With
// digests, each file's seal digest is also added there (the least a sound warm start must also do).
inline size_t read_caches(const std::filesystem::path& data, std::vector<char>& buffer, u64* digests = nullptr) {
    size_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".raw") continue;
        total += read_one_cache(entry.path().c_str(), buffer, digests);
    }
    return total;
}
