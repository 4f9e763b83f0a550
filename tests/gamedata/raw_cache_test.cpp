// The life of a raw cache: built on a fresh start, read on the next, rebuilt whenever it is stale or
// cannot be trusted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datafile_support.h"
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/file_paths.h"
#include "gamedata/loaders.h"
#include "loader_support.h"

namespace {

const char* const ignoring_f = "Ignoring obsolete/defective 'f_info.raw' file.";

struct raw_cache : testing::Test {
    module_fixture module;
    void SetUp() override {
        module.copy_sample("f_info.txt");
        module.copy_sample("tr_info.txt");
        module.copy_sample("v_info.txt");
    }
    // The first start, then the cache made a second older than its text would be after a touch.
    void first_start(info_array_desc& desc) {
        ASSERT_EQ(load_array(desc), 0);
        desc.stats = info_load_stats{};
    }
};

TEST_F(raw_cache, fresh_start_parses_and_writes_a_cache_of_exact_layout) {
    captured_messages messages;
    ASSERT_EQ(load_array(f_info_desc), 0);
    EXPECT_EQ(f_info_desc.stats.parses, 1);
    EXPECT_TRUE(messages.texts.empty()); // a missing cache is no defect
    std::string bytes = image_in_cache_file(module.data_path("f_info.raw"));
    header head;
    ASSERT_GE(bytes.size(), sizeof(head));
    std::memcpy(&head, bytes.data(), sizeof(head));
    EXPECT_EQ(head.v_minor, 1);
    EXPECT_EQ(head.info_num, 214);
    EXPECT_EQ(head.info_len, 104);
    EXPECT_EQ(head.head_size, 24u);
    EXPECT_EQ(head.info_size, 214u * 104);
    EXPECT_EQ(bytes.size(), 24 + head.info_size + head.name_size + head.text_size);
    // The arrays in use are the ones read back: blocks exactly as long as the cache says.
    EXPECT_EQ(f_head.name_size, head.name_size);
    EXPECT_EQ(f_info_desc.held.names[0], head.name_size);
    EXPECT_EQ(f_info_desc.held.texts[0], head.text_size);
    EXPECT_STREQ(f_name + f_info[1].name, "open floor");
}

TEST_F(raw_cache, second_start_reads_the_cache_without_parsing) {
    first_start(f_info_desc);
    std::string first = cache_image_of(f_info_desc);
    captured_messages messages;
    ASSERT_EQ(load_array(f_info_desc), 0);
    EXPECT_EQ(f_info_desc.stats.parses, 0);
    EXPECT_EQ(f_info_desc.stats.cache_reads, 1);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(cache_image_of(f_info_desc), first);
}

// Every file the parse read counts: an edited include rebuilds; new times on the same texts (a copy,
// a restore with old times) do not.
TEST_F(raw_cache, an_edited_include_rebuilds_but_new_times_on_the_same_text_do_not) {
    module.write_edit("f_info.txt", read_file(module.edit_path("f_info.txt")) + "<:f_more.txt\n");
    module.write_edit("f_more.txt", "N:213:extra floor\nG:.:w\n");
    first_start(f_info_desc);
    struct time_case {
        const char* file;
        int seconds;
    };
    const time_case times[] = {{"f_more.txt", 60}, {"f_info.txt", 60}, {"f_info.txt", -3600}, {"f_more.txt", -60}};
    for (const time_case& t : times) {
        SCOPED_TRACE(std::string(t.file) + " moved " + std::to_string(t.seconds));
        shift_mtime(module.edit_path(t.file), t.seconds);
        ASSERT_EQ(load_array(f_info_desc), 0);
        EXPECT_EQ(f_info_desc.stats.parses, 0);
    }

    struct edit_case {
        const char* what;
        const char* text;
        int seconds; // where the edited file's time is put afterwards
    };
    const edit_case edits[] = {
        {"longer include", "N:213:extra floor\nG:.:w\n# more\n", 0},
        {"same length, other text, old time", "N:213:other floor\nG:.:w\n# more\n", -3600},
    };
    for (const edit_case& e : edits) {
        SCOPED_TRACE(e.what);
        module.write_edit("f_more.txt", e.text);
        if (e.seconds) shift_mtime(module.edit_path("f_more.txt"), e.seconds);
        f_info_desc.stats = info_load_stats{};
        captured_messages messages;
        ASSERT_EQ(load_array(f_info_desc), 0);
        EXPECT_EQ(f_info_desc.stats.parses, 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ignoring_f);
        EXPECT_EQ(messages.flushes, 1); // the player sees it before the parse goes on
    }
    std::filesystem::remove(module.edit_path("f_more.txt"));
    int fd = open(module.data_path("f_info.raw").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(cache_is_stale(fd, "f_info.txt"), -1); // a source gone
    close(fd);
}

TEST_F(raw_cache, version_or_limit_change_rebuilds) {
    struct change {
        const char* what;
        std::function<void()> apply;
    };
    const change changes[] = {
        {"module version", [] { raw_cache_version[2] = 7; }},
        {"feature limit", [] { max_f_idx = 213; }},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        first_start(f_info_desc);
        c.apply();
        captured_messages messages;
        ASSERT_EQ(load_array(f_info_desc), 0);
        EXPECT_EQ(f_info_desc.stats.parses, 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ignoring_f);
        EXPECT_EQ(f_head.info_num, max_f_idx);
    }
}

TEST_F(raw_cache, a_changed_limit_rebuilds_only_its_own_cache) {
    first_start(f_info_desc);
    first_start(tr_info_desc);
    max_f_idx = 213;
    ASSERT_EQ(load_array(f_info_desc), 0);
    ASSERT_EQ(load_array(tr_info_desc), 0);
    EXPECT_EQ(f_info_desc.stats.parses, 1);
    EXPECT_EQ(tr_info_desc.stats.parses, 0);
    EXPECT_EQ(tr_info_desc.stats.cache_reads, 1);
}

TEST_F(raw_cache, a_deleted_cache_is_rebuilt_silently) {
    first_start(f_info_desc);
    std::filesystem::remove(module.data_path("f_info.raw"));
    captured_messages messages;
    ASSERT_EQ(load_array(f_info_desc), 0);
    EXPECT_EQ(f_info_desc.stats.parses, 1);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(std::filesystem::exists(module.data_path("f_info.raw")));
}

TEST_F(raw_cache, vaults_are_parsed_at_every_start_even_with_a_cache) {
    first_start(v_info_desc);
    captured_messages messages;
    ASSERT_EQ(load_array(v_info_desc), 0);
    EXPECT_EQ(v_info_desc.stats.parses, 1);
    EXPECT_EQ(v_info_desc.stats.cache_reads, 0);
    EXPECT_TRUE(messages.texts.empty());
}

// An array parsed at every start rewrites its cache (a durable write, so a new file) only when the
// bytes would differ; the arrays in use are the ones the cache holds either way.
TEST_F(raw_cache, an_unchanged_parse_leaves_its_cache_file_alone) {
    auto cache_inode = [&] {
        struct stat status {};
        stat(module.data_path("v_info.raw").c_str(), &status);
        return status.st_ino;
    };
    first_start(v_info_desc);
    const ino_t written = cache_inode();
    const std::string image = cache_image_of(v_info_desc);
    ASSERT_EQ(load_array(v_info_desc), 0);
    EXPECT_EQ(v_info_desc.stats.parses, 1);
    EXPECT_EQ(cache_inode(), written);
    EXPECT_EQ(cache_image_of(v_info_desc), image);
    EXPECT_EQ(image_in_cache_file(module.data_path("v_info.raw")), image);

    // A comment changes no record but the text's size, which the seal keeps: the cache is written again.
    module.write_edit("v_info.txt", read_file(module.edit_path("v_info.txt")) + "# one more line\n");
    ASSERT_EQ(load_array(v_info_desc), 0);
    EXPECT_NE(cache_inode(), written);
    EXPECT_EQ(image_in_cache_file(module.data_path("v_info.raw")), image);
}

// Each corruption must make the cache stale: the reader once trusted every size and offset in the file.
struct corruption {
    const char* what;
    info_array_desc* desc;
    const char* cache;
    std::function<void(std::string&)> apply;
};

void put_u32(std::string& bytes, size_t at, u32 value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

u32 get_u32(const std::string& bytes, size_t at) {
    u32 value;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

const size_t record0 = HEADER_SIZE;
const corruption corruptions[] = {
    {"one byte short", &f_info_desc, "f_info.raw", [](std::string& b) { b.pop_back(); }},
    {"header only", &f_info_desc, "f_info.raw", [](std::string& b) { b.resize(HEADER_SIZE); }},
    {"half a header", &f_info_desc, "f_info.raw", [](std::string& b) { b.resize(10); }},
    {"empty file", &f_info_desc, "f_info.raw", [](std::string& b) { b.clear(); }},
    {"one byte padded", &f_info_desc, "f_info.raw", [](std::string& b) { b.push_back('\0'); }},
    {"a kilobyte padded", &f_info_desc, "f_info.raw", [](std::string& b) { b.append(1024, 'x'); }},
    {"head size", &f_info_desc, "f_info.raw", [](std::string& b) { put_u32(b, 8, 25); }},
    {"record length", &f_info_desc, "f_info.raw", [](std::string& b) { b[6] = 100; }},
    {"extra version byte", &f_info_desc, "f_info.raw", [](std::string& b) { b[3] = 1; }},
    {"name size beyond capacity", &f_info_desc, "f_info.raw",
     [](std::string& b) { put_u32(b, 16, NAME_BLOCK_CAPACITY + 1); }},
    {"name size past the end of the file", &f_info_desc, "f_info.raw",
     [](std::string& b) { put_u32(b, 16, 0xFFFFFFF0u); }},
    {"name and text sizes swapped", &f_info_desc, "f_info.raw",
     [](std::string& b) {
         u32 n = get_u32(b, 16), t = get_u32(b, 20);
         put_u32(b, 16, t);
         put_u32(b, 20, n);
     }},
    {"text block without its terminator", &f_info_desc, "f_info.raw", [](std::string& b) { b.back() = 'x'; }},
    {"name offset past its block", &f_info_desc, "f_info.raw",
     [](std::string& b) { put_u32(b, record0 + 104 * 1, get_u32(b, 16)); }},
    {"text offset far away", &f_info_desc, "f_info.raw",
     [](std::string& b) { put_u32(b, record0 + 104 * 1 + 4, 0x7FFFFFFFu); }},
    {"mimic beyond the features", &f_info_desc, "f_info.raw",
     [](std::string& b) { b[record0 + 104 * 1 + 16] = char(250); }},
    {"negative trap name offset", &tr_info_desc, "tr_info.raw",
     [](std::string& b) {
         s16 bad = -5;
         std::memcpy(b.data() + record0 + 32 * 1 + 20, &bad, 2);
     }},
    {"trap text offset past its block", &tr_info_desc, "tr_info.raw",
     [](std::string& b) {
         s16 bad = 32000;
         std::memcpy(b.data() + record0 + 32 * 2 + 26, &bad, 2);
     }},
};

TEST_F(raw_cache, corrupted_caches_are_rebuilt_never_trusted) {
    for (const corruption& c : corruptions) {
        SCOPED_TRACE(c.what);
        first_start(*c.desc);
        std::string good = cache_image_of(*c.desc);
        std::string path = module.data_path(c.cache);
        std::string bytes = image_in_cache_file(path);
        ASSERT_EQ(bytes, good);
        c.apply(bytes);
        // Sealed again, so the checks behind the checksum are the ones tried.
        write_sealed_cache(*c.desc, bytes);
        captured_messages messages;
        ASSERT_EQ(load_array(*c.desc), 0);
        EXPECT_EQ(c.desc->stats.parses, 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("Ignoring obsolete/defective"), std::string::npos);
        EXPECT_EQ(cache_image_of(*c.desc), good);
        EXPECT_EQ(image_in_cache_file(path), good);
    }
}

// The checksum catches what no structural check can: a changed byte anywhere, a name letter included.
TEST_F(raw_cache, every_changed_byte_of_a_cache_is_caught) {
    first_start(tr_info_desc);
    std::string path = module.data_path("tr_info.raw");
    const std::string sealed = read_file(path);
    for (size_t at = 0; at < sealed.size(); at += 7) {
        SCOPED_TRACE(at);
        std::string bytes = sealed;
        bytes[at] = char(bytes[at] ^ 0x10);
        write_file(path, bytes);
        int fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(read_tr_info_cache(fd), -1);
        close(fd);
    }
    write_file(path, sealed);
    tr_info_desc.stats = info_load_stats{};
    ASSERT_EQ(load_array(tr_info_desc), 0);
    EXPECT_EQ(tr_info_desc.stats.cache_reads, 1);
}

TEST_F(raw_cache, a_refused_cache_leaves_the_arrays_as_they_were) {
    first_start(f_info_desc);
    std::string good = cache_image_of(f_info_desc);
    std::string path = module.data_path("f_info.raw");
    std::string bytes = read_file(path);
    bytes.pop_back();
    write_file(path, bytes);
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(read_f_info_cache(fd), -1);
    close(fd);
    EXPECT_EQ(cache_image_of(f_info_desc), good);
}

TEST_F(raw_cache, stale_test_compares_sizes_then_texts) {
    first_start(f_info_desc);
    std::string path = module.data_path("f_info.raw");
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    shift_mtime(module.edit_path("f_info.txt"), -60);
    EXPECT_EQ(cache_is_stale(fd, "f_info.txt"), 0);
    shift_mtime(module.edit_path("f_info.txt"), 60);
    EXPECT_EQ(cache_is_stale(fd, "f_info.txt"), 0);
    EXPECT_EQ(cache_is_stale(fd, "no_such.txt"), -1); // not a file this cache was built from
    std::string text = read_file(module.edit_path("f_info.txt"));
    text[text.size() - 2] = text[text.size() - 2] == 'x' ? 'y' : 'x';
    module.write_edit("f_info.txt", text);
    EXPECT_EQ(cache_is_stale(fd, "f_info.txt"), -1);
    close(fd);
}

// A text replaced by another file of the same size carrying the old time (a copy that keeps times, an
// unpacked archive) was once taken for the text the cache was built from.
TEST_F(raw_cache, a_text_replaced_keeping_its_size_and_time_is_stale) {
    first_start(f_info_desc);
    std::string text_path = module.edit_path("f_info.txt");
    struct stat before;
    ASSERT_EQ(stat(text_path.c_str(), &before), 0);
    std::string text = read_file(text_path);
    size_t comment = text.find("# ");
    ASSERT_NE(comment, std::string::npos);
    text[comment + 2] = text[comment + 2] == 'x' ? 'y' : 'x';
    std::string replacement = text_path + ".new";
    write_file(replacement, text);
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, replacement.c_str(), times, 0), 0);
    ASSERT_EQ(std::rename(replacement.c_str(), text_path.c_str()), 0);
    int fd = open(module.data_path("f_info.raw").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(cache_is_stale(fd, "f_info.txt"), -1);
    close(fd);
    EXPECT_EQ(load_array(f_info_desc), 0);
    EXPECT_EQ(f_info_desc.stats.parses, 1);
}

std::string quit_text_of(info_array_desc& desc) {
    try {
        init_info(desc);
    } catch (const quit_called& q) {
        return q.what();
    }
    return "no quit";
}

TEST_F(raw_cache, a_missing_text_file_ends_the_program) {
    std::filesystem::remove(module.edit_path("f_info.txt"));
    EXPECT_EQ(quit_text_of(f_info_desc), "Cannot open 'f_info.txt' file.");
}

// A data folder that is a plain file takes no cache, even for root (as a read-only install or a full
// disk): the parsed arrays are used, with one message for the whole start saying why.
TEST_F(raw_cache, a_cache_that_cannot_be_written_keeps_the_parsed_arrays) {
    std::filesystem::remove_all(module.dir.path + "/data");
    write_file(module.dir.path + "/data", "not a folder");
    info_loader_start();
    captured_messages messages;
    EXPECT_EQ(quit_text_of(f_info_desc), "no quit");
    EXPECT_STREQ(f_name + f_info[1].name, "open floor");
    EXPECT_EQ(quit_text_of(tr_info_desc), "no quit");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0],
              "The 'f_info.raw' cache was not saved (Not a directory); the text files are read instead.");
}

// When the new cache cannot replace what stands at its path, whatever stands there is not read back in
// its place (here a folder, which the rename cannot replace).
TEST_F(raw_cache, a_failed_write_never_reads_back_what_was_there) {
    std::filesystem::create_directories(module.data_path("v_info.raw") + "/kept");
    EXPECT_EQ(quit_text_of(v_info_desc), "no quit");
    EXPECT_EQ(v_info_desc.stats.parses, 1);
    EXPECT_TRUE(std::filesystem::exists(module.data_path("v_info.raw") + "/kept"));
}

TEST_F(raw_cache, a_parse_error_shows_three_messages_then_quits) {
    module.write_edit("f_info.txt", "V:0.1.0\nN:1:floor\nQ:what\n");
    captured_messages messages;
    try {
        init_info(f_info_desc);
        ADD_FAILURE() << "no quit";
    } catch (const quit_called& q) {
        EXPECT_STREQ(q.what(), "Error in 'f_info.txt' file.");
    }
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_EQ(messages.texts[0], "Error 6 at line 2 of 'f_info.txt'.");
    EXPECT_EQ(messages.texts[1], "Record 1 contains a 'undefined directive' error.");
    EXPECT_EQ(messages.texts[2], "Parsing 'Q:what'.");
}

} // namespace
