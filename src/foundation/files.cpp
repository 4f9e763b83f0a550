// Paths, text files read line by line, and binary descriptors read and written in fixed pieces.
#include "foundation/files.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/format.h"

// Wraps stdio streams and POSIX descriptors behind small integer results. Paths are normalised as
// they are built or copied, while the open, delete and move calls use the path exactly as given.
// Both line readers, from a file and from memory, pass characters through text_line, so tabs and
// unprintable characters are treated alike. The in-memory reader keeps its position in static
// variables, so only one text can be read at a time.
static constexpr size_t FDESC_PIECE = 16384;
static constexpr size_t TEXT_BUFFER_CHUNK = 1024;

// Data files and scripts write paths with "\"; on this system the separator is "/".
static void path_fix_separators(char* path) {
    for (char* c = path; *c; c++)
        if (*c == '\\') *c = '/';
}

int path_build(char* out, size_t max, const char* dir, const char* file) {
    // A file that starts at a root or with "~" replaces dir altogether; "~" itself is not expanded
    // here. Otherwise "lib" and "a\b" give "lib/a/b".
    if (file[0] == '~' || file[0] == '/' || file[0] == '\\' || !dir || !dir[0])
        format_into(out, max, "%s", file);
    else
        format_into(out, max, "%s%s%s", dir, PATH_SEP, file);
    path_fix_separators(out);
    return 0;
}

int path_copy(char* out, size_t max, const char* path) {
    format_into(out, max, "%s", path);
    path_fix_separators(out);
    return 0;
}

int temp_file_name(char* out, size_t max) {
    const char* dir = std::getenv("TMPDIR");
    char name[1024];
    format_into(name, sizeof name, "%s/vyre-XXXXXX", dir && dir[0] ? dir : "/tmp");
    // Checked before mkstemp, so a buffer too small for the name does not leave behind a file the
    // caller cannot find.
    if (std::strlen(name) + 1 > max) return -1;
    // The name comes with its file, so no other process can take it between naming and opening.
    int fd = mkstemp(name);
    if (fd < 0) return -1;
    // The empty file stays on disk to hold the name, so fdesc_create on that name fails until it
    // is deleted.
    close(fd);
    format_into(out, max, "%s", name);
    return 0;
}

bool file_not_regular(const char* path) {
    struct stat status;
    // stat follows symbolic links, so a link is judged by its target.
    return path && stat(path, &status) == 0 && !S_ISREG(status.st_mode);
}

FILE* text_file_open(const char* path, const char* mode) {
    return std::fopen(path, mode);
}

int text_file_close(FILE* file) {
    if (!file) return -1;
    // fclose writes out what is still buffered, so a failed write may show up only here.
    return std::fclose(file) ? 1 : 0;
}

// Line state shared by the file and the in-memory reader: the rules for tabs, printables, overlong.
struct text_line {
    char* buffer;
    size_t n;
    size_t len = 0;

    // False when the line became overlong.
    bool add(int c) {
        if (c == '\t') {
            // Room is asked for the widest tab, eight spaces, plus the terminator, even when fewer
            // are needed: at len 5 the loop adds three spaces and stops at 8.
            if (len + 8 >= n) return false;
            do buffer[len++] = ' ';
            while (len % 8);
        } else if (std::isprint(static_cast<unsigned char>(c))) {
            if (len + 1 >= n) return false;
            buffer[len++] = static_cast<char>(c);
        }
        return true;
    }
    int finish() {
        buffer[len] = '\0';
        return 0;
    }
    int overlong() {
        // The part already gathered is dropped, but the rest of the line stays unread, so the next
        // call starts in the middle of it.
        buffer[0] = '\0';
        return 1;
    }
};

