// Reading tile and mask bitmaps (uncompressed Windows BMP files) into an RGB image.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

// Bounds on what a bitmap may claim, so a damaged file never makes the reader allocate without limit.
#define DIB_SIDE_MAX 16384
#define DIB_PIXELS_MAX (4096 * 4096)

// A loaded bitmap: top row first, each pixel 0x00RRGGBB. `colours` is the colour table as the file
// had it (after a core header's three-byte entries were widened), `colours_used` its length and
// `image_size` the number of pixel bytes read, as the header completion rules made them.
struct dib_image {
    s32 width = 0, height = 0;
    u16 bits_per_pixel = 0;
    u32 colours_used = 0;
    u32 image_size = 0;
    std::vector<u32> colours;
    std::vector<u32> pixels;

    u32 pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Loads the bitmap at path into image: TRUE when it holds the whole picture. A file that cannot be
// opened shows "Can't open file '<path>'" in a message box (owned by window `window` when it is 0 or
// more); every other failure (not a bitmap, compressed, huge, negative sizes, a bit count other than 1,
// 4, 8, 16, 24 or 32, short, a 16-bit file without the colour table its header asks for) returns FALSE
// silently and leaves image empty. A pixel whose colour index lies past the colour table is black.
bool read_dib(int window, const char* path, dib_image* image);
