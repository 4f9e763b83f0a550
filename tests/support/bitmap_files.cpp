// Writing the test bitmaps.
#include "support/bitmap_files.h"

namespace {

// Turns a bitmap_spec into the bytes of a bitmap file held in a string, numbers low byte first.
// Header, colour table and rows are built apart, because the file header in front of them states
// an offset and a size known only once they exist. Most header fields are copied as given, so they
// may disagree with the data.
void put16(std::string* s, u32 v) {
    s->push_back(static_cast<char>(v & 0xFF));
    s->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string* s, u32 v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The stored rows, bottom row first, each padded to 4 bytes.
std::string bitmap_rows(const bitmap_spec& b) {
    std::string out;
    int h = b.height < 0 ? -b.height : b.height;
    // Bits per row rounded up to whole 32-bit words, then counted in bytes: 3 pixels of 24 bits
    // make 72 bits, (72 + 31) / 32 = 3 words, 12 bytes.
    size_t stride = (static_cast<size_t>(b.bits) * (b.width > 0 ? b.width : 0) + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; y--) {
        std::string row(stride, '\0');
        for (int x = 0; x < b.width; x++) {
            u32 v = b.pixel(x, y);
            if (b.bits >= 24) {
                // At 32 bits the step is 4, and the fourth byte keeps the zero the row was filled
                // with.
                size_t at = static_cast<size_t>(x) * (b.bits / 8);
                row[at] = static_cast<char>(v & 0xFF);
                row[at + 1] = static_cast<char>((v >> 8) & 0xFF);
                row[at + 2] = static_cast<char>((v >> 16) & 0xFF);
            } else if (b.bits == 16) {
                size_t at = static_cast<size_t>(x) * 2;
                row[at] = static_cast<char>(v & 0xFF);
                row[at + 1] = static_cast<char>((v >> 8) & 0xFF);
            } else if (b.bits >= 1 && b.bits <= 8) {
                size_t bit = static_cast<size_t>(x) * b.bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 1 starts at bit 4, so
                // it is shifted by 8 - 4 - 4 = 0 into the low half of byte 0.
                row[bit / 8] =
                    static_cast<char>(row[bit / 8] | ((v & ((1u << b.bits) - 1)) << (8 - b.bits - bit % 8)));
            }
        }
        out += row;
    }
    return out;
}

} // namespace

std::string bitmap_bytes(const bitmap_spec& b) {
    std::string header, table, rows = bitmap_rows(b);
    if (b.core) {
        put32(&header, 12);
        put16(&header, static_cast<u32>(b.width));
        put16(&header, static_cast<u32>(b.height));
        put16(&header, 1);
        put16(&header, b.bits);
    } else {
        put32(&header, 40);
        put32(&header, static_cast<u32>(b.width));
        put32(&header, static_cast<u32>(b.height));
        put16(&header, 1);
        put16(&header, b.bits);
        put32(&header, b.compression);
        put32(&header, b.image_size);
        put32(&header, 2835);
        put32(&header, 2835);
        put32(&header, b.colours_used);
        put32(&header, 0);
    }
    for (u32 c : b.colours) {
        table.push_back(static_cast<char>(c & 0xFF));
        table.push_back(static_cast<char>((c >> 8) & 0xFF));
        table.push_back(static_cast<char>((c >> 16) & 0xFF));
        if (!b.core) table.push_back('\0');
    }
    // The 14 bytes are the two of the magic and three 32-bit fields; without colours, a 40-byte
    // header puts the pixels at 54.
    u32 offset = static_cast<u32>(14 + header.size() + table.size());
    u32 size = static_cast<u32>(offset + rows.size());
    std::string file;
    file += b.magic;
    put32(&file, b.file_size ? b.file_size : size);
    put32(&file, 0);
    put32(&file, offset);
    file += header + table + rows;
    // Cut last, so the header still states the uncut size; cut must not exceed the file's length.
    if (b.cut > 0) file.resize(file.size() - static_cast<size_t>(b.cut));
    return file;
}

std::string bitmap_rgb(int w, int h, const std::vector<u32>& pixels) {
    bitmap_spec b;
    b.width = w;
    b.height = h;
    b.pixel = [&pixels, w](int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; };
    return bitmap_bytes(b);
}
