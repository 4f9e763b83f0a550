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

// The folders are synced once, when the outermost batch ends; every file is in place from its own write on.
TEST(durable_file, a_batch_syncs_each_folder_once_at_its_end) {
    temp_dir dir;
    std::filesystem::create_directories(dir.path + "/other");
    std::string first = dir.path + "/a.raw", second = dir.path + "/b.raw", third = dir.path + "/other/c.raw";
    EXPECT_EQ(durable_folders_pending(), 0u);
    {
        durable_batch outer;
        ASSERT_EQ(durable_write_file(first.c_str(), "one", 3, 0644), 0);
        EXPECT_EQ(read_file(first), "one");
        {
            durable_batch inner;
            ASSERT_EQ(durable_write_file(second.c_str(), "two", 3, 0644), 0);
            ASSERT_EQ(durable_write_file(third.c_str(), "three", 5, 0644), 0);
            EXPECT_EQ(durable_write_file((dir.path + "/missing/d.raw").c_str(), "four", 4, 0644), 1);
        }
        // The inner batch's end owes the outer one its folders.
        EXPECT_EQ(durable_folders_pending(), 2u);
        EXPECT_EQ(read_file(second), "two");
        EXPECT_EQ(read_file(third), "three");
    }
    EXPECT_EQ(durable_folders_pending(), 0u);
    ASSERT_EQ(durable_write_file(first.c_str(), "again", 5, 0644), 0);
    EXPECT_EQ(durable_folders_pending(), 0u);
    EXPECT_EQ(read_file(first), "again");
}

} // namespace
