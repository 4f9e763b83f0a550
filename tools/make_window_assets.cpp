// Draws the sample module's tile sheets (8 x 8 tiles; 16 x 16 and 32 x 32 tiles with their masks) and
// generates its sound effects, into the xtra folder given: graf/8X8.BMP, graf/16X16.BMP, graf/mask.bmp,
// graf/32X32.BMP, graf/mask32.bmp and sound/<name>.wav. Run by the build; the pictures are the
// project's own.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// An 8 x 8 picture: one letter per pixel, '.' transparent (and black); the others name colours.
struct picture {
    // Place on the sheet counted in tiles, not pixels; draw_sheets multiplies it by the tile size.
    int col, row;
    // Eight strings of eight letters, top row first. draw_sheets indexes them without a length
    // check, so a short string would be read past its end.
    const char* rows[8];
};

// Gives the colour as 0xRRGGBB. Both '.' and an unknown letter come out black, but only '.' can
// turn white in the mask, so a mistyped letter shows as a solid black pixel.
std::uint32_t colour_of(char c) {
    switch (c) {
    case 'w':
        return 0xFFFFFF;
    case 's':
        return 0x909090;
    case 'd':
        return 0x505050;
    case 'u':
        return 0x80501C;
    case 'U':
        return 0xC8A064;
    case 'g':
        return 0x208040;
    case 'G':
        return 0x40E040;
    case 'b':
        return 0x2040FF;
    case 'B':
        return 0x60E0FF;
    case 'r':
        return 0xC00000;
    case 'R':
        return 0xFF5050;
    case 'y':
        return 0xFFFF30;
    case 'o':
        return 0xFF8000;
    case 'v':
        return 0xC040FF;
    default:
        return 0x000000;
    }
}

