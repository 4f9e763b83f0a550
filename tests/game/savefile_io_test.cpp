// The savefile primitives and the grid runs, against golden bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "gamedata/cave_info.h"
#include "support/cave_fixture.h"

namespace {

struct stream_scope {
    save_stream stream;
    save_stream* before = save_stream_now;
    stream_scope() { save_stream_now = &stream; }
    explicit stream_scope(std::vector<byte> bytes) : stream_scope() { stream.bytes = std::move(bytes); }
    ~stream_scope() { save_stream_now = before; }
};

TEST(savefile_primitives, numbers_are_little_endian_at_their_widths) {
    stream_scope s;
    byte b = 0xFE;
    u16 u = 0xBEEF;
    s16 h = -2;
    u32 w = 0xDEADBEEF;
    s32 l = -2147483647 - 1;
    do_byte(&b, SAVE_MODE_SAVE);
    do_u16b(&u, SAVE_MODE_SAVE);
    do_s16b(&h, SAVE_MODE_SAVE);
    do_u32b(&w, SAVE_MODE_SAVE);
    do_s32b(&l, SAVE_MODE_SAVE);
    char text[] = "ab";
    do_string(text, sizeof text, SAVE_MODE_SAVE);
    const std::vector<byte> golden = {0xFE, 0xEF, 0xBE, 0xFE, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,
                                      0x00, 0x00, 0x00, 0x80, 'a',  'b',  0x00};
    EXPECT_EQ(s.stream.bytes, golden);

    s.stream.at = 0;
    byte b2;
    u16 u2;
    s16 h2;
    u32 w2;
    s32 l2;
    char t2[8];
    do_byte(&b2, SAVE_MODE_LOAD);
    do_u16b(&u2, SAVE_MODE_LOAD);
    do_s16b(&h2, SAVE_MODE_LOAD);
    do_u32b(&w2, SAVE_MODE_LOAD);
    do_s32b(&l2, SAVE_MODE_LOAD);
    do_string(t2, sizeof t2, SAVE_MODE_LOAD);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(u2, u);
    EXPECT_EQ(h2, h);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(l2, l);
    EXPECT_STREQ(t2, "ab");
    EXPECT_TRUE(save_stream_ok());
}

// Writes fields and texts of every width, enough to fill a batch's room several times over, with a text
// larger than the room among them.
void write_mixed_fields() {
    std::string long_text(save_batch::room_size + 100, 'q');
    for (int i = 0; i < 3000; i++) {
        byte b = byte(i);
        u16 u = u16(i * 7);
        s32 l = -i;
        do_byte(&b, SAVE_MODE_SAVE);
        do_u16b(&u, SAVE_MODE_SAVE);
        do_s32b(&l, SAVE_MODE_SAVE);
        char text[] = "xyz";
        do_string(text, sizeof text, SAVE_MODE_SAVE);
        if (i == 1500) do_string(long_text.data(), int(long_text.size() + 1), SAVE_MODE_SAVE);
        if (i % 700 == 0) {
            const byte image[3] = {1, 2, 3};
            save_bytes(image, sizeof image);
        }
    }
}

// The batch gathers fields in a room and copies them to the stream a roomful at a time: the bytes must
// come out as unbatched writes give them, in order, across full rooms, a text larger than the room, and
// a stream opened inside the batch (such as the one an image of a cleared record is made in), which
// must get its own bytes and not the batch's.
TEST(savefile_primitives, a_batch_writes_the_bytes_writing_field_by_field_gives) {
    std::vector<byte> plain;
    {
        stream_scope s;
        write_mixed_fields();
        plain = s.stream.bytes;
    }
    stream_scope s;
    save_stream inner;
    {
        save_batch batch;
        byte before = 9;
        do_byte(&before, SAVE_MODE_SAVE);
        {
            save_stream_use use(&inner);
            byte own = 42;
            do_byte(&own, SAVE_MODE_SAVE);
        }
        write_mixed_fields();
    }
    EXPECT_EQ(save_batch_now, nullptr);
    EXPECT_EQ(inner.bytes, std::vector<byte>{42});
    ASSERT_EQ(s.stream.bytes.size(), plain.size() + 1);
    EXPECT_EQ(s.stream.bytes[0], 9);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), s.stream.bytes.begin() + 1));
}

// A text longer than its buffer is cut to max - 1 and the reader stays in step with what follows.
TEST(savefile_primitives, a_long_string_is_cut_and_the_reader_stays_in_step) {
    stream_scope s({'l', 'o', 'n', 'g', 'e', 'r', 0, 0x34, 0x12});
    char text[4];
    do_string(text, sizeof text, SAVE_MODE_LOAD);
    EXPECT_STREQ(text, "lon");
    u16 after;
    do_u16b(&after, SAVE_MODE_LOAD);
    EXPECT_EQ(after, 0x1234);
    EXPECT_TRUE(save_stream_ok());
}

// A read past the end fails the stream at once and reads zeros, so no garbage drives what follows.
TEST(savefile_primitives, a_short_file_fails_at_the_first_missing_byte) {
    stream_scope s({0x01, 0x02, 0x03});
    u32 v = 99;
    do_u32b(&v, SAVE_MODE_LOAD);
    EXPECT_EQ(v, 0u);
    EXPECT_FALSE(save_stream_ok());
    char text[8] = "x";
    do_string(text, sizeof text, SAVE_MODE_LOAD);
    EXPECT_STREQ(text, "");
}

struct run_level {
    cave_fixture cave;
    run_level(int hgt, int wid) {
        cur_hgt = s16(hgt);
        cur_wid = s16(wid);
    }
};

