// Durable replacement of a file: all or nothing, never a half-written file or a stray temporary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/durable_file.h"
#include "support/temp_dir.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(durable_file, a_failed_write_leaves_the_old_file_and_no_temporary) {
    temp_dir dir;
    std::string path = dir.write("keep.raw", "old");
    EXPECT_EQ(durable_write_file((dir.path + "/missing/keep.raw").c_str(), "new", 3, 0644), 1);
    EXPECT_EQ(read_file(path), "old");
    EXPECT_EQ(durable_write_file(path.c_str(), "new", 3, 0644), 0);
    EXPECT_EQ(read_file(path), "new");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

} // namespace
