// The file layer: paths, the line readers' treatment of line ends, tabs and unprintables, descriptors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "foundation/files.h"
#include "support/temp_dir.h"

namespace {
// Every line the file reader gives, then the result that ended the reading.
std::vector<std::string> read_lines(const std::string& path, size_t n, int* last = nullptr) {
    FILE* f = text_file_open(path.c_str(), "r");
    EXPECT_NE(f, nullptr);
    std::vector<std::string> lines;
    // The vector is exactly as large as the size given to the reader, so the limit under test
    // counts the terminator too.
    std::vector<char> buf(n);
    int r;
    while ((r = text_file_getline(f, buf.data(), n)) == 0) lines.push_back(buf.data());
    if (last) *last = r;
    // Whatever ended the reading, the buffer must be left as an empty string, not as the previous
    // line or part of an overlong one.
    EXPECT_STREQ(buf.data(), "");
    text_file_close(f);
    return lines;
}

std::vector<std::string> read_buffer_lines(const char* text, size_t n) {
    std::vector<char> buf(n);
    // The reader keeps its place between calls, as each call in the loop passes the same text, so
    // this call without a buffer starts it at the beginning.
    text_buffer_getline(text, nullptr, 0);
    std::vector<std::string> lines;
    while (text_buffer_getline(text, buf.data(), n) == 0) lines.push_back(buf.data());
    return lines;
}
}  // namespace

TEST(files, path_build) {
    // A name that starts with ~ or with a separator of either kind ignores the folder, an empty
    // folder adds no separator, and backslashes come out as slashes.
    struct {
        const char* dir;
        const char* file;
        const char* want;
    } cases[] = {
        {"lib", "~/x", "~/x"},
        {"lib", "/abs", "/abs"},
        {"lib", "\\abs", "/abs"},
        {"", "file", "file"},
        {"lib", "file", "lib/file"},
        {"lib", "edit\\k_info.txt", "lib/edit/k_info.txt"},  // data files write "\"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        char out[64];
        EXPECT_EQ(path_build(out, sizeof out, c.dir, c.file), 0);
        EXPECT_STREQ(out, c.want);
    }
    // Six bytes hold five characters and the terminator, so "lib/file" is cut to "lib/f".
    char small[6];
    path_build(small, sizeof small, "lib", "file");
    EXPECT_STREQ(small, "lib/f");
}

