// The start-up as a player meets it with caches that are stale, damaged, left over or impossible to
// write, and with data files that end the start or are no plain files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/message_ring.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/loaders.h"
#include "gamedata/object_info.h"
#include "gamedata/object_loaders.h"
#include "objects/lookup_kind.h"
#include "loader_support.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/temp_lib.h"

namespace {

long odd_second() {
    return 7;
}

struct startup_caches : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override {
        startup_clock_seconds = odd_second;
        for (int i = 0; i < info_array_count; i++)
            info_arrays[i]->stats = {};
        // Messages are recorded without waiting for a key.
        input_state_reset();
        character_ready = TRUE;
        auto_more = TRUE;
    }
    void TearDown() override {
        clear_hook_lists();
        input_state_reset();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (int age = message_count() - 1; age >= 0; age--)
            texts.emplace_back(message_text_at(age));
        return texts;
    }
    bool message_seen(const std::string& part) const {
        for (const std::string& m : messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::string cache(const char* name) const { return lib.file(std::string("data/") + name); }
};

// A read-only install or a full disk: every array is used as parsed, with one message for the start.
TEST_F(startup_caches, a_data_folder_that_takes_no_cache_still_starts) {
    std::filesystem::remove_all(lib.file("data"));
    write_file(lib.file("data"), "not a folder");
    init_game();
    EXPECT_GT(max_k_idx, 0);
    EXPECT_NE(k_info, nullptr);
    int told = 0;
    for (const std::string& m : messages())
        told += m.find("cache was not saved") != std::string::npos;
    EXPECT_EQ(told, 1);
}

// A cache sound in itself but built from other arrays (here an object kind changed under an artifact):
// the later check fails, every cache is thrown away and the texts parsed once, and the start goes on.
TEST_F(startup_caches, a_cache_that_does_not_fit_the_texts_is_rebuilt_once) {
    init_game();
    std::string good_k = image_in_cache_file(cache("k_info.raw"));
    ASSERT_FALSE(good_k.empty());
    int artifact = 0;
    for (int a = 1; a < max_a_idx && !artifact; a++)
        if (a_info[a].name) artifact = a;
    ASSERT_GT(artifact, 0);
    s16 kind = lookup_kind(a_info[artifact].tval, a_info[artifact].sval);
    ASSERT_GT(kind, 0);
    // A parse of k_info records its sources; the changed image is sealed with them, as a cache written
    // by another build of these texts would be.
    info_skip_caches = true;
    init_info(k_info_desc);
    info_skip_caches = false;
    k_info[kind].tval = 250;
    byte* image = nullptr;
    size_t size = info_cache_image(k_info_desc, &image);
    write_info_cache_image(k_info_desc, image, size);
    mem_release(image, size ? size : 1);

    for (int i = 0; i < info_array_count; i++)
        info_arrays[i]->stats = {};
    init_game();
    EXPECT_TRUE(message_seen("did not fit the data files"));
    EXPECT_EQ(k_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(k_info_desc.stats.parses, 1);
    EXPECT_EQ(lookup_kind(a_info[artifact].tval, a_info[artifact].sval), kind);
    EXPECT_EQ(image_in_cache_file(cache("k_info.raw")), good_k);

    for (int i = 0; i < info_array_count; i++)
        info_arrays[i]->stats = {};
    init_game();
    EXPECT_EQ(k_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(k_info_desc.stats.parses, 0);
}

TEST_F(startup_caches, the_temporary_files_of_an_interrupted_start_are_removed) {
    init_game();
    struct leftover {
        const char* name;
        bool removed;
    };
    const leftover files[] = {
        {"k_info.raw.Ab12Cd", true},      {"f_info.raw.xxxxxx", true}, {"k_info.raw.long_name", false},
        {"notes.raw.Ab12Cd", false},      {"k_info.raw", false},
    };
    for (const leftover& f : files)
        if (f.removed) write_file(cache(f.name), "half a cache");
    write_file(cache("k_info.raw.long_name"), "not ours");
    write_file(cache("notes.raw.Ab12Cd"), "not ours");
    init_game();
    for (const leftover& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(std::filesystem::exists(cache(f.name)), !f.removed);
    }
}

using startup_caches_death = startup_caches;

// The reasons are written to the standard error stream as the program ends, after the screen is gone.
TEST_F(startup_caches_death, errors_that_end_the_start_say_what_and_where) {
    struct fatal_case {
        const char* what;
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"a bad limit", "edit/misc.txt", "M:K:lots\n",
         "Error 1 in line [0-9]+ of file 'misc.txt'.\n(.|\n)*Parsing 'M:K:lots'(.|\n)*Cannot initialise misc. values"},
        {"a missing limit", "edit/misc.txt", "# nothing\n",
         "Limit M:T is missing from misc.txt.(.|\n)*Cannot initialise misc. values"},
        {"a bad data line", "edit/tr_info.txt", "V:0.1.0\nN:1:trap\nQ:what\n",
         "Error 6 at line 2 of 'tr_info.txt'.\n(.|\n)*Record 1 contains a 'undefined directive' error.\n(.|\n)*"
         "Parsing 'Q:what'.(.|\n)*Error in 'tr_info.txt' file."},
    };
    for (const fatal_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                lib.write(c.file, c.text);
                init_game();
            },
            testing::ExitedWithCode(255), c.message);
    }
}

TEST_F(startup_caches_death, data_and_map_files_that_are_no_plain_files_are_refused) {
    struct odd_case {
        const char* what;
        const char* file;
        bool fifo; // else a folder
        const char* message;
    } cases[] = {
        {"a FIFO as a data file", "edit/k_info.txt", true, "Cannot open 'k_info.txt' file: it is not a regular file."},
        {"a folder as an included file", "edit/k_food.txt", false,
         "Cannot open 'k_food.txt' file: it is not a regular file."},
        {"a FIFO as the limits file", "edit/misc.txt", true,
         "Cannot read file misc.txt at .*: it is not a regular file.(.|\n)*Cannot initialise misc. values"},
    };
    for (const odd_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                lib.remove(c.file);
                std::string path = lib.file(c.file);
                if (c.fifo)
                    mkfifo(path.c_str(), 0644);
                else
                    std::filesystem::create_directory(path);
                init_game();
            },
            testing::ExitedWithCode(255), c.message);
    }
}