// Row 0: terrain, drawn whole. Row 1: creatures. Row 2: objects. Columns as the preference file uses them.
const picture pictures[] = {
    {0, 0, {"........", "........", "..d.....", "......d.", "........", "...d....", "........", ".d....d."}},
    {1, 0, {"sssdssss", "sssdssss", "dddddddd", "ssssssds", "ssssssds", "dddddddd", "sssdssss", "sssdssss"}},
    {2, 0, {"uuuuuuuu", "uUUUUUUu", "uUuuuuUu", "uUUUUUUu", "uUuuuUyu", "uUUUUUUu", "uUuuuuUu", "uuuuuuuu"}},
    {3, 0, {"uu....uu", "u......u", "u......u", "u......u", "u......u", "u......u", "u......u", "uu....uu"}},
    {4, 0, {"......ww", "......ws", "....wwws", "....wsss", "..wwwsss", "..wsssss", "wwwsssss", "wsssssss"}},
    {5, 0, {"wwwwwwww", "wsssssss", "wwwsssss", "..wsssss", "..wwwsss", "....wsss", "....wwws", "......ww"}},
    {6, 0, {"........", "..ss....", ".sdss...", "....ss..", ".ss.sds.", "sdss.ss.", "ssssssss", "........"}},
    {7, 0, {"sssdssss", "suudsuss", "dddddddd", "ssssuuds", "ssusssds", "dddddddd", "suudsuss", "sssdssss"}},
    {8, 0, {"sssdssss", "swwdssss", "dddddddd", "sssswwds", "ssssssds", "dddddddd", "swsdssws", "sssdssss"}},
    {9, 0, {"wwwwwwww", "wssssssw", "wsddddsw", "wsdssdsw", "wsdssdsw", "wsddddsw", "wssssssw", "wwwwwwww"}},
    {10, 0, {"yyyyyyyy", "y......y", "y.yyyy.y", "y.y..y.y", "y.y..y.y", "y.yyyy.y", "y......y", "yyyyyyyy"}},
    {11, 0, {"...GG...", "..GGGG..", ".GGgGGG.", "GGGGGgGG", ".GgGGGG.", "...uu...", "...uu...", "..uuuu.."}},
    {12, 0, {"bbbbbbbb", "bBbbbbbb", "bbbbbBBb", "bbbbbbbb", "bBBbbbbb", "bbbbbbBb", "bbbbbbbb", "bbBbbbbb"}},
    {13, 0, {"...BB...", "..B..B..", "...BB...", "..sBBs..", ".ssBBss.", ".sBBBBs.", ".ssssss.", "........"}},
    {14, 0, {"rrrrrrrr", "roorrrrr", "rrrrroor", "ryrrrrrr", "rroorrrr", "rrrrryrr", "rrrrrrrr", "rrorrrrr"}},
    {15, 0, {"........", ".g....g.", "..g..g..", "........", "....g...", ".g......", "......g.", "..g....."}},
    {16, 0, {"........", "...rr...", "..r..r..", ".r.rr.r.", ".r.rr.r.", "..r..r..", "...rr...", "........"}},
    {17, 0, {"sssdssss", "syydssss", "dddddddd", "ssssyyds", "ssssssds", "dddddddd", "sysdssys", "sssdssss"}},
    {0, 1, {"...ww...", "...ww...", ".wwwwww.", "w.wwww.w", "..wwww..", "..w..w..", "..w..w..", ".ww..ww."}},
    {1, 1, {"...UU...", "..yyyy..", "...UU...", ".gggggg.", "..gggg..", "..gggg..", "..u..u..", ".uu..uu."}},
    {2, 1, {"........", "........", "..uu....", ".uuuuu..", "uUuuuuuu", ".uuuuuu.", "..u..u.u", "........"}},
    {3, 1, {"........", "........", "...bb...", "..bBbb..", ".bbbbBb.", "bbBbbbbb", "bbbbbbbb", "........"}},
    {4, 1, {"s......s", ".s.ss.s.", "..ssss..", "ssswwsss", "..ssss..", ".s.ss.s.", "s......s", "........"}},
    {5, 1, {"..UUUU..", ".UrUUrU.", "..UUUU..", ".ssssss.", "U.ssss.U", "..ssss..", "..U..U..", ".UU..UU."}},
    {6, 1, {".r....r.", "..rrrr..", ".rorror.", "..rrrr..", "orrrrrro", "..rrrr..", "..r..r..", ".rr..rr."}},
    {7, 1, {"...BB...", "..BBBB..", "...ww...", ".bbbbbb.", "b.bbbb.b", "..bbbb..", "..b..b..", ".bb..bb."}},
    {8, 1, {"..vvvv..", ".vwvvwv.", ".vvvvvv.", "..vvvv..", ".vvvvvv.", "v.vvvv.v", "..v..v..", ".v....v."}},
    {0, 2, {"........", "........", "...UU...", "..UUUU..", ".UuUUuU.", ".UUUUUU.", "..UUUU..", "........"}},
    {1, 2, {"........", "...ss...", "...ss...", "..BBBB..", ".BBBBBB.", ".BBwBBB.", "..BBBB..", "........"}},
    {2, 2, {"........", ".wwwwww.", ".wsssw..", "..wwwww.", ".wssw...", ".wwwwww.", "........", "........"}},
    {3, 2, {"......w.", ".....ws.", "....ws..", "...ws...", "u.ws....", ".uu.....", ".uu.....", "u..u...."}},
    {4, 2, {"........", ".ss..ss.", ".ssssss.", ".ssssss.", "..ssss..", "..ssss..", "..ssss..", "........"}},
    {5, 2, {"...y....", "..yoy...", "..yoy...", "...y....", "..uuu...", "..uuu...", "..uuu...", "........"}},
    {6, 2, {"........", "........", "..yy....", ".yyyy.y.", ".yyy.yyy", "..y..yy.", "........", "........"}},
    {7, 2, {"......w.", ".....ww.", "....u...", "...u....", "..u.....", ".u......", "ss......", "........"}},
    {8, 2, {".sss....", "sssss...", "..uu....", "...uu...", "....uu..", ".....uu.", "......u.", "........"}},
    {9, 2, {"........", "...ww...", "..y..y..", ".y....y.", ".y....y.", "..y..y..", "...yy...", "........"}},
    {10, 2, {"..y..y..", "...yy...", "...y....", "...y....", "..yyy...", ".yBBBy..", "..yyy...", "........"}},
    {11, 2, {"......B.", ".....u..", "....u...", "...u....", "..u.....", ".u......", "u.......", "........"}},
    {12, 2, {"........", ".rrrrrr.", ".rwwwwr.", ".rrrrrr.", ".rwwwwr.", ".rrrrrr.", "........", "........"}},
    {13, 2, {"........", "..uuuu..", ".uUUUUu.", ".uuyyuu.", ".uUUUUu.", ".uuuuuu.", "........", "........"}},
    {14, 2, {"........", "...ww...", "..w..w..", ".....w..", "....w...", "........", "....w...", "........"}},
    {15, 2, {"........", "........", "........", "..RRRR..", ".RrrrrR.", "RRRRRRRR", "........", "........"}},
};

// Sheet size in tiles. Each picture's col must stay below 32 and its row below 3, because
// draw_sheets writes to the computed place without a bounds check.
constexpr int sheet_cols = 32, sheet_rows = 3;