TEST(files, line_ends_tabs_and_unprintables) {
    temp_dir d;
    // n counts the terminator, so 79 characters fit in 80 and 80 do not. A tab pads with spaces to
    // the next multiple of eight: after one character it gives seven spaces, after eight it gives
    // eight. After 75 characters it would run to column 80, past the 79 that fit, so that line is
    // refused.
    struct {
        const char* name;
        std::string bytes;
        size_t n;
        std::vector<std::string> want;
    } cases[] = {
        {"lf", "a\nb\n", 80, {"a", "b"}},
        {"cr", "a\rb\r", 80, {"a", "b"}},
        {"crlf", "a\r\nb\r\n", 80, {"a", "b"}},
        {"lfcr", "a\n\rb\n\r", 80, {"a", "b"}},
        {"empty lines", "a\n\nb\n", 80, {"a", "", "b"}},
        {"no final newline", "a\nlast", 80, {"a", "last"}},
        {"tab", "a\tb\n", 80, {"a       b"}},
        {"tab at eight", "12345678\tx\n", 80, {"12345678        x"}},
        {"control dropped", std::string("a\x01\x7f" "b\n"), 80, {"ab"}},
        {"tab near the end is overlong", std::string(75, 'x') + "\tb\n", 80, {}},
        {"fills exactly", std::string(79, 'x') + "\n", 80, {std::string(79, 'x')}},
        {"one too long", std::string(80, 'x') + "\n", 80, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int last = 0;
        EXPECT_EQ(read_lines(d.write(c.name, c.bytes), c.n, &last), c.want);
        // The end of the file and an overlong line both give 1, so this result alone does not tell
        // them apart; the rows that want no lines stop at their first one.
        EXPECT_EQ(last, 1);
    }
}

TEST(files, buffer_reader) {
    EXPECT_EQ(read_buffer_lines("ab\ncd", 80), (std::vector<std::string>{"ab", "cd"}));
    // The in-memory reader takes CR and LF apart: CR LF is a line and then an empty line.
    EXPECT_EQ(read_buffer_lines("ab\r\ncd\n", 80), (std::vector<std::string>{"ab", "", "cd"}));
    EXPECT_EQ(read_buffer_lines("a\tb\n", 80), (std::vector<std::string>{"a       b"}));
    char buf[8];
    text_buffer_getline("", nullptr, 0);
    // An empty text has no line at all, not one empty line, so the first call already reports the
    // end.
    EXPECT_EQ(text_buffer_getline("", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
}

TEST(files, descriptors) {
    temp_dir d;
    std::string p = d.file("bin");
    int fd = fdesc_create(p.c_str(), 0644);
    ASSERT_GE(fd, 0);
    std::vector<char> data(20000, 'q');
    EXPECT_EQ(fdesc_write(fd, data.data(), data.size()), 0);
    EXPECT_EQ(fdesc_close(fd), 0);
    EXPECT_EQ(fdesc_create(p.c_str(), 0644), -1);  // exclusive

    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    // A umask can take bits off the requested 0644, so only the owner's access and the absence of
    // write access for others are checked.
    EXPECT_EQ(st.st_mode & 0600, 0600);
    EXPECT_EQ(st.st_mode & 0022, 0);

    fd = fdesc_open(p.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Twice the file's size, because the second read asks for 40000 of its 20000 bytes. A full
    // read gives 0, one that meets the end early gives 1, and a bad descriptor gives -1.
    std::vector<char> back(40000);
    EXPECT_EQ(fdesc_seek(fd, 0), 0);
    EXPECT_EQ(fdesc_read(fd, back.data(), 20000), 0);
    EXPECT_EQ(fdesc_seek(fd, 0), 0);
    EXPECT_EQ(fdesc_read(fd, back.data(), 40000), 1);  // short
    EXPECT_EQ(fdesc_lock(fd, 1), 0);
    EXPECT_EQ(fdesc_close(fd), 0);

    EXPECT_EQ(fdesc_close(-1), -1);
    EXPECT_EQ(fdesc_read(-1, back.data(), 1), -1);
    EXPECT_EQ(fdesc_write(-1, back.data(), 1), -1);
    EXPECT_EQ(fdesc_seek(-1, 0), -1);
    EXPECT_EQ(fdesc_lock(-1, 0), -1);
    EXPECT_EQ(fdesc_open(d.file("missing").c_str(), O_RDONLY), -1);
    EXPECT_EQ(text_file_close(nullptr), -1);
}

TEST(files, failures_are_reported) {
    // Deleting, moving or writing that fails must not read as done: savefile rotation relies on it.
    temp_dir d;
    EXPECT_NE(file_delete(d.file("missing").c_str()), 0);
    EXPECT_NE(file_move(d.file("missing").c_str(), d.file("other").c_str()), 0);
    std::string p = d.write("x", "1");
    EXPECT_EQ(file_move(p.c_str(), d.file("y").c_str()), 0);
    EXPECT_EQ(file_delete(d.file("y").c_str()), 0);

    FILE* full = text_file_open("/dev/full", "w");
    // On Linux every write to this device fails for lack of space. Where it cannot be opened the
    // check is skipped.
    if (full) {
        // Without buffering the write reaches the device inside the putline call; with it, the
        // failure might not show until the stream is flushed or closed.
        setvbuf(full, nullptr, _IONBF, 0);
        EXPECT_EQ(text_file_putline(full, "line"), 1);
        text_file_close(full);
    }
    FILE* ok = text_file_open(d.file("out").c_str(), "w");
    EXPECT_EQ(text_file_putline(ok, "line"), 0);
    EXPECT_EQ(text_file_close(ok), 0);
}

TEST(files, temporary_names_come_with_their_file) {
    char a[256], b[256];
    ASSERT_EQ(temp_file_name(a, sizeof a), 0);
    ASSERT_EQ(temp_file_name(b, sizeof b), 0);
    EXPECT_STRNE(a, b);
    EXPECT_EQ(access(a, F_OK), 0);
    // Each successful call leaves a real file behind, so the caller has to delete both.
    file_delete(a);
    file_delete(b);
    char tiny[4];
    EXPECT_EQ(temp_file_name(tiny, sizeof tiny), -1);
}
