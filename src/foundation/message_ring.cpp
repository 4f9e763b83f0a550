// Recording messages in the ring: counting repeats, sharing recent texts, reclaiming the oldest text.
#include "foundation/message_ring.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/format.h"

// Empty from the start: the tail stands at the end of the unused buffer.
message_ring_type message_ring = {0, 0, 0, MESSAGE_BUF, {}, {}, {}, {}, {}};

// How far back a new message looks for an equal text to share, and how far behind the head that
// text may lie (older texts are the next to be reclaimed).
#define MESSAGE_SHARE_SLOTS 64
#define MESSAGE_SHARE_DISTANCE 16384

void message_ring_init() {
    std::memset(&message_ring, 0, sizeof(message_ring));
    message_ring.message_tail = MESSAGE_BUF;
}

static u16 ring_step(int slot) {
    return u16((slot + 1) % MESSAGE_MAX);
}

int message_count() {
    int n = message_ring.message_next - message_ring.message_last;
    return n < 0 ? n + MESSAGE_MAX : n;
}

// The slot of a message, or -1 when no message has that age.
static int message_slot(int age) {
    if (age < 0 || age >= message_count()) return -1;
    return (message_ring.message_next - 1 - age + MESSAGE_MAX) % MESSAGE_MAX;
}

const char* message_text_at(int age) {
    static char shown[1024];
    int slot = message_slot(age);
    if (slot < 0) return "";
    const char* text = message_ring.text + message_ring.offsets[slot];
    if (message_ring.counts[slot] < 2) return text;
    format_into(shown, sizeof(shown), "%s <%dx>", text, int(message_ring.counts[slot]));
    return shown;
}

byte message_color_at(int age) {
    int slot = message_slot(age);
    return slot < 0 ? byte(TERM_WHITE) : message_ring.colors[slot];
}

byte message_type_at(int age) {
    int slot = message_slot(age);
    return slot < 0 ? 0 : message_ring.types[slot];
}

// Drops every message up to and including the newest one whose text starts in [from, to). Slots that
// share a text are not in buffer order, so the newest such slot decides, never only the oldest ones.
static void message_drop_texts_in(u16 from, u32 to) {
    int newest = -1;
    for (int slot = message_ring.message_last; slot != message_ring.message_next; slot = ring_step(slot)) {
        u16 at = message_ring.offsets[slot];
        if (at >= from && at < to) newest = slot;
    }
    if (newest >= 0) message_ring.message_last = ring_step(newest);
}

static void message_take_slot(u16 offset, int type, byte colour) {
    int slot = message_ring.message_next;
    message_ring.offsets[slot] = offset;
    message_ring.colors[slot] = colour;
    message_ring.types[slot] = byte(type);
    message_ring.counts[slot] = 1;
    message_ring.message_next = ring_step(slot);
    if (message_ring.message_next == message_ring.message_last) {
        message_ring.message_last = ring_step(message_ring.message_last);
    }
}

// A recent slot holding the same text, near enough to the head to stay for a while; -1 when none.
static int message_find_shared(const char* text) {
    int held = message_count();
    int look = held / 4 < MESSAGE_SHARE_SLOTS ? held / 4 : MESSAGE_SHARE_SLOTS;
    for (int age = 0; age < look; age++) {
        int slot = message_slot(age);
        u16 at = message_ring.offsets[slot];
        int behind = (message_ring.message_head + MESSAGE_BUF - at) % MESSAGE_BUF;
        if (behind > MESSAGE_SHARE_DISTANCE) continue;
        if (std::strcmp(message_ring.text + at, text) == 0) return slot;
    }
    return -1;
}

// Makes room for n characters and the terminator at the head, reclaiming the oldest texts.
static void message_make_room(size_t n) {
    message_ring_type& r = message_ring;
    if (r.message_head + n + 1 >= MESSAGE_BUF) {
        message_drop_texts_in(r.message_head, MESSAGE_BUF);
        if (r.message_tail >= r.message_head) r.message_tail = 0;
        r.message_head = 0;
    }
    if (r.message_head + n + 1 > r.message_tail) {
        u32 tail = u32(r.message_head + n + 1);
        // The tail may land inside an old text: that text is lost too, up to its terminator.
        while (tail < MESSAGE_BUF && r.text[tail - 1] != '\0')
            tail++;
        r.message_tail = u16(tail);
        message_drop_texts_in(r.message_head, tail);
    }
}

void message_add(int type, const char* text, byte colour) {
    if (!text) return;
    size_t n = strnlen(text, MESSAGE_TEXT_MAX);
    if (n >= MESSAGE_TEXT_MAX) return;

    int newest = message_slot(0);
    if (newest >= 0 && std::strcmp(message_ring.text + message_ring.offsets[newest], text) == 0) {
        if (message_ring.counts[newest] < 0xFFFF) message_ring.counts[newest]++;
        return;
    }

    int shared = message_find_shared(text);
    if (shared >= 0) {
        message_take_slot(message_ring.offsets[shared], type, colour);
        return;
    }

    message_make_room(n);
    u16 at = message_ring.message_head;
    std::memcpy(message_ring.text + at, text, n + 1);
    message_ring.message_head = u16(at + n + 1);
    message_take_slot(at, type, colour);
}
