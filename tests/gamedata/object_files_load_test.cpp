// The sample module's object-family files through the loader: parsed, cached, and read back the same.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstring>
#include <string>

#include "datafile_support.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "gamedata/file_paths.h"
#include "gamedata/loaders.h"
#include "gamedata/object_info.h"
#include "gamedata/object_loaders.h"
#include "gamedata/raw_cache.h"
#include "gamedata/startup_tables.h"
#include "objects/lookup_kind.h"
#include "support/temp_dir.h"

namespace {

struct saved_folder {
    char** variable;
    char* saved;
    saved_folder(char** v, const std::string& path) : variable(v), saved(*v) {
        *v = string_dup(path.c_str());
    }
    ~saved_folder() {
        string_release(*variable);
        *variable = saved;
    }
};

// The limits of the sample misc.txt, in the order the start-up loads the arrays.
struct sample_object_files : ::testing::Test {
    temp_dir data;
    saved_folder edit{&OSTVALE_DIR_EDIT, std::string(VYRE_SOURCE_LIB_DIR) + "/edit"};
    saved_folder caches{&OSTVALE_DIR_DATA, data.path};
    info_array_desc* const arrays[6] = {&al_info_desc,  &k_info_desc, &a_info_desc,
                                        &set_info_desc, &e_info_desc, &ra_info_desc};
    captured_messages messages;
    void SetUp() override {
        init_power_table();
        max_al_idx = 8;
        max_k_idx = 1000; // the sample's M:K
        max_a_idx = 64;
        max_set_idx = 2;
        max_e_idx = 200;
        max_ra_idx = 16;
    }
    void TearDown() override {
        for (info_array_desc* desc : arrays)
            info_release_arrays(*desc);
    }
    void load_all() {
        for (info_array_desc* desc : arrays) {
            SCOPED_TRACE(desc->name);
            ASSERT_EQ(init_info(*desc), 0);
        }
    }
    static std::string at(const char* block, u32 offset) { return offset ? block + offset : ""; }
};

TEST_F(sample_object_files, load_parse_then_from_their_caches) {
    load_all();
    for (info_array_desc* desc : arrays)
        EXPECT_EQ(desc->stats.parses, 1) << desc->name;
    EXPECT_TRUE(messages.texts.empty());
    // A second start takes every array but the alchemy one from its cache.
    load_all();
    for (info_array_desc* desc : arrays) {
        SCOPED_TRACE(desc->name);
        EXPECT_EQ(desc->stats.cache_reads, desc == &al_info_desc ? 0 : 1);
    }
    int slime = lookup_kind(80, 36);
    ASSERT_GT(slime, 0);
    EXPECT_EQ(at(k_name, k_info[slime].name), "& Slime Mold~");
    EXPECT_EQ(lookup_kind(80, 99), 0);
    // The town needs a kind that can be made at level 0.
    bool town_kind = false;
    for (int k = 1; k < max_k_idx; k++)
        for (int i = 0; i < 4; i++)
            town_kind |= k_info[k].name && k_info[k].locale[i] == 0 && k_info[k].chance[i] > 0;
    EXPECT_TRUE(town_kind);
    EXPECT_EQ(at(a_name, a_info[1].name), "'Morrow'");
    EXPECT_EQ(a_info[1].flags3 & 0x00F00000u, 0x00F00000u);
    EXPECT_EQ(set_info[1].num, 2);
    EXPECT_EQ(set_info[1].arts[1].a_idx, 2);
    EXPECT_EQ(at(e_name, e_info[2].name), "Light-footed");
    EXPECT_TRUE(e_info[2].before);
    EXPECT_EQ(ra_gen[1].sides, 20);
    EXPECT_EQ(ra_gen[2].active, 0);
    EXPECT_EQ(al_info[2].tval, 0);
    EXPECT_EQ(al_head.text_size, 6u * ART_POWER_RECORD_SIZE);
    EXPECT_EQ(std::string(al_name + reinterpret_cast<const art_power_type*>(al_text)[2].desc),
              "a beam of sunlight");
}

// A cached set whose member names no artifact is refused on reading, so the text file is parsed again.
TEST_F(sample_object_files, a_cached_cross_reference_is_checked_again) {
    load_all();
    char path[1024];
    info_cache_path(set_info_desc, path, sizeof(path));
    int fd = fdesc_open(path, O_RDONLY);
    ASSERT_GE(fd, 0);
    max_a_idx = 2; // artifact 2, a member of set 1, no longer exists
    EXPECT_NE(read_info_cache(fd, set_info_desc), 0);
    max_a_idx = 64;
    fdesc_close(fd);
    fd = fdesc_open(path, O_RDONLY);
    EXPECT_EQ(read_info_cache(fd, set_info_desc), 0);
    fdesc_close(fd);
}

// Each array's own cache reader takes its cache and refuses another array's.
TEST_F(sample_object_files, each_array_has_its_cache_reader) {
    load_all();
    struct reader_case {
        info_array_desc* desc;
        int (*read)(int fd);
    };
    const reader_case cases[] = {{&k_info_desc, read_k_info_cache},     {&a_info_desc, read_a_info_cache},
                                 {&e_info_desc, read_e_info_cache},     {&ra_info_desc, read_ra_info_cache},
                                 {&set_info_desc, read_set_info_cache}, {&al_info_desc, read_al_info_cache}};
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.desc->name);
        char path[1024];
        info_cache_path(*c.desc, path, sizeof(path));
        int fd = fdesc_open(path, O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(c.read(fd), 0);
        fdesc_close(fd);
        info_cache_path(c.desc == &k_info_desc ? a_info_desc : k_info_desc, path, sizeof(path));
        fd = fdesc_open(path, O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(c.read(fd), -1);
        fdesc_close(fd);
    }
}

} // namespace
