// The sample module's window assets as the build makes them: fonts FreeType opens at their named sizes,
// tile sheets and a mask that load for their modes, every picture glyph of graf.prf on a drawn tile,
// and sounds for the sound names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/bitmap_reader.h"
#include "platform/font_face.h"
#include "platform/react.h"
#include "platform/xtra_paths.h"
#include "support/temp_dir.h"

namespace {

const std::string xtra = VYRE_SOURCE_LIB_DIR "/xtra";

TEST(window_assets, fonts_open_at_the_sizes_their_names_give) {
    struct font_case {
        const char* name;
        int wid, hgt;
    } cases[] = {{"5X8.FON", 5, 8},   {"6X13.FON", 6, 13}, {"7X13.FON", 7, 13},   {"8X13.FON", 8, 13},
                 {"8X16.FON", 8, 16}, {"9X15.FON", 9, 15}, {"10X20.FON", 10, 20}, {"12X24.FON", 12, 24}};
    for (const font_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<font_face> face = font_face::open((xtra + "/font/" + c.name).c_str(), c.wid, c.hgt);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->width(), c.wid);
        EXPECT_EQ(face->height(), c.hgt);
        const pixel_glyph& a = face->glyph('A');
        EXPECT_NE(std::count(a.mask.begin(), a.mask.end(), ~0u), 0) << "the glyph has pixels";
    }
}

// The 32 x 32 sheet and its mask were never made, so graphics mode 3 could only fail.
TEST(window_assets, every_picture_glyph_lies_on_a_drawn_tile_of_each_sheet) {
    dib_image small;
    ASSERT_TRUE(read_dib(-1, (xtra + "/graf/8X8.BMP").c_str(), &small));
    struct sheet_case {
        const char* tiles;
        const char* mask;
        int size;
    } sheets[] = {{"16X16.BMP", "mask.bmp", 16}, {"32X32.BMP", "mask32.bmp", 32}};
    for (const sheet_case& sheet : sheets) {
        SCOPED_TRACE(sheet.tiles);
        dib_image tiles, mask;
        ASSERT_TRUE(read_dib(-1, (xtra + "/graf/" + sheet.tiles).c_str(), &tiles));
        ASSERT_TRUE(read_dib(-1, (xtra + "/graf/" + sheet.mask).c_str(), &mask));
        // The same layout as the 8 x 8 sheet, so one preference file serves every mode.
        EXPECT_EQ(tiles.width, small.width / 8 * sheet.size);
        EXPECT_EQ(tiles.height, small.height / 8 * sheet.size);
        EXPECT_EQ(mask.width, tiles.width);
        EXPECT_EQ(mask.height, tiles.height);
        std::ifstream prf(VYRE_SOURCE_LIB_DIR "/pref/graf.prf");
        std::string line;
        int glyphs = 0;
        while (std::getline(prf, line)) {
            if (line.size() < 2 || line[1] != ':' || (line[0] != 'F' && line[0] != 'R' && line[0] != 'K'))
                continue;
            SCOPED_TRACE(line);
            unsigned index, attr, chr;
            ASSERT_EQ(std::sscanf(line.c_str() + 2, "%u:%x:%x", &index, &attr, &chr), 3);
            int col = static_cast<int>(chr & 127), row = static_cast<int>(attr & 127);
            ASSERT_LT((col + 1) * 8, small.width + 1);
            ASSERT_LT((row + 1) * 8, small.height + 1);
            // A drawn tile has pixels; an empty one would show a creature or an object as nothing.
            bool drawn = false;
            for (int y = 0; y < sheet.size && !drawn; y++)
                for (int x = 0; x < sheet.size && !drawn; x++)
                    drawn = tiles.pixel(col * sheet.size + x, row * sheet.size + y) != 0;
            EXPECT_TRUE(drawn);
            glyphs++;
        }
        EXPECT_GT(glyphs, 0);
    }
}

// The files were looked for once per process, so a second sound folder kept the first one's files.
TEST(window_assets, a_new_sound_folder_is_looked_in_again) {
    temp_dir first, second;
    first.write("hit.wav", "RIFF");
    second.write("miss.wav", "RIFF");
    const struct {
        const temp_dir* folder;
        const char* hit;
        const char* miss;
    } cases[] = {
        {&first, "hit.wav", ""},
        {&second, "", "miss.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder->path);
        sound_dir = c.folder->path;
        find_sound_files();
        EXPECT_EQ(sound_files[1], *c.hit ? c.folder->file(c.hit) : "");
        EXPECT_EQ(sound_files[2], *c.miss ? c.folder->file(c.miss) : "");
    }
    sound_dir.clear();
    find_sound_files();
}

TEST(window_assets, sounds_are_found_by_their_names) {
    sound_dir = xtra + "/sound";
    find_sound_files();
    for (int n : {1, 2, 5, 6, 7, 21, 22, 23}) {
        SCOPED_TRACE(sound_names[n]);
        EXPECT_EQ(sound_files[n], sound_dir + "/" + sound_names[n] + ".wav");
    }
    sound_dir.clear();
}

} // namespace
