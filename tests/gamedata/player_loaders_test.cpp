// Loading the skill, ability and player arrays: the sample files through their caches, and the
// player file's three groups and tables refused as a whole when any part is wrong.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "datafile_support.h"
#include "gamedata/player_info.h"
#include "gamedata/player_loaders.h"
#include "gamedata/skill_file.h"
#include "gamedata/startup_tables.h"
#include "loader_support.h"

namespace {

// Shown when a player cache is turned down and the text file is parsed in its place. The tests
// below count it to prove that this happened exactly once.
const char ignoring_p[] = "Ignoring obsolete/defective 'p_info.raw' file.";

// Gives each test a module folder with the three sample text files, and sets the limits and lookup
// tables the loaders work from. All of it has to be ready before the first load_array, because the
// limits fix the size of the arrays and a cache made under other limits is refused.
struct player_loaders : ::testing::Test {
    module_fixture module;
    void SetUp() override {
        max_s_idx = 60;
        max_ab_idx = 11;
        max_rp_idx = 4;
        max_rmp_idx = 4;
        max_c_idx = 7;
        max_mc_idx = 2;
        max_hist_idx = 8;
        init_power_table();
        init_god_table();
        for (const char* name : {"s_info.txt", "ab_info.txt", "p_info.txt"})
            module.copy_sample(name);
    }
    // Skills and abilities come first, because the player file names both. On the first call the
    // arrays are parsed from text and their caches written; a later call can take them from the
    // caches.
    void load_all() {
        ASSERT_EQ(load_array(s_info_desc), 0);
        ASSERT_EQ(load_array(ab_info_desc), 0);
        ASSERT_EQ(load_array(p_info_desc), 0);
    }
    // Where the class group's header starts in the player cache.
    static size_t class_header_offset() {
        // The cache stores the race, subrace and class groups in that order, each as a header, its
        // records, its names and its texts. Adding up the first two groups gives the start of the
        // third. The sizes come from the live headers, so the arrays must be loaded before this is
        // called.
        size_t at = 0;
        for (const header* h : {&rp_head, &rmp_head})
            at += HEADER_SIZE + h->info_size + h->name_size + h->text_size;
        return at;
    }
};

TEST_F(player_loaders, sample_arrays_load_and_come_back_from_their_caches) {
    load_all();
    EXPECT_EQ(find_skill("Combat"), 16);
    EXPECT_EQ(find_ability("Heavy Blows"), 3);
    EXPECT_STREQ(c_name + class_info[0].title, "Warrior");
    EXPECT_STREQ(c_name + class_info[0].spec[0].title, "Swordsman");
    EXPECT_STREQ(rp_text + bg[7].text, " You were born under the mountain.");
    EXPECT_STREQ(meta_class_info[1].name, "Spellcasters");
    EXPECT_EQ(meta_class_classes(1)[0], 1);
    EXPECT_EQ(gen_skill_base[16], 1000);
    // Kept to compare with the arrays after the second load, which has to restore them byte for
    // byte.
    std::string first = cache_image_of(p_info_desc);

    captured_messages messages;
    load_all();
    // Silence here means that no cache was called stale, and the counters below agree: still one
    // parse, and one cache read for each array.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(p_info_desc.stats.parses, 1);
    EXPECT_EQ(p_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(s_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(ab_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(cache_image_of(p_info_desc), first);
}

TEST_F(player_loaders, cache_holds_the_three_groups_then_the_tables) {
    load_all();
    // The image leaves out the source list and checksum that follow it in the file, so its size is
    // the groups plus the tables and nothing else.
    std::string cache = image_in_cache_file(module.data_path("p_info.raw"));
    size_t groups =
        class_header_offset() + HEADER_SIZE + c_head.info_size + c_head.name_size + c_head.text_size;
    // With these limits the tables are 8 history rows of 12 bytes, 2 meta classes of 88, a member
    // list of 7 two-byte entries for each meta class, and four fixed blocks: 96 + 176 + 28 + 1600
    // = 1900 bytes.
    size_t tables = 8 * 12 + 2 * 88 + 2 * 7 * 2 + 800 + 400 + 200 + 200;
    EXPECT_EQ(cache.size(), groups + tables);
    // The record sizes are part of the cache format. A member added to one of these structs
    // changes the number here, and caches written before then no longer fit.
    EXPECT_EQ(rp_head.info_len, 3108);
    EXPECT_EQ(rmp_head.info_len, 3128);
    EXPECT_EQ(c_head.info_len, 53424);
    header stored;
    // Copied out instead of read through a cast pointer, since the offset need not be aligned for
    // a header.
    std::memcpy(&stored, cache.data() + class_header_offset(), HEADER_SIZE);
    EXPECT_EQ(stored.info_num, 7);
    EXPECT_EQ(stored.info_size, 7u * 53424u);
}

// The player cache is large enough to be read piece by piece into its arrays: a changed byte in any
// piece (a header, records, a block, a table, the source list, the checksum) is still caught.
TEST_F(player_loaders, every_piece_of_a_large_cache_is_sealed) {
    load_all();
    const std::string path = module.data_path("p_info.raw");
    const std::string sealed = read_file(path);
    // Makes sure the file is big enough for the stride of 997 to give more than a hundred places
    // spread over it.
    ASSERT_GT(sealed.size(), 100000u);
    std::vector<size_t> places;
    for (size_t at = 0; at < sealed.size(); at += 997)
        places.push_back(at);
    // The last 40 bytes are tried one by one, because the stride could step right over the short
    // pieces at the end.
    for (size_t back = 1; back <= 40; back++)
        places.push_back(sealed.size() - back);
    const std::string image = cache_image_of(p_info_desc);
    for (size_t at : places) {
        SCOPED_TRACE(at);
        std::string bytes = sealed;
        // Flips a single bit, so the byte is certain to differ from what was sealed.
        bytes[at] = char(bytes[at] ^ 0x40);
        write_file(path, bytes);
        int fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // The reader is called directly. Going through load_array would parse the text after the
        // refusal, which would rewrite both the arrays and the cache under test.
        EXPECT_EQ(read_p_info_cache(fd), -1);
        close(fd);
    }
    EXPECT_EQ(cache_image_of(p_info_desc), image); // nothing refused was taken in
    write_file(path, sealed);
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The untouched bytes are accepted through the same path, so the refusals above came from the
    // flipped bits and not from the way the file was opened.
    EXPECT_EQ(read_p_info_cache(fd), 0);
    close(fd);
    EXPECT_EQ(cache_image_of(p_info_desc), image);
}

// A cache whose race header is right but whose class header is wrong is refused whole.
TEST_F(player_loaders, one_wrong_group_refuses_the_whole_player_cache) {
    load_all();
    std::string cache = read_file(module.data_path("p_info.raw"));
    cache[class_header_offset() + 4] ^= 0x01; // the class group's record count
    write_file(module.data_path("p_info.raw"), cache);
    shift_mtime(module.data_path("p_info.raw"), 10);

    captured_messages messages;
    ASSERT_EQ(load_array(p_info_desc), 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], ignoring_p);
    // One parse from load_all and a second because the cache was turned down.
    EXPECT_EQ(p_info_desc.stats.parses, 2);
    // Names are read from the class group and from the race group, as both must have been rebuilt
    // although the race part of the cache was unchanged.
    EXPECT_STREQ(c_name + class_info[2].title, "Priest");
    EXPECT_STREQ(rp_name + race_info[2].title, "Dwarf");
}

TEST_F(player_loaders, a_changed_limit_of_any_group_rebuilds) {
    load_all();
    const struct {
        const char* what;
        // Points at the live limit, so that the loop can raise it in place.
        u16* count;
    } cases[] = {{"classes", &max_c_idx}, {"subraces", &max_rmp_idx}, {"meta classes", &max_mc_idx}};
    // Raised limits are not put back between cases. Each rebuild leaves a cache that fits the
    // limits so far, so the next refusal is due to the newly raised one alone.
    int parses = p_info_desc.stats.parses;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (*c.count)++;
        captured_messages messages;
        ASSERT_EQ(load_array(p_info_desc), 0);
        EXPECT_EQ(p_info_desc.stats.parses, ++parses);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ignoring_p);
    }
    // One more history row makes the tables 12 bytes longer than those in the cache.
    max_hist_idx = 9;
    captured_messages messages;
    ASSERT_EQ(load_array(p_info_desc), 0);
    EXPECT_EQ(p_info_desc.stats.parses, ++parses) << "a longer history chart changes the cache's length";
}

// The tables after the groups are outside input too: values later code indexes with are checked.
TEST_F(player_loaders, garbled_tables_make_the_cache_stale) {
    load_all();
    const std::string good = read_file(module.data_path("p_info.raw"));
    size_t tables = good.size() - (8 * 12 + 2 * 88 + 2 * 3 * 2 + 800 + 400 + 200 + 200);
    const struct {
        const char* what;
        size_t at;
        char value;
    } cases[] = {
        {"history text past the race texts", tables + 3, 0x7f},
        {"meta-class name without its end", tables + 8 * 12 + 79, 'x'},
        {"meta-class colour", tables + 8 * 12 + 80, 40},
        {"meta-class member past the classes", tables + 8 * 12 + 2 * 88, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        if (c.at == tables + 8 * 12 + 79) std::memset(&bad[tables + 8 * 12], 'x', 80);
        bad[c.at] = c.value;
        write_file(module.data_path("p_info.raw"), bad);
        shift_mtime(module.data_path("p_info.raw"), 10);
        captured_messages messages;
        int parses = p_info_desc.stats.parses;
        ASSERT_EQ(load_array(p_info_desc), 0);
        EXPECT_EQ(p_info_desc.stats.parses, parses + 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ignoring_p);
    }
}

// Innate powers index the power table: a cached race, subrace or class power beyond it is refused.
TEST_F(player_loaders, a_cached_power_outside_the_table_makes_the_cache_stale) {
    load_all();
    const std::string good = read_file(module.data_path("p_info.raw"));
    // The subrace group starts straight after the race group's header, records, names and texts.
    size_t subraces = HEADER_SIZE + rp_head.info_size + rp_head.name_size + rp_head.text_size;
    const struct {
        const char* what;
        // Offset of the first power slot in the first record of the group.
        size_t at;
    } cases[] = {
        {"race", HEADER_SIZE + offsetof(player_race, powers)},
        {"subrace", subraces + HEADER_SIZE + offsetof(player_race_mod, powers)},
        {"class", class_header_offset() + HEADER_SIZE + offsetof(player_class, powers)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        // Valid powers run from 0 to power_max - 1, so this is the smallest index past the table.
        s16 power = power_max;
        std::memcpy(&bad[c.at], &power, sizeof(power));
        write_file(module.data_path("p_info.raw"), bad);
        shift_mtime(module.data_path("p_info.raw"), 10);
        captured_messages messages;
        int parses = p_info_desc.stats.parses;
        ASSERT_EQ(load_array(p_info_desc), 0);
        EXPECT_EQ(p_info_desc.stats.parses, parses + 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], ignoring_p);
        // Parsing the unchanged text again writes the same file, byte for byte.
        EXPECT_EQ(read_file(module.data_path("p_info.raw")), good);
    }
}

// The specialities end at the first slot without a title: a bad name offset there or before it refuses the
// cache, one after it is never read, by the loader or by anyone naming the slot.
TEST_F(player_loaders, speciality_slots_past_the_first_empty_one_are_never_read) {
    load_all();
    const std::string image = cache_image_of(p_info_desc);
    ASSERT_NE(class_info[1].spec[0].title, 0u); // the mage has one speciality
    ASSERT_EQ(class_info[1].spec[1].title, 0u);
    // The mage is class 1, so one whole class record is skipped after the group's header.
    size_t mage_specs = class_header_offset() + HEADER_SIZE + sizeof(player_class) + offsetof(player_class, spec);
    const struct {
        const char* what;
        int slot;
        size_t field;
        // Whether the loader must turn the cache down for this offset, or take it in without
        // looking at the slot.
        bool refused;
    } cases[] = {
        {"the speciality's name", 0, offsetof(player_spec, title), true},
        {"the speciality's text", 0, offsetof(player_spec, desc), true},
        {"an empty slot's text", 1, offsetof(player_spec, desc), false},
        {"a name after the empty slot", 2, offsetof(player_spec, title), false},
        {"a name far after it", PLAYER_SPECS - 1, offsetof(player_spec, title), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = image;
        // Far beyond any text block here, so using it as an offset would read outside the arrays.
        u32 bad = 0x7FFFFFF0u;
        std::memcpy(&bytes[mage_specs + size_t(c.slot) * sizeof(player_spec) + c.field], &bad, 4);
        // The altered image is sealed again so that its checksum matches. Without that the cache
        // would be refused for its checksum, and the check of the offsets would not be reached.
        write_sealed_cache(p_info_desc, bytes);
        captured_messages messages;
        int parses = p_info_desc.stats.parses;
        ASSERT_EQ(load_array(p_info_desc), 0);
        EXPECT_EQ(p_info_desc.stats.parses, parses + (c.refused ? 1 : 0));
        // After a refusal the arrays come from the text file and the bad offset is gone, so the
        // slot checks below concern just the caches that were accepted.
        if (c.refused) continue;
        EXPECT_TRUE(class_spec_usable(class_info[1], 0));
        EXPECT_TRUE(class_spec_usable(class_info[1], 1)) << "a class with no speciality still uses slot 0";
        // The first empty slot, here slot 1, still counts as usable, and the refusal begins one
        // past it. The case that alters slot 1 therefore asks about slot 2 instead.
        EXPECT_FALSE(class_spec_usable(class_info[1], c.slot == 1 ? 2 : c.slot));
        EXPECT_FALSE(class_spec_usable(class_info[1], PLAYER_SPECS));
        EXPECT_FALSE(class_spec_usable(class_info[1], -1));
    }
    write_sealed_cache(p_info_desc, image);
}

TEST_F(player_loaders, a_parse_error_names_the_player_file_with_its_typo) {
    module.write_edit("p_info.txt", "V:0.1.0\nR:N:0:Human\nR:S:1:2\n");
    // Both load before the capture begins, so the three messages counted below belong to the
    // player file.
    ASSERT_EQ(load_array(s_info_desc), 0);
    ASSERT_EQ(load_array(ab_info_desc), 0);
    captured_messages messages;
    EXPECT_EQ(load_array(p_info_desc), PARSE_ERROR_GENERIC);
    ASSERT_EQ(messages.texts.size(), 3u);
    // Lines are counted from 0, and the V line counts too, which makes the short S line number 2.
    // Record 0 in the next message is the race that was open at that point.
    EXPECT_EQ(messages.texts[0], "Error 1 at line 2 df 'p_info.txt'.");
    EXPECT_EQ(messages.texts[1], "Record 0 contains a 'parse error' error.");
    EXPECT_EQ(messages.texts[2], "Parsing 'R:S:1:2'.");
}

} // namespace
