// Listing a folder's sub-folders for scripts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "foundation/folder_scan.h"
#include "support/temp_dir.h"

namespace {
// Each test builds a real folder tree in a temporary directory, scans it and reads the outcome
// from the scanner's globals, a count and an array of names that the next scan replaces. Only the
// entries below the count are copied for comparison, so whatever lies past it is not looked at,
// and a test has to scan before it asks for the list.
std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (int i = 0; i < scansubdir_max; i++)
        out.push_back(scansubdir_result[i]);
    return out;
}
} // namespace

TEST(folder_scan, lists_the_sub_folders_only_in_order) {
    temp_dir tmp;
    tmp.write("zeta/init.lua", "");
    tmp.write("alpha/x", "");
    tmp.write("notes.txt", "");
    ASSERT_EQ(mkdir(tmp.file("empty").c_str(), 0755), 0);
    EXPECT_EQ(scansubdir(tmp.path.c_str()), 0);
    EXPECT_STREQ(scansubdir_dir, tmp.path.c_str());
    EXPECT_EQ(listed(), (std::vector<std::string>{"alpha", "empty", "zeta"}));

    // A second scan replaces the first; an unreadable folder lists nothing.
    EXPECT_EQ(scansubdir((tmp.path + "/zeta").c_str()), 0);
    EXPECT_EQ(scansubdir_max, 0);
    EXPECT_EQ(scansubdir(tmp.file("missing").c_str()), -1);
    EXPECT_EQ(scansubdir_max, 0);
    EXPECT_EQ(scansubdir(nullptr), -1);
}

TEST(folder_scan, backslashes_from_scripts_read_as_separators) {
    temp_dir tmp;
    tmp.write("lib/mods/one/x", "");
    std::string path = tmp.path + "\\lib\\mods";
    EXPECT_EQ(scansubdir(path.c_str()), 0);
    EXPECT_EQ(listed(), std::vector<std::string>{"one"});
}

TEST(folder_scan, at_most_255_names_are_kept) {
    temp_dir tmp;
    // Counting from 1000 keeps the numbers equally wide, so name order is number order and the 255
    // kept run from d1000 to d1254.
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(mkdir(tmp.file("d" + std::to_string(1000 + i)).c_str(), 0755), 0);
    EXPECT_EQ(scansubdir(tmp.path.c_str()), 0);
    ASSERT_EQ(scansubdir_max, SCANSUBDIR_MAX_RESULTS);
    EXPECT_STREQ(scansubdir_result[0], "d1000");
    EXPECT_STREQ(scansubdir_result[254], "d1254");
}