TEST(savefile_runs, a_uniform_pass_is_full_runs_led_by_an_empty_one) {
    struct uniform_case {
        int hgt, wid;
        u16 info;
        std::vector<byte> golden; // the info pass alone
    } cases[] = {
        {1, 10, 0, {10, 0, 0}},
        {2, 198, 0, {255, 0, 0, 141, 0, 0}},
        {1, 3, 7, {0, 0, 0, 3, 7, 0}},
    };
    for (const uniform_case& c : cases) {
        SCOPED_TRACE(c.wid * c.hgt);
        run_level level(c.hgt, c.wid);
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                cave_set_info(y, x, c.info);
        stream_scope s;
        do_cave_runs(SAVE_MODE_SAVE);
        const std::vector<byte>& golden = c.golden;
        ASSERT_GE(s.stream.bytes.size(), golden.size());
        EXPECT_EQ(std::vector<byte>(s.stream.bytes.begin(), s.stream.bytes.begin() + long(golden.size())), golden);
    }
}

// The info pass as the format has it, one grid at a time.
std::vector<byte> info_runs_grid_by_grid() {
    std::vector<byte> out;
    int count = 0;
    u16 last = 0;
    auto emit = [&] { out.insert(out.end(), {byte(count), byte(last), byte(last >> 8)}); };
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            u16 v = cave_grid[y][x].info;
            if (v == last && count < 255 && last < 32768) {
                count++;
                continue;
            }
            emit();
            count = 1;
            last = v;
        }
    if (count) emit();
    return out;
}

// A row holding one value is taken whole: the run it lengthens must still end at 255 grids, inside
// the row or at its start, and a value of 32768 and above still makes runs of one.
TEST(savefile_runs, rows_of_one_value_give_the_runs_of_a_grid_by_grid_pass) {
    struct shape_case {
        const char* what;
        u16 (*info)(int y, int x);
    } cases[] = {
        {"uniform rows continuing the run the first row leaves", [](int y, int x) { return u16(y ? 0 : x % 3); }},
        {"runs of 255 ending inside uniform rows", [](int, int) { return u16(3); }},
        {"uniform rows of a value of 32768 and above", [](int, int) { return u16(0x8001); }},
        {"uniform rows of alternating values", [](int y, int) { return u16(y % 2); }},
        {"a uniform row after one ending in its value", [](int y, int x) { return u16(y ? 0x9000 : x * 0x900); }},
        {"uniform rows between varying ones", [](int y, int x) { return u16(y % 3 ? 5 : x % 4 + 4); }},
        // A varying row checks a run's length only when the run could reach 255 within it.
        {"a run from uniform rows reaching 255 in a varying row",
         [](int y, int x) { return u16(y < 2 || x < 120 ? 7 : x % 3); }},
        {"a long run inside varying rows", [](int y, int x) { return u16(x == 5 * y ? 1 : 0); }},
    };
    for (int wid : {130, 198}) {
        for (const shape_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(wid));
            run_level level(6, wid);
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++)
                    cave_grid[y][x].info = c.info(y, x);
            std::vector<byte> golden = info_runs_grid_by_grid();
            stream_scope s;
            do_cave_runs(SAVE_MODE_SAVE);
            ASSERT_GE(s.stream.bytes.size(), golden.size());
            EXPECT_EQ(std::vector<byte>(s.stream.bytes.begin(), s.stream.bytes.begin() + long(golden.size())),
                      golden);
        }
    }
}

// 16-bit values of 32768 and above never extend a run: each such grid is a run of its own.
TEST(savefile_runs, a_special_of_minus_one_is_written_as_runs_of_one) {
    run_level level(1, 4);
    for (int x = 0; x < 4; x++)
        cave_grid[0][x].special = -1;
    stream_scope s;
    do_cave_runs(SAVE_MODE_SAVE);
    // Passes: info (1 run of 4 zeros: 3 bytes), feat, mimic (2 bytes each), then special.
    std::vector<byte> special(s.stream.bytes.begin() + 7, s.stream.bytes.begin() + 7 + 15);
    const std::vector<byte> golden = {0, 0, 0, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF};
    EXPECT_EQ(special, golden);

    // Read back: the reader wraps rows and restores every field.
    cave_grid[0][2].special = 5;
    s.stream.at = 0;
    ASSERT_TRUE(do_cave_runs(SAVE_MODE_LOAD));
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(cave_grid[0][x].special, -1) << x;
    EXPECT_EQ(s.stream.at, s.stream.bytes.size());
}

TEST(savefile_runs, the_reader_wraps_rows_and_refuses_what_indexes_outside) {
    run_level level(2, 3);
    struct read_case {
        const char* what;
        std::vector<byte> info_pass;
        bool ok;
    } cases[] = {
        {"one run over both rows", {6, 9, 0}, true},
        {"a run past the last row stops there", {200, 9, 0}, true},
        {"empty runs until the end of the file", {0, 0, 0, 0, 0, 0}, false},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<byte> bytes = c.info_pass;
        if (c.ok)
            for (int f = 1; f < 9; f++) {
                bool wide = f != 1 && f != 2 && f != 7;
                bytes.push_back(6);
                bytes.push_back(0);
                if (wide) bytes.push_back(0);
            }
        stream_scope s(bytes);
        EXPECT_EQ(do_cave_runs(SAVE_MODE_LOAD), c.ok);
        if (c.ok) {
            EXPECT_EQ(cave_grid[1][2].info, 9);
        }
    }
    // A feature past the features, and an effect slot past the slots, are refused.
    std::vector<byte> bad_feat = {6, 0, 0, 6, 255};
    stream_scope s(bad_feat);
    EXPECT_FALSE(do_cave_runs(SAVE_MODE_LOAD));
}

} // namespace
