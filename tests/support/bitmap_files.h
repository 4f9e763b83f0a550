// Bitmap files made for tests, in every header variant the reader meets: the core (12-byte) and the
// information (40-byte) header, 1 to 32 bits per pixel, header fields set to any value a file may hold.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/types.h"

struct bitmap_spec {
    const char* magic = "BM";
    bool core = false;
    s32 width = 2, height = 2;
    u16 bits = 24;
    u32 compression = 0;
    // The colour table (0x00RRGGBB); written as 3-byte entries after a core header.
    std::vector<u32> colours = {};
    u32 colours_used = 0; // the header's field, as written
    u32 image_size = 0;   // the header's field; 0 lets the reader compute it
    u32 file_size = 0;    // the file header's field; 0: the real size
    int cut = 0;          // bytes cut off the end of the file
    // The value of pixel (x, y), top row first: a colour index, the 16-bit value for 16 bits, or
    // 0x00RRGGBB for 24 and 32 bits.
    std::function<u32(int x, int y)> pixel = [](int, int) { return 0u; };
};

// The file's bytes.
std::string bitmap_bytes(const bitmap_spec& spec);
// A 24-bit bitmap of the image's pixels (w x h, 0x00RRGGBB, top row first).
std::string bitmap_rgb(int w, int h, const std::vector<u32>& pixels);
