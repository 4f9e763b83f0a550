// Includes of data files: nesting, the depth limit, line counts across files, names and missing files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafile_support.h"
#include "foundation/files.h"
#include "support/temp_dir.h"

namespace {

const std::string fixtures = VYRE_TEST_DATA_DIR "/datafile";

int parse_file(test_parse& p, const std::string& dir, const char* name) {
    std::string path = dir + "/" + name;
    FILE* file = text_file_open(path.c_str(), "r");
    if (!file) return -100;
    int err = p.run(file, name, dir.c_str());
    text_file_close(file);
    return err;
}

// A chain of files: top.txt includes inc1.txt, which includes inc2.txt ... down to inc<depth>.txt.
void write_chain(const temp_dir& dir, int depth) {
    dir.write("top.txt", "V:1.2.3\n<:inc1.txt\n");
    for (int i = 1; i <= depth; i++) {
        std::string body = "N:" + std::to_string(i - 1) + ":Level" + std::to_string(i) + "\n";
        if (i < depth) body += "<:inc" + std::to_string(i + 1) + ".txt\n";
        dir.write("inc" + std::to_string(i) + ".txt", body);
    }
}

} // namespace

TEST(datafile_include, nested_files_read_in_order_and_counted_together) {
    auto p = std::make_unique<test_parse>();
    ASSERT_EQ(parse_file(*p, fixtures, "main.txt"), 0);
    EXPECT_EQ(p->name_of(1), "Basalt");
    EXPECT_EQ(p->name_of(2), "Chalk");
    EXPECT_EQ(p->text_of(2), "Soft and white.");
    EXPECT_EQ(p->name_of(3), "Flint"); // named with a backslash, read as "/"
    EXPECT_EQ(p->records[3].flags, 1u << 5);
    EXPECT_EQ(p->name_of(5), "Obsidian");
    EXPECT_EQ(error_line, 11); // 6 + 4 + 2 lines, counted from 0
    EXPECT_EQ(data_file_include_depth(), 0);
}

TEST(datafile_include, error_inside_an_include_names_that_file) {
    auto p = std::make_unique<test_parse>();
    ASSERT_EQ(parse_file(*p, fixtures, "broken.txt"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    EXPECT_EQ(data_file_error.code, PARSE_ERROR_UNDEFINED_DIRECTIVE);
    EXPECT_STREQ(data_file_error.file, "inc_broken.txt");
    EXPECT_EQ(data_file_error.file_line, 3);
    EXPECT_EQ(data_file_error.line, 5);
    EXPECT_EQ(error_idx, 2);
    EXPECT_STREQ(p->line, "Z:zap");
    EXPECT_EQ(data_file_include_depth(), 0); // the include was closed
}

TEST(datafile_include, nine_levels_read_and_a_tenth_refused) {
    {
        temp_dir dir;
        write_chain(dir, 9);
        auto p = std::make_unique<test_parse>();
        ASSERT_EQ(parse_file(*p, dir.path, "top.txt"), 0);
        EXPECT_EQ(p->name_of(8), "Level9");
    }
    {
        // An include read while nine included files are open is ignored, without a word.
        temp_dir dir;
        write_chain(dir, 10);
        auto p = std::make_unique<test_parse>();
        captured_messages messages;
        ASSERT_EQ(parse_file(*p, dir.path, "top.txt"), 0);
        EXPECT_EQ(p->name_of(8), "Level9");
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(data_file_include_depth(), 0);
    }
}

// A file already open on the include chain is refused at once with a message, not read again.
TEST(datafile_include, a_file_including_itself_is_refused) {
    auto p = std::make_unique<test_parse>();
    captured_messages messages;
    EXPECT_EQ(parse_file(*p, fixtures, "loop_main.txt"), PARSE_ERROR_GENERIC);
    EXPECT_STREQ(data_file_error.file, "loop.txt");
    EXPECT_EQ(data_file_include_depth(), 0);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(),
              "'loop.txt' is already being read, so including it again would never end.");
}

TEST(datafile_include, names_leaving_the_folder_are_refused) {
    for (const char* name :
         {"../outside.txt", "sub/../../outside.txt", "/etc/hostname", "~/x.txt", "", "..\\outside.txt"}) {
        SCOPED_TRACE(name);
        auto p = std::make_unique<test_parse>();
        EXPECT_EQ(p->run_text(std::string("V:1.2.3\n<:") + name + "\n"), PARSE_ERROR_GENERIC);
        EXPECT_EQ(data_file_error.line, 1);
    }
}

TEST(datafile_include_death, missing_include_ends_the_program) {
    EXPECT_EXIT(
        {
            auto p = std::make_unique<test_parse>();
            parse_file(*p, fixtures, "missing.txt");
        },
        ::testing::ExitedWithCode(255), "Cannot open 'no_such_file.txt' file\\.");
}
