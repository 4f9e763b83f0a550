// Durable file replacement over POSIX calls.
#include "foundation/durable_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// One write may take only part of the data, so the loop carries on from the first unwritten byte.
bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Number of live durable_batch objects; while above 0, folder syncs are owed in batch_folders.
int batch_depth = 0;
std::vector<std::string> batch_folders;

void sync_folder_now(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The rename is only durable once the folder itself is synced.
void sync_folder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "save" gives ".", "/save" gives "/" and "lib/save" gives "lib".
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    if (batch_depth == 0) {
        sync_folder_now(folder);
        return;
    }
    for (const std::string& owed : batch_folders)
        if (owed == folder) return;
    batch_folders.push_back(folder);
}
} // namespace

int durable_write_file(const char* path, const void* data, size_t size, int mode) {
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string temp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return 1;
    // mkstemp creates the file for its owner only, hence fchmod. The contents are synced before
    // the rename, so after a crash the name does not lead to half-written data.
    bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0 &&
              write_all(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp.c_str(), path) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return 1;
    }
    sync_folder(path);
    return 0;
}

durable_batch::durable_batch() {
    batch_depth++;
}

durable_batch::~durable_batch() {
    // Inner batches only lower the depth; the outermost one syncs each owed folder once.
    if (--batch_depth > 0) return;
    for (const std::string& folder : batch_folders)
        sync_folder_now(folder);
    batch_folders.clear();
}

size_t durable_folders_pending() {
    return batch_folders.size();
}
