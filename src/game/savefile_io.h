// The savefile's primitives: one stream in memory that every block reads or writes, little-endian
// numbers, strings with their terminator, markers and the load notes.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "foundation/types.h"

#define SAVE_MODE_LOAD 3
#define SAVE_MODE_SAVE 7

// The bytes being written, or the whole file being read. A read past the end fails the stream: it reads
// zeros from then on, so a garbage count can neither read outside the file nor loop on it.
struct save_stream {
    std::vector<byte> bytes;
    size_t at = 0;
    bool failed = false;
};
// The stream every primitive uses; set by the driver for the length of one save or load.
extern save_stream* save_stream_now;

// Makes a stream the current one for a scope, however the scope is left.
struct save_stream_use {
    save_stream* before;
    explicit save_stream_use(save_stream* stream) : before(save_stream_now) { save_stream_now = stream; }
    ~save_stream_use() { save_stream_now = before; }
    save_stream_use(const save_stream_use&) = delete;
    save_stream_use& operator=(const save_stream_use&) = delete;
};

// True while the current stream has read everything it asked for.
bool save_stream_ok();

// The load side and the bad-mode check of the number primitives.
void load_byte(byte* p, int mode);
void load_u16b(u16* p, int mode);
void load_s16b(s16* p, int mode);
void load_u32b(u32* p, int mode);
void load_s32b(s32* p, int mode);
void load_sbyte(s8* p, int mode);

// While a batch is open on the current stream, the fields and texts a save writes gather in its room
// and reach the stream a roomful at a time: growing the stream by each field's few bytes costs two calls
// (the vector fills the new bytes before they are written), and the lists of records are thousands of
// fields. Opened only around writers that read nothing back from the stream; the room is emptied into
// the stream when it fills and when the batch closes, so the stream holds the same bytes in the end.
struct save_batch {
    static constexpr size_t room_size = 8192;
    byte room[room_size];
    size_t used = 0;
    save_stream* stream;
    save_batch* before;
    save_batch();
    ~save_batch();
    void flush();
    save_batch(const save_batch&) = delete;
    save_batch& operator=(const save_batch&) = delete;
};
// The open batch, or nullptr.
extern save_batch* save_batch_now;

// The open batch when it is the current stream's (a stream opened inside a batch writes directly).
inline save_batch* save_batch_here() {
    save_batch* b = save_batch_now;
    return b && b->stream == save_stream_now ? b : nullptr;
}

// Saving appends in place (a whole game is tens of thousands of fields), little-endian, a whole field at
// a time: one append per field, not per byte. The field writers are always taken into their callers: left
// to itself the compiler called them out of line from the record writers, a call per field of every
// object and monster.
template <typename T> [[gnu::always_inline]] inline void save_number(T value) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    if (save_batch* b = save_batch_here()) {
        if (b->room_size - b->used < sizeof(T)) b->flush();
        for (size_t i = 0; i < sizeof(T); i++)
            b->room[b->used + i] = byte(v >> (8 * i));
        b->used += sizeof(T);
        return;
    }
    std::vector<byte>& out = save_stream_now->bytes;
    size_t at = out.size();
    if (out.capacity() - at < sizeof(T)) out.reserve(2 * out.capacity() + 4096);
    out.resize(at + sizeof(T));
    byte* field = out.data() + at;
    for (size_t i = 0; i < sizeof(T); i++)
        field[i] = byte(v >> (8 * i));
}

// Appends bytes already in the file's order (a prebuilt image of a record).
void save_bytes(const byte* data, size_t n);

[[gnu::always_inline]] inline void do_byte(byte* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_byte(p, mode);
}
[[gnu::always_inline]] inline void do_u16b(u16* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_u16b(p, mode);
}
[[gnu::always_inline]] inline void do_s16b(s16* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_s16b(p, mode);
}
[[gnu::always_inline]] inline void do_u32b(u32* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_u32b(p, mode);
}
[[gnu::always_inline]] inline void do_s32b(s32* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_s32b(p, mode);
}
// One byte into a signed byte field (the records hold many).
[[gnu::always_inline]] inline void do_sbyte(s8* p, int mode) {
    if (mode == SAVE_MODE_SAVE) save_number(*p);
    else load_sbyte(p, mode);
}
// Save: the characters and the 0 byte. Load: up to and including a 0 byte, keeping the first max and
// ending the kept text at max - 1.
void do_string(char* buf, int max, int mode);
// Reads and drops one byte on files of version v or older (nothing when saving).
void do_discard_byte_until(u32 v, int mode);

// Save writes the value; load compares and notes "Savefile broken %s" on a difference, going on.
void check_marker(const char* text, u16 value, int mode);

// Where the next load note goes (rows 2 to 23, then 2 again).
extern int load_note_row;
void load_note(const char* text);

// The version of the file being read (the current one while saving).
extern u32 savefile_version;