// A preference file that is no plain file is passed over with a word; the start goes on.
TEST_F(startup_caches, a_preference_file_that_is_no_plain_file_is_passed_over) {
    std::filesystem::create_directory(lib.file("user/user.prf"));
    init_game();
    EXPECT_TRUE(message_seen("user.prf': it is not a regular file."));
}

// Both news files are checked at every start, whichever the clock shows.
TEST_F(startup_caches_death, a_missing_news_file_is_found_at_every_start) {
    EXPECT_EXIT(
        {
            lib.remove("file/news2.txt");
            init_game();
        },
        testing::ExitedWithCode(255), "Cannot access the '.*/file/news2.txt' file!");
}

} // namespace

namespace {

// A module without item sets starts: the limit is 0 and the file holds no record.
TEST_F(startup_caches, a_module_without_item_sets_starts) {
    std::string misc = read_file(lib.file("edit/misc.txt"));
    size_t at = misc.find("M:s:2");
    ASSERT_NE(at, std::string::npos);
    misc.replace(at, 5, "M:s:0");
    lib.write("edit/misc.txt", misc);
    lib.write("edit/set_info.txt", "V:1.0.0\n");
    init_game();
    EXPECT_EQ(max_set_idx, 0);
    init_game(); // and again from its caches
    EXPECT_EQ(set_info_desc.stats.cache_reads, 1);
}

} // namespace