// Pixels as 0xRRGGBB, top row first, with (x, y) at px[y * w + x]. The fill colour is what remains
// wherever no picture is drawn.
struct image {
    int w, h;
    std::vector<std::uint32_t> px;
    image(int w_, int h_, std::uint32_t fill) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
};

// Appends the low 16 bits, low byte first, as both BMP and WAV need: 0x1234 becomes 34 12.
// Shifting instead of copying memory makes the result independent of the machine's byte order.
void put16(std::string* s, unsigned v) {
    s->push_back(static_cast<char>(v & 0xFF));
    s->push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string* s, unsigned v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Writes to a ".part" file beside the target and renames it only when complete, so a failed write
// never leaves a truncated file under the final name.
bool write_file(const std::string& path, const std::string& bytes) {
    std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close comes first in the condition so that it happens even after a short write. Its
    // result counts too, since buffered bytes may fail to reach the disk only here.
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(part.c_str(), path.c_str()) == 0;
}

// A 24-bit uncompressed bitmap, bottom row first.
std::string bitmap_of(const image& im) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and gets 12. The
    // sheets drawn here are multiples of four already.
    size_t stride = (static_cast<size_t>(im.w) * 3 + 3) / 4 * 4;
    std::string bits;
    for (int y = im.h - 1; y >= 0; y--) {
        std::string row(stride, '\0');
        for (int x = 0; x < im.w; x++) {
            std::uint32_t c = im.px[static_cast<size_t>(y) * im.w + x];
            // BMP stores blue, green, red, the reverse of how the value is written in hex.
            row[x * 3] = static_cast<char>(c & 0xFF);
            row[x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
        bits += row;
    }
    std::string out = "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes in all. The
    // 256 x 24 sheet has 18432 pixel bytes, so its file size is 18486.
    put32(&out, static_cast<unsigned>(54 + bits.size()));
    put32(&out, 0);
    put32(&out, 54);
    put32(&out, 40);
    put32(&out, static_cast<unsigned>(im.w));
    // A positive height tells readers that the bottom row comes first, which must match the loop
    // above.
    put32(&out, static_cast<unsigned>(im.h));
    put16(&out, 1);
    put16(&out, 24);
    // The last six fields of the info header: zero means no compression, and the image size,
    // resolution and palette counts may be left at zero for such a bitmap.
    for (int i = 0; i < 6; i++)
        put32(&out, 0);
    return out + bits;
}

// A colour a quarter darker: the shaded edge of a picture pixel.
std::uint32_t shaded(std::uint32_t c) {
    std::uint32_t out = 0;
    // Each channel is scaled on its own so that nothing carries into its neighbour: 0xC8A064
    // becomes 0x96784B (200 to 150, 160 to 120, 100 to 75). Black stays black.
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((c >> shift & 0xFF) * 3 / 4) << shift;
    return out;
}

// The sheets at `scale` pixels per picture pixel; the mask white where a creature or object is transparent.
// From 4 pixels per picture pixel up, each picture pixel is shaded on its lower and right edges, so the
// large tiles show more than the small ones blown up.
void draw_sheets(int scale, image* tiles, image* mask) {
    for (const picture& p : pictures)
        for (int y = 0; y < 8 * scale; y++)
            for (int x = 0; x < 8 * scale; x++) {
                // Integer division repeats each letter over a scale x scale block: at scale 4, x =
                // 13 reads letter 3.
                char c = p.rows[y / scale][x / scale];
                // The tile's top left corner plus the offset inside it. At scale 2 the picture at
                // column 3, row 2 starts at x = 48, y = 32, which is index 32 * 512 + 48 = 16432.
                // The mask shares this index, so it must have the same size as tiles.
                size_t at = static_cast<size_t>(p.row * 8 * scale + y) * tiles->w + p.col * 8 * scale + x;
                // The scale test is needed: at scale 1 every pixel is a last one and all would be
                // darkened, at scale 2 three of four. At scale 4 it is 7 of 16.
                bool edge = scale >= 4 && (y % scale == scale - 1 || x % scale == scale - 1);
                tiles->px[at] = edge ? shaded(colour_of(c)) : colour_of(c);
                // Terrain is drawn whole; what stands on it lets it show through.
                if (mask) mask->px[at] = (c == '.' && p.row > 0) ? 0xFFFFFF : 0x000000;
            }
}

// A mono 16-bit sound at 22,050 Hz: a tone from f0 to f1 Hz fading out, optionally roughened.
std::string sound_of(double seconds, double f0, double f1, double noise) {
    const int rate = 22050;
    int n = static_cast<int>(seconds * rate);
    std::string data;
    // A fixed seed gives the same noise, and so the same file, on every run.
    unsigned seed = 12345;
    double phase = 0;
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / n;
        // The phase is summed step by step because the pitch changes: each sample advances by its
        // own frequency, and the wave stays continuous while it glides from f0 to f1.
        phase += 2 * M_PI * (f0 + (f1 - f0) * t) / rate;
        // Unsigned arithmetic, so the overflow simply wraps.
        seed = seed * 1103515245 + 12345;
        // The remainder 0 to 1999 maps to -1 to 0.999, then is scaled by noise.
        double rough = noise * ((seed >> 16) % 2000 / 1000.0 - 1);
        // Tone and noise have weights that add up to 1 and the fade only lowers them, so with
        // noise between 0 and 1 the sample stays within 9000 either way and fits 16 bits.
        double v = (std::sin(phase) * (1 - noise) + rough) * (1 - t) * 9000;
        // Going through int keeps a negative sample's two's complement bits: -1 is stored as
        // 0xFFFF.
        put16(&data, static_cast<unsigned>(static_cast<int>(v) & 0xFFFF));
    }
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes. A sound of
    // 0.50 seconds has 11025 samples, 22050 data bytes and a size of 22086.
    put32(&out, static_cast<unsigned>(36 + data.size()));
    out += "WAVEfmt ";
    put32(&out, 16);
    put16(&out, 1);
    put16(&out, 1);
    put32(&out, rate);
    // Bytes per second: one channel of two bytes per sample.
    put32(&out, rate * 2);
    put16(&out, 2);
    put16(&out, 16);
    out += "data";
    put32(&out, static_cast<unsigned>(data.size()));
    return out + data;
}

// The name becomes the file name without ".wav"; the numbers go to sound_of in this order, with
// noise from 0 (pure tone) to 1 (no tone left).
struct sound_row {
    const char* name;
    double seconds, f0, f1, noise;
};

const sound_row sounds[] = {
    {"hit", 0.12, 300, 120, 0.6},     {"miss", 0.10, 900, 1400, 0.3},  {"kill", 0.35, 400, 80, 0.5},
    {"level", 0.50, 440, 880, 0.0},   {"death", 0.90, 300, 60, 0.2},   {"opendoor", 0.15, 200, 260, 0.4},
    {"shutdoor", 0.12, 180, 90, 0.5}, {"dig", 0.15, 150, 100, 0.8},    {"eat", 0.20, 500, 300, 0.7},
    {"quaff", 0.25, 600, 1200, 0.2},  {"store1", 0.20, 660, 990, 0.0}, {"teleport", 0.40, 200, 2000, 0.1},
};

} // namespace