int text_file_getline(FILE* file, char* buffer, size_t n) {
    if (n == 0) return 1;
    text_line line{buffer, n};
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF) {
            buffer[line.len] = '\0';
            // A last line without a line ending still counts as a line; 1 means the file ended
            // with nothing gathered.
            return line.len ? 0 : 1;
        }
        if (c == '\r' || c == '\n') {
            int d = std::fgetc(file);
            // A mixed pair, CR LF or LF CR, is one line ending. Any other character is pushed
            // back, so LF LF still yields an empty line.
            if (d != EOF && !((c == '\r' && d == '\n') || (c == '\n' && d == '\r'))) std::ungetc(d, file);
            return line.finish();
        }
        if (!line.add(c)) return line.overlong();
    }
}

static size_t text_buffer_pos = 0;
static size_t text_buffer_len = 0;

int text_buffer_getline(const char* text, char* buffer, size_t n) {
    // A null buffer rewinds and measures the text. This must come before the first line is read
    // and again whenever the text changes, as the stored length is what bounds the reading.
    if (!buffer) {
        text_buffer_pos = 0;
        text_buffer_len = text ? std::strlen(text) : 0;
        return 0;
    }
    if (n == 0) return 1;
    if (!text || text_buffer_pos >= text_buffer_len) {
        buffer[0] = '\0';
        return 1;
    }
    text_line line{buffer, n};
    size_t taken = 0;
    // One call takes at most 1024 source characters: given a large enough buffer, a line of 1500
    // comes back as 1024 and then 476.
    while (text_buffer_pos < text_buffer_len && taken < TEXT_BUFFER_CHUNK) {
        char c = text[text_buffer_pos++];
        taken++;
        if (c == '\r' || c == '\n') break;
        if (!line.add(c)) return line.overlong();
    }
    return line.finish();
}

int text_file_putline(FILE* file, const char* text) {
    if (!file) return -1;
    if (std::fputs(text, file) == EOF || std::fputc('\n', file) == EOF) return 1;
    return 0;
}

int file_delete(const char* path) {
    return unlink(path) == 0 ? 0 : 1;
}

int file_move(const char* from, const char* to) {
    return rename(from, to) == 0 ? 0 : 1;
}

int fdesc_create(const char* path, int mode) {
    // O_EXCL makes this fail when the path already exists, so no existing file is overwritten.
    return open(path, O_WRONLY | O_CREAT | O_EXCL, static_cast<mode_t>(mode));
}

int fdesc_open(const char* path, int flags) {
    return open(path, flags);
}

int fdesc_lock(int fd, int /*what*/) {
    // No lock is taken; only the descriptor's sign is checked.
    return fd < 0 ? -1 : 0;
}

int fdesc_seek(int fd, long offset) {
    if (fd < 0) return -1;
    return lseek(fd, offset, SEEK_SET) == offset ? 0 : 1;
}

int fdesc_read(int fd, void* buffer, size_t n) {
    if (fd < 0) return -1;
    char* p = static_cast<char*>(buffer);
    while (n > 0) {
        size_t piece = n < FDESC_PIECE ? n : FDESC_PIECE;
        ssize_t got = read(fd, p, piece);
        if (got < 0 && errno == EINTR) continue;
        // A short read is a failure, not a partial success: 20000 bytes are read as 16384 and
        // 3616, and a file ending sooner returns 1 with the buffer partly filled.
        if (got != static_cast<ssize_t>(piece)) return 1;
        p += piece;
        n -= piece;
    }
    return 0;
}

int fdesc_write(int fd, const void* buffer, size_t n) {
    if (fd < 0) return -1;
    const char* p = static_cast<const char*>(buffer);
    while (n > 0) {
        size_t piece = n < FDESC_PIECE ? n : FDESC_PIECE;
        ssize_t put = write(fd, p, piece);
        // An interrupted call wrote nothing, so the same piece is tried again.
        if (put < 0 && errno == EINTR) continue;
        if (put != static_cast<ssize_t>(piece)) return 1;
        p += piece;
        n -= piece;
    }
    return 0;
}

int fdesc_close(int fd) {
    if (fd < 0) return -1;
    close(fd);
    return 0;
}
