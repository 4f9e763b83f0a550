// The savefile primitives over the in-memory stream.
#include "game/savefile_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/screen_text.h"
#include "foundation/term.h"

// Moves numbers, texts and markers between memory and the byte stream that save_stream_now points
// to, which must be set first. A save appends at the stream's end, passing through the open
// batch's room when that batch belongs to the current stream. A load copies from the read position
// and advances it. A short read marks the stream failed and yields zeros, so a caller can read a
// run of fields and ask save_stream_ok afterwards.
save_stream* save_stream_now = nullptr;
save_batch* save_batch_now = nullptr;
int load_note_row = 2;
u32 savefile_version = 0;

namespace {

// A programming fault, not a file fault: the process ends with a failure status.
[[noreturn]] void bad_mode(const char* text, int mode) {
    std::fprintf(stderr, text, mode);
    std::exit(1);
}

// A text goes to the end of the stream at once, or into the open batch's room behind what it holds.
void put(const void* data, size_t n) {
    const byte* from = static_cast<const byte*>(data);
    if (save_batch* b = save_batch_here()) {
        // Flushing first keeps file order even for a text larger than the whole room, which then
        // goes straight to the stream below. With 8000 bytes used and 300 to add, only 192 are
        // free, so the room is emptied and the text starts at its front.
        if (b->room_size - b->used < n) b->flush();
        if (n <= b->room_size) {
            std::memcpy(b->room + b->used, from, n);
            b->used += n;
            return;
        }
    }
    std::vector<byte>& out = save_stream_now->bytes;
    out.insert(out.end(), from, from + n);
}

// n bytes from the stream, or zeros once it is short.
void take(void* out, size_t n) {
    save_stream& s = *save_stream_now;
    // at never passes the size, so the subtraction cannot wrap. Once failed is set, even a read
    // that would fit gives zeros.
    if (s.failed || s.bytes.size() - s.at < n) {
        s.failed = true;
        std::memset(out, 0, n);
        return;
    }
    std::memcpy(out, s.bytes.data() + s.at, n);
    s.at += n;
}

template <typename T>
void load_number(T* p, int mode, const char* fatal) {
    if (mode != SAVE_MODE_LOAD) bad_mode(fatal, mode);
    byte b[sizeof(T)];
    take(b, sizeof(T));
    // Built unsigned, lowest byte first, then cast: bytes FE FF make 0xFFFE, which an s16 holds as
    // -2.
    std::make_unsigned_t<T> v = 0;
    for (size_t i = 0; i < sizeof(T); i++)
        v = std::make_unsigned_t<T>(v | (std::make_unsigned_t<T>(b[i]) << (8 * i)));
    *p = static_cast<T>(v);
}

} // namespace

save_batch::save_batch() : stream(save_stream_now), before(save_batch_now) {
    save_batch_now = this;
}

save_batch::~save_batch() {
    // Must run before the room goes away with the batch; it writes to the stream remembered at
    // construction, whichever is current now.
    flush();
    save_batch_now = before;
}

void save_batch::flush() {
    if (stream && used) stream->bytes.insert(stream->bytes.end(), room, room + used);
    used = 0;
}

void save_bytes(const byte* data, size_t n) {
    put(data, n);
}

bool save_stream_ok() {
    return save_stream_now && !save_stream_now->failed;
}

void load_byte(byte* p, int mode) {
    load_number(p, mode, "FATAL: do_byte passed %d\n");
}
void load_u16b(u16* p, int mode) {
    load_number(p, mode, "FATAL: do_u16b passed %d\n");
}
void load_s16b(s16* p, int mode) {
    load_number(p, mode, "FATAL: do_s16b passed %d\n");
}
void load_u32b(u32* p, int mode) {
    load_number(p, mode, "FATAL: do_u32b passed %d\n");
}
void load_s32b(s32* p, int mode) {
    load_number(p, mode, "FATAL: do_s32b passed %d\n");
}
void load_sbyte(s8* p, int mode) {
    load_number(p, mode, "FATAL: do_byte passed %d\n");
}

void do_string(char* buf, int max, int mode) {
    if (mode == SAVE_MODE_SAVE) {
        put(buf, std::strlen(buf) + 1);
        return;
    }
    if (mode != SAVE_MODE_LOAD) bad_mode("FATAL: do_string passed flag %d\n", mode);
    int kept = 0;
    while (true) {
        byte c;
        take(&c, 1);
        if (!save_stream_ok()) break;
        // kept counts the 0 byte too. With max 4, "abcdef" stores a to d, then the final 0
        // replaces d, leaving "abc".
        if (kept < max) buf[kept++] = char(c);
        if (!c) break;
    }
    // A text longer than the buffer is cut; the rest of it was still consumed above.
    if (max > 0) buf[kept < max ? kept : max - 1] = '\0';
}

void do_discard_byte_until(u32 v, int mode) {
    if (mode != SAVE_MODE_LOAD || savefile_version > v) return;
    byte ignored;
    do_byte(&ignored, mode);
}

void check_marker(const char* text, u16 value, int mode) {
    if (mode != SAVE_MODE_LOAD && mode != SAVE_MODE_SAVE) {
        load_note("Impossible has occurred");
        std::exit(1);
    }
    // A copy, because a load overwrites it and the expected value is still needed for the
    // comparison.
    u16 got = value;
    do_u16b(&got, mode);
    if (mode == SAVE_MODE_LOAD && got != value) {
        char note[128];
        std::snprintf(note, sizeof note, "Savefile broken %s", text);
        load_note(note);
    }
}

void load_note(const char* text) {
    prt(text, load_note_row, 0);
    load_note_row = load_note_row >= 23 ? 2 : load_note_row + 1;
    Term_refresh();
}
