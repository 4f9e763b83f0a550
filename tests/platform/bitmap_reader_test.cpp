// The bitmap reader on generated files: both headers, the bit counts, the completion rules, and the
// damaged files it refuses.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/bitmap_reader.h"
#include "platform/headless.h"
#include "support/bitmap_files.h"
#include "support/temp_dir.h"

namespace {

const std::vector<u32> sixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

struct loaded {
    bool ok;
    dib_image image;
};

loaded load(const temp_dir& dir, const std::string& bytes) {
    loaded out;
    out.ok = read_dib(0, dir.write("t.bmp", bytes).c_str(), &out.image);
    return out;
}

// The bytes with 32-bit fields at the given offsets replaced (a 16-bit field takes the low half when
// the next field is rewritten too; the bit count at 28 is followed by the compression, kept 0).
std::string patched(std::string bytes, std::initializer_list<std::pair<size_t, u32>> fields) {
    for (auto [at, v] : fields)
        for (int i = 0; i < (at == 28 ? 2 : 4); i++)
            bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(bitmap_reader, reads_each_header_and_bit_count) {
    temp_dir dir;
    auto index_picture = [](int x, int y) { return static_cast<u32>((x + 3 * y) % 16); };
    auto rgb_picture = [](int x, int y) { return static_cast<u32>(0x102030 * (x + 1) + y); };
    struct read_case {
        const char* what;
        bitmap_spec spec;
        u32 colours_used; // after the completion rules
        std::vector<u32> table;
    } cases[] = {
        // A core header's three-byte table is widened in place into the information header's entries.
        {"core header, 4 bits",
         {.core = true, .width = 5, .height = 3, .bits = 4, .colours = sixteen, .pixel = index_picture},
         16,
         sixteen},
        {"information header, 1 bit",
         {.width = 9,
          .height = 2,
          .bits = 1,
          .colours = {0x000000, 0xFFFFFF},
          .pixel = [](int x, int y) { return static_cast<u32>((x + y) % 2); }},
         2,
         {0x000000, 0xFFFFFF}},
        {"information header, 4 bits",
         {.width = 3, .height = 3, .bits = 4, .colours = sixteen, .pixel = index_picture},
         16,
         sixteen},
        // Colours used: 3; the count then is 3, not 256, and the table has three entries.
        {"information header, 8 bits with 3 colours",
         {.width = 4,
          .height = 2,
          .bits = 8,
          .colours = {1, 2, 3},
          .colours_used = 3,
          .pixel = [](int x, int) { return static_cast<u32>(x % 3); }},
         3,
         {1, 2, 3}},
        {"24 bits: no colour table", {.width = 3, .height = 2, .bits = 24, .pixel = rgb_picture}, 0, {}},
        {"32 bits", {.width = 2, .height = 2, .bits = 32, .pixel = rgb_picture}, 0, {}},
        {"core header, 24 bits",
         {.core = true, .width = 2, .height = 3, .bits = 24, .pixel = rgb_picture},
         0,
         {}},
    };
    for (const read_case& c : cases) {
        SCOPED_TRACE(c.what);
        loaded got = load(dir, bitmap_bytes(c.spec));
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(got.image.width, c.spec.width);
        EXPECT_EQ(got.image.height, c.spec.height);
        EXPECT_EQ(got.image.colours_used, c.colours_used);
        EXPECT_EQ(got.image.colours, c.table);
        for (int y = 0; y < c.spec.height; y++)
            for (int x = 0; x < c.spec.width; x++) {
                u32 v = c.spec.pixel(x, y);
                u32 want = c.spec.bits >= 24 ? v : c.table[v];
                EXPECT_EQ(got.image.pixel(x, y), want) << x << "," << y;
            }
    }
}

// 16-bit files were refused whatever they held. One that carries the colour table its header asks for
// (65536 entries unless it names fewer) is read, each pixel five bits of red, green and blue; one whose
// bits begin where that table should be does not carry it.
TEST(bitmap_reader, reads_a_16_bit_file_that_carries_its_colour_table) {
    temp_dir dir;
    const std::vector<u32> values = {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0421, 0x8000};
    const std::vector<u32> colours = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x080808, 0x000000};
    auto picture = [&values](int x, int) { return values[static_cast<size_t>(x)]; };
    const std::vector<u32> full_table(65536, 0x123456);
    struct sixteen_case {
        const char* what;
        bitmap_spec spec;
        bool read;
    } cases[] = {
        {"a table of the 2 colours it names",
         {.width = 6, .height = 2, .bits = 16, .colours = {1, 2}, .colours_used = 2, .pixel = picture},
         true},
        {"the whole table of 65536 colours",
         {.width = 6, .height = 2, .bits = 16, .colours = full_table, .pixel = picture},
         true},
        // Its 256 KiB of bits would fill the table the header asks for, and be read again as bits.
        {"no table, the bits where it should be",
         {.width = 512, .height = 256, .bits = 16, .pixel = [](int, int) { return 0x7FFFu; }},
         false},
    };
    for (const sixteen_case& c : cases) {
        SCOPED_TRACE(c.what);
        loaded got = load(dir, bitmap_bytes(c.spec));
        ASSERT_EQ(got.ok, c.read);
        if (!c.read) {
            EXPECT_TRUE(got.image.pixels.empty());
            continue;
        }
        EXPECT_EQ(got.image.colours, c.spec.colours);
        for (int y = 0; y < c.spec.height; y++)
            for (size_t x = 0; x < values.size(); x++)
                EXPECT_EQ(got.image.pixel(int(x), y), colours[x]) << x << "," << y;
    }
}

TEST(bitmap_reader, completes_the_image_size) {
    temp_dir dir;
    bitmap_spec four{.width = 7, .height = 40, .bits = 4, .colours = sixteen, .pixel = [](int x, int) {
                         return static_cast<u32>(x);
                     }};
    // Rows of 7 four-bit pixels take 4 bytes each: 160 bytes in all, in a file of 278.
    EXPECT_EQ(load(dir, bitmap_bytes(four)).image.image_size, 160u);
    // A 16-colour file whose header claims twice its pixel bytes, more than the whole file, is halved.
    bitmap_spec claims = four;
    claims.image_size = 320;
    loaded halved = load(dir, bitmap_bytes(claims));
    ASSERT_TRUE(halved.ok);
    EXPECT_EQ(halved.image.image_size, 160u);
    EXPECT_EQ(halved.image.pixel(6, 39), sixteen[6]);
    // A pixel whose index lies past a short colour table is black.
    bitmap_spec short_table{.width = 2,
                            .height = 1,
                            .bits = 8,
                            .colours = {0xFFFFFF},
                            .colours_used = 1,
                            .pixel = [](int x, int) { return static_cast<u32>(x * 200); }};
    loaded past = load(dir, bitmap_bytes(short_table));
    ASSERT_TRUE(past.ok);
    EXPECT_EQ(past.image.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(past.image.pixel(1, 0), 0u);
}

// Every damaged or unsupported file is refused without a message, leaving the image empty; none reads
// past the file or allocates what its header claims.
TEST(bitmap_reader, refuses_damaged_files_silently) {
    temp_dir dir;
    headless_backend backend;
    platform_backend* previous = backend_install(&backend);
    bitmap_spec good{.width = 4, .height = 4, .bits = 24};
    auto with = [&](auto change) {
        bitmap_spec b = good;
        change(b);
        return bitmap_bytes(b);
    };
    struct refused_case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"\"BA\" instead of \"BM\"", with([](bitmap_spec& b) { b.magic = "BA"; })},
        {"shorter than the file header", bitmap_bytes(good).substr(0, 13)},
        {"cut inside the information header", bitmap_bytes(good).substr(0, 30)},
        {"pixel data one byte short", with([](bitmap_spec& b) { b.cut = 1; })},
        {"no bits per pixel", with([](bitmap_spec& b) { b.bits = 0; })},
        {"33 bits per pixel", with([](bitmap_spec& b) { b.bits = 33; })},
        {"16 bits without the colour table the header asks for", with([](bitmap_spec& b) { b.bits = 16; })},
        {"run-length compressed",
         with([](bitmap_spec& b) { b.bits = 8, b.compression = 1, b.colours = {0}; })},
        {"top-down (negative height)", with([](bitmap_spec& b) { b.height = -4; })},
        {"no width", with([](bitmap_spec& b) { b.width = 0; })},
        {"a huge width", patched(bitmap_bytes(good), {{18, 1u << 30}})},
        // 16384 x 16384 at 32 bits: 1 GiB of pixels claimed by a file of a few bytes.
        {"width x height x bits past any sane size",
         patched(bitmap_bytes(good), {{18, 16384}, {22, 16384}, {28, 32}})},
        {"an image size past the file", with([](bitmap_spec& b) { b.image_size = 0x7FFFFFF0; })},
        {"65,535 colours in a short file", with([](bitmap_spec& b) { b.bits = 8, b.colours_used = 65535; })},
        {"a header size below 40", with([](bitmap_spec& b) { b.bits = 24; }).replace(14, 1, "\x20")},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        loaded got = load(dir, c.bytes);
        EXPECT_FALSE(got.ok);
        EXPECT_TRUE(got.image.pixels.empty());
    }
    EXPECT_TRUE(backend.messages().empty());
    dib_image image;
    std::string missing = dir.file("none.bmp");
    EXPECT_FALSE(read_dib(0, missing.c_str(), &image));
    ASSERT_EQ(backend.messages().size(), 1u);
    EXPECT_EQ(backend.messages()[0], "Error: Can't open file '" + missing + "'");
    backend_install(previous);
}

} // namespace