// Exits with 2 for wrong arguments and 1 when a file could not be written, so the build can tell
// that it failed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_window_assets XTRA_DIR\n");
        return 2;
    }
    std::string xtra = argv[1];
    // The results are not looked at, since the folders may exist from an earlier run; a folder
    // that is really missing shows up when write_file fails. Only one level is made, so XTRA_DIR
    // itself must exist.
    mkdir((xtra + "/graf").c_str(), 0755);
    mkdir((xtra + "/sound").c_str(), 0755);
    // Both masks start white, so tiles without a picture count as fully transparent. The sheets
    // measure 256 x 24, 512 x 48 and 1024 x 96 pixels.
    image small(sheet_cols * 8, sheet_rows * 8, 0), big(sheet_cols * 16, sheet_rows * 16, 0),
        mask(sheet_cols * 16, sheet_rows * 16, 0xFFFFFF), large(sheet_cols * 32, sheet_rows * 32, 0),
        large_mask(sheet_cols * 32, sheet_rows * 32, 0xFFFFFF);
    // The smallest sheet has no mask, so its '.' pixels are just black.
    draw_sheets(1, &small, nullptr);
    draw_sheets(2, &big, &mask);
    draw_sheets(4, &large, &large_mask);
    bool ok = write_file(xtra + "/graf/8X8.BMP", bitmap_of(small)) &&
              write_file(xtra + "/graf/16X16.BMP", bitmap_of(big)) &&
              write_file(xtra + "/graf/mask.bmp", bitmap_of(mask)) &&
              write_file(xtra + "/graf/32X32.BMP", bitmap_of(large)) &&
              write_file(xtra + "/graf/mask32.bmp", bitmap_of(large_mask));
    // The write stands before "&& ok", so each sound is still tried after an earlier failure,
    // while the chain of pictures above stops at its first one.
    for (const sound_row& s : sounds)
        ok = write_file(xtra + "/sound/" + s.name + ".wav", sound_of(s.seconds, s.f0, s.f1, s.noise)) && ok;
    if (!ok) std::fprintf(stderr, "make_window_assets: cannot write into %s\n", xtra.c_str());
    return ok ? 0 : 1;
}
