// The bitmap reader: the file header, a core or information header completed by the reader's rules,
// the colour table, and the pixel bits read in chunks.
#include "platform/bitmap_reader.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "platform/backend.h"

namespace {

#define DIB_FILE_HEADER 14
#define DIB_CORE_HEADER 12
#define DIB_INFO_HEADER 40
#define DIB_CHUNK 32768

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using dib_file = std::unique_ptr<std::FILE, file_closer>;

u32 dib_u16(const byte* p) {
    return static_cast<u32>(p[0] | p[1] << 8);
}

u32 dib_u32(const byte* p) {
    return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
           static_cast<u32>(p[3]) << 24;
}

bool dib_read(std::FILE* f, void* out, size_t n) {
    return std::fread(out, 1, n, f) == n;
}

// The header as the reader completes it: a core header is widened to an information header.
struct dib_header {
    u32 file_size = 0, bit_offset = 0;
    bool core = false;
    s64 width = 0, height = 0;
    u32 bits = 0, compression = 0, image_size = 0, colours_used = 0;
};

bool dib_read_headers(std::FILE* f, dib_header* h) {
    byte file_header[DIB_FILE_HEADER];
    if (!dib_read(f, file_header, sizeof(file_header)) || dib_u16(file_header) != 0x4D42) return false;
    h->file_size = dib_u32(file_header + 2);
    h->bit_offset = dib_u32(file_header + 10);
    byte info[DIB_INFO_HEADER] = {};
    if (!dib_read(f, info, DIB_CORE_HEADER)) return false;
    if (dib_u32(info) == DIB_CORE_HEADER) {
        h->core = true;
        h->width = dib_u16(info + 4);
        h->height = dib_u16(info + 6);
        h->bits = dib_u16(info + 10);
        return true;
    }
    if (std::fseek(f, DIB_FILE_HEADER, SEEK_SET) != 0 || !dib_read(f, info, sizeof(info))) return false;
    if (dib_u32(info) < DIB_INFO_HEADER) return false;
    h->width = static_cast<s32>(dib_u32(info + 4));
    h->height = static_cast<s32>(dib_u32(info + 8));
    h->bits = dib_u16(info + 14);
    h->compression = dib_u32(info + 16);
    h->image_size = dib_u32(info + 20);
    h->colours_used = dib_u32(info + 32);
    return true;
}

// Compressed, top-down (negative), empty or huge images and unknown bit counts are refused before
// anything is sized from them.
bool dib_acceptable(const dib_header& h) {
    if (h.compression != 0) return false;
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return false;
    if (h.width <= 0 || h.height <= 0 || h.width > DIB_SIDE_MAX || h.height > DIB_SIDE_MAX) return false;
    return h.width * h.height <= DIB_PIXELS_MAX;
}

s64 dib_stride(const dib_header& h) {
    return (h.bits * h.width + 31) / 32 * 4;
}

// Where the colour table ends: it follows the 40-byte header (or the 12-byte core header).
s64 dib_table_end(const dib_header& h) {
    return DIB_FILE_HEADER + (h.core ? DIB_CORE_HEADER : DIB_INFO_HEADER) +
           s64(h.core ? 3 : 4) * h.colours_used;
}

// The colour count and image size by the completion rules; false when the image cannot hold its rows.
// Past 16 bits there is no table (2 to the 32 would not even count).
bool dib_complete(dib_header* h, s64 real_size) {
    u32 count = h->colours_used & 0xFFFF;
    if (count == 0 && h->bits <= 16) count = 1u << h->bits;
    h->colours_used = count;
    // A 16-bit file asks for a table of 65536 entries unless it names fewer; one whose bits begin
    // inside that table does not carry it, and its bits would be read as the table.
    if (h->bits == 16 && h->bit_offset != 0 && h->bit_offset < dib_table_end(*h)) return false;
    if (h->image_size == 0)
        h->image_size = static_cast<u32>(dib_stride(*h) * h->height);
    else if (count == 16 && h->image_size > h->file_size)
        h->image_size /= 2;
    // The rows must all be there, and no more can be read than the file holds.
    return h->image_size >= dib_stride(*h) * h->height && h->image_size <= real_size;
}

bool dib_read_colours(std::FILE* f, const dib_header& h, dib_image* image) {
    size_t entry = h.core ? 3 : 4;
    std::vector<byte> raw(entry * h.colours_used);
    if (!raw.empty() && !dib_read(f, raw.data(), raw.size())) return false;
    image->colours.resize(h.colours_used);
    for (u32 i = 0; i < h.colours_used; i++) {
        const byte* e = &raw[i * entry];
        image->colours[i] = static_cast<u32>(e[2]) << 16 | static_cast<u32>(e[1]) << 8 | e[0];
    }
    return true;
}

bool dib_read_bits(std::FILE* f, const dib_header& h, std::vector<byte>* bits) {
    if (h.bit_offset != 0 && std::fseek(f, h.bit_offset, SEEK_SET) != 0) return false;
    bits->resize(h.image_size);
    for (size_t at = 0; at < bits->size(); at += DIB_CHUNK) {
        size_t n = std::min<size_t>(DIB_CHUNK, bits->size() - at);
        if (!dib_read(f, bits->data() + at, n)) return false;
    }
    return true;
}

// Five bits of a 16-bit pixel widened to eight, so that 31 is full intensity.
u32 dib_five_bits(u32 v, int shift) {
    const u32 c = (v >> shift) & 0x1F;
    return c << 3 | c >> 2;
}

// The colour of pixel x of a stored row. A 16-bit pixel is its own colour (red in bits 10 to 14, green 5
// to 9, blue 0 to 4); its colour table only had to be there.
u32 dib_decode(const dib_header& h, const dib_image& image, const byte* row, s64 x) {
    if (h.bits == 16) {
        const u32 v = dib_u16(row + x * 2);
        return dib_five_bits(v, 10) << 16 | dib_five_bits(v, 5) << 8 | dib_five_bits(v, 0);
    }
    if (h.bits == 24 || h.bits == 32) {
        const byte* p = row + x * (h.bits / 8);
        return static_cast<u32>(p[2]) << 16 | static_cast<u32>(p[1]) << 8 | p[0];
    }
    s64 bit = x * h.bits;
    u32 index = (row[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
    return index < image.colours.size() ? image.colours[index] : 0;
}

void dib_decode_all(const dib_header& h, const std::vector<byte>& bits, dib_image* image) {
    image->width = static_cast<s32>(h.width);
    image->height = static_cast<s32>(h.height);
    image->pixels.resize(static_cast<size_t>(h.width * h.height));
    s64 stride = dib_stride(h);
    for (s64 y = 0; y < h.height; y++) {
        // Stored bottom row first.
        const byte* row = bits.data() + (h.height - 1 - y) * stride;
        for (s64 x = 0; x < h.width; x++)
            image->pixels[static_cast<size_t>(y * h.width + x)] = dib_decode(h, *image, row, x);
    }
}

} // namespace

bool read_dib(int window, const char* path, dib_image* image) {
    *image = dib_image{};
    dib_file f(std::fopen(path, "rb"));
    if (!f) {
        std::string text = std::string("Can't open file '") + path + "'";
        backend_current()->message_box(true, "Error", text.c_str(), window >= 0);
        return false;
    }
    struct stat st;
    if (fstat(fileno(f.get()), &st) != 0) return false;
    dib_header h;
    std::vector<byte> bits;
    dib_image out;
    if (!dib_read_headers(f.get(), &h) || !dib_acceptable(h) || !dib_complete(&h, st.st_size) ||
        !dib_read_colours(f.get(), h, &out) || !dib_read_bits(f.get(), h, &bits))
        return false;
    out.bits_per_pixel = static_cast<u16>(h.bits);
    out.colours_used = h.colours_used;
    out.image_size = h.image_size;
    dib_decode_all(h, bits, &out);
    *image = std::move(out);
    return true;
}
