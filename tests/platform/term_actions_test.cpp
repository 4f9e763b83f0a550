// The action hook's directory listing: every sub-folder, in name order, and never more than the 255
// result slots.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/folder_scan.h"
#include "foundation/term.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace {

// The listing filled the result slots without a bound: a folder of 300 sub-folders wrote past them.
TEST(term_actions, scansubdir_lists_sorted_and_stops_at_the_slots) {
    temp_dir dir;
    headless_session session;
    for (int i = 299; i >= 0; i--) {
        char name[16];
        std::snprintf(name, sizeof name, "m%03d", i);
        std::filesystem::create_directory(dir.file(name));
    }
    dir.write("a_file", "x");
    std::snprintf(scansubdir_dir, sizeof scansubdir_dir, "%s", dir.path.c_str());
    scansubdir_max = 0;
    EXPECT_EQ(Term_xtra(TERM_XTRA_SCANSUBDIR, 0), 0);
    ASSERT_EQ(scansubdir_max, SCANSUBDIR_MAX_RESULTS);
    EXPECT_STREQ(scansubdir_result[0], "m000");
    EXPECT_STREQ(scansubdir_result[254], "m254");
    EXPECT_STREQ(scansubdir_dir, dir.path.c_str()) << "the folder asked for is kept";
}

// The copy read up to the first zero byte: a script that filled all 1,024 bytes made it read past the
// array.
TEST(term_actions, scansubdir_reads_a_folder_name_that_fills_the_array) {
    temp_dir dir;
    headless_session session;
    std::filesystem::create_directory(dir.file("only"));
    const std::string held = scansubdir_dir;
    // Extra slashes name the same folder, so the full array still names one that exists.
    std::string padded = dir.path + std::string(SCANSUBDIR_DIR_LEN - dir.path.size(), '/');
    std::memcpy(scansubdir_dir, padded.data(), SCANSUBDIR_DIR_LEN);
    EXPECT_EQ(Term_xtra(TERM_XTRA_SCANSUBDIR, 0), 0);
    ASSERT_EQ(scansubdir_max, 1);
    EXPECT_STREQ(scansubdir_result[0], "only");
    EXPECT_EQ(std::strlen(scansubdir_dir), size_t(SCANSUBDIR_DIR_LEN - 1)) << "the kept name is cut to fit";
    scansubdir(held.c_str());
}

} // namespace
