// Streams that replace their file only once complete, over POSIX calls.
#include "foundation/durable_stream.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The caller opens a stream, writes through its file member and ends with commit or abandon. Both
// clear file, so a second ending does nothing more and a repeated commit returns false.
bool durable_stream_open(durable_stream* s, const char* path) {
    s->path = path;
    s->temp = s->path + ".XXXXXX";
    int fd = mkstemp(s->temp.data());
    if (fd < 0) return false;
    fchmod(fd, 0644);
    s->file = fdopen(fd, "w");
    if (s->file) return true;
    close(fd);
    unlink(s->temp.c_str());
    return false;
}

bool durable_stream_commit(durable_stream* s) {
    if (!s->file) return false;
    // Syncing before the rename keeps the final name from pointing at contents that have not
    // reached the disk.
    bool ok = std::fflush(s->file) == 0 && !std::ferror(s->file) && fsync(fileno(s->file)) == 0;
    if (std::fclose(s->file) != 0) ok = false;
    s->file = nullptr;
    if (ok && std::rename(s->temp.c_str(), s->path.c_str()) != 0) ok = false;
    if (!ok) unlink(s->temp.c_str());
    return ok;
}

void durable_stream_abandon(durable_stream* s) {
    if (!s->file) return;
    std::fclose(s->file);
    s->file = nullptr;
    unlink(s->temp.c_str());
}
