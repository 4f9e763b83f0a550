// Caches of several groups with tables after them, as the player file has: one bad part refuses all.
#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/loaders.h"
#include "loader_support.h"

namespace {

// Describes a made-up array of two record groups, a plain number table and a self-packing link
// table, and tests that its raw cache is accepted or refused as a whole. The callbacks and globals
// below are tied together by make_pairs, and load_array works from that descriptor. The tests load
// once to build the cache, clear the counters, in most cases disturb something, and load again;
// stats then tells whether the cache was read or the text parsed.
struct pair_record {
    u32 name;
    s32 value;
};

// Indexes run from 0 to 2 in the first group and 0 to 3 in the second. The descriptor holds the
// addresses of these limits, so a test can change one between loads.
u16 max_first = 3, max_second = 4;
header first_head, second_head;
pair_record *first_info, *second_info;
char *first_name, *second_name, *second_text;
s32* table; // eight numbers after the blocks

const info_string_field first_strings[] = {{0, 4, INFO_NAMES}};
const info_string_field second_strings[] = {{0, 4, INFO_NAMES}};

size_t table_size() {
    return 8 * sizeof(s32);
}

// A table kept in its own form: two links to second-group records, stored as two 16-bit numbers.
s16* links;
size_t links_size() {
    return 2 * sizeof(s16);
}
void links_pack(byte* out) {
    std::memcpy(out, links, links_size());
}
int links_unpack(const byte* in) {
    // Both links are checked in a local copy before the live table is touched, so a refusal leaves
    // the old links in place. With max_second at 4, a link of 3 passes and 9 returns -1.
    s16 stored[2];
    std::memcpy(stored, in, sizeof(stored));
    for (s16 link : stored)
        if (link < 0 || link >= max_second) return -1;
    if (!links) links = new s16[2];
    std::memcpy(links, stored, sizeof(stored));
    return 0;
}
void links_acquire() {
    // A block already held is reused, and both links start at 0, which is a valid second-group
    // index.
    if (!links) links = new s16[2];
    links[0] = links[1] = 0;
}
void links_release() {
    delete[] links;
    // Acquire and unpack allocate when the pointer is null, so it must be cleared after the
    // delete.
    links = nullptr;
}

// A: first-group record, B: second-group record (index:name:value), T: a table entry (index:value).
int pair_line(char* line, void* context) {
    info_parse_context* c = static_cast<info_parse_context*>(context);
    s32 n[2];
    char* colon = std::strchr(line + 2, ':');
    if (line[0] == 'L') {
        // Both numbers must be read and the slot be 0 or 1 before anything is written; "L:1:3"
        // sets links[1] to 3. The range of the link itself is tested in links_unpack.
        if (std::sscanf(line + 2, "%d:%d", &n[0], &n[1]) != 2 || n[0] < 0 || n[0] >= 2) return 1;
        links[n[0]] = s16(n[1]);
        return 0;
    }
    if (line[0] == 'T') {
        if (std::sscanf(line + 2, "%d:%d", &n[0], &n[1]) != 2 || n[0] < 0 || n[0] >= 8) return 1;
        table[n[0]] = n[1];
        return 0;
    }
    if (!colon || (line[0] != 'A' && line[0] != 'B')) return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    int g = line[0] == 'A' ? 0 : 1;
    pair_record* records = g ? second_info : first_info;
    int index = std::atoi(line + 2);
    if (index < 0 || index >= (g ? max_second : max_first)) return 2;
    // The second colon is overwritten with a terminator to cut the name out in place:
    // "A:1:north:10" leaves "north" after the first colon, and the value is read from "10".
    char* value = std::strchr(colon + 1, ':');
    if (!value) return 1;
    *value++ = '\0';
    records[index].value = std::atoi(value);
    return text_block_store(&c->names[g], colon + 1, &records[index].name);
}

int parse_pairs(FILE* file, char* buffer, info_parse_context* c) {
    int err = data_file_parse(file, c->file_name, c->dir, buffer, data_parser{pair_line, c, 0});
    // The blocks are finished only after a parse without error. The first group has no text block,
    // so texts[0] is left out.
    if (err) return err;
    text_block_finish(&c->names[0]);
    text_block_finish(&c->names[1]);
    text_block_finish(&c->texts[1]);
    return 0;
}

info_array_desc make_pairs() {
    info_array_desc d{};
    d.name = "pair_info";
    d.groups[0] = {&first_head,         reinterpret_cast<void**>(&first_info),
                   &first_name,         nullptr,
                   &max_first,          sizeof(pair_record),
                   first_strings,       1,
                   NAME_BLOCK_CAPACITY, 0};
    d.groups[1] = {&second_head,        reinterpret_cast<void**>(&second_info),
                   &second_name,        &second_text,
                   &max_second,         sizeof(pair_record),
                   second_strings,      1,
                   NAME_BLOCK_CAPACITY, TEXT_BLOCK_CAPACITY};
    d.group_count = 2;
    // The plain table gives its pointer and size and no callbacks; the link table gives no pointer
    // and does its own packing, unpacking, acquiring and releasing.
    d.extras[0] = {reinterpret_cast<void**>(&table), table_size, nullptr, nullptr, nullptr, nullptr};
    d.extras[1] = {nullptr, links_size, links_pack, links_unpack, links_acquire, links_release};
    d.extra_count = 2;
    d.parse = parse_pairs;
    return d;
}

struct raw_cache_groups : testing::Test {
    module_fixture module;
    info_array_desc pairs = make_pairs();
    void SetUp() override {
        module.write_edit("pair_info.txt",
                          "V:1.0.0\nA:1:north:10\nA:2:south:20\nB:0:east:30\nB:3:west:40\nT:7:99\nL:1:3\n");
    }
    // The arrays hang on globals that outlive the fixture, so they are released here, while pairs
    // still exists, and the next test starts without them.
    void TearDown() override { info_release_arrays(pairs); }
};

TEST_F(raw_cache_groups, every_group_and_the_table_survive_the_cache) {
    ASSERT_EQ(load_array(pairs), 0);
    // Clears the count of the building parse, so the figures below cover the second load alone.
    pairs.stats = info_load_stats{};
    ASSERT_EQ(load_array(pairs), 0);
    EXPECT_EQ(pairs.stats.cache_reads, 1);
    EXPECT_STREQ(first_name + first_info[2].name, "south");
    EXPECT_STREQ(second_name + second_info[3].name, "west");
    EXPECT_EQ(second_info[0].value, 30);
    EXPECT_EQ(table[7], 99);
    EXPECT_EQ(links[1], 3);
    std::string bytes = image_in_cache_file(module.data_path("pair_info.raw"));
    // Two headers, both groups' blocks, then 32 bytes of table and 4 of links. The first group
    // adds no text size because it has no text block.
    EXPECT_EQ(bytes.size(), 2 * HEADER_SIZE + first_head.info_size + first_head.name_size +
                                second_head.info_size + second_head.name_size + second_head.text_size +
                                table_size() + links_size());
}

// A right first head does not save a cache whose second head is wrong.
TEST_F(raw_cache_groups, a_wrong_second_header_refuses_the_whole_cache) {
    ASSERT_EQ(load_array(pairs), 0);
    // The cache was built for 4 second-group records, so its second header no longer fits although
    // the first still does.
    max_second = 5;
    pairs.stats = info_load_stats{};
    ASSERT_EQ(load_array(pairs), 0);
    EXPECT_EQ(pairs.stats.parses, 1);
    EXPECT_EQ(second_head.info_num, 5);
    // The limit is a global shared with the other tests, so it is put back.
    max_second = 4;
}

TEST_F(raw_cache_groups, a_short_table_refuses_the_whole_cache) {
    ASSERT_EQ(load_array(pairs), 0);
    std::string path = module.data_path("pair_info.raw");
    std::string bytes = read_file(path);
    bytes.resize(bytes.size() - 4);
    write_file(path, bytes);
    shift_mtime(path, 30);
    pairs.stats = info_load_stats{};
    ASSERT_EQ(load_array(pairs), 0);
    EXPECT_EQ(pairs.stats.parses, 1);
    // The 99 comes from parsing the "T:7:99" line again.
    EXPECT_EQ(table[7], 99);
}

// The packed table checks its own links: one pointing past the second group refuses the cache.
TEST_F(raw_cache_groups, a_packed_table_refusing_its_form_refuses_the_cache) {
    ASSERT_EQ(load_array(pairs), 0);
    std::string path = module.data_path("pair_info.raw");
    std::string bytes = read_file(path);
    s16 bad = 9;
    std::memcpy(bytes.data() + bytes.size() - 2, &bad, 2);
    write_file(path, bytes);
    shift_mtime(path, 30);
    pairs.stats = info_load_stats{};
    ASSERT_EQ(load_array(pairs), 0);
    EXPECT_EQ(pairs.stats.parses, 1);
    EXPECT_EQ(links[1], 3);
}

} // namespace
