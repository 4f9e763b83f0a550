// FNV-1a over 64 bits, and a word-at-a-time digest for cache seals and their sources.
#include "foundation/checksum.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

u64 checksum_bytes(const void* data, size_t size, u64 running) {
    const byte* at = static_cast<const byte*>(data);
    for (size_t i = 0; i < size; i++) {
        running ^= at[i];
        running *= 0x100000001b3ull;
    }
    return running;
}

bool checksum_file(const char* path, u64* out) {
    int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    checksum_words_state state;
    checksum_words_begin(&state);
    byte buffer[16384];
    bool ok = true;
    while (true) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        checksum_words_add(&state, buffer, size_t(got));
    }
    close(fd);
    if (ok) *out = checksum_words_finish(&state);
    return ok;
}

namespace {

constexpr u64 WORD_PRIME = 0x9e3779b97f4a7c15ull; // odd, so multiplying by it is a bijection
constexpr int LANES = CHECKSUM_STRIPE / 8;
static_assert(LANES == 4, "checksum_words_add keeps four lanes");

// One step of a lane: for a fixed state each word gives a different result, and for a fixed word each
// state does (xor, an odd multiplier and a rotation are each one-to-one). So a changed word changes its
// lane from there on, whatever comes after it.
inline u64 word_step(u64 state, u64 word) {
    return std::rotl((state ^ word) * WORD_PRIME, 29);
}

inline u64 load_word(const byte* at) {
    u64 word;
    std::memcpy(&word, at, 8);
    return word;
}

} // namespace

void checksum_words_begin(checksum_words_state* state) {
    *state = checksum_words_state{};
    for (int l = 0; l < LANES; l++)
        state->lane[l] = CHECKSUM_START ^ u64(l);
}

void checksum_words_add(checksum_words_state* state, const void* data, size_t size) {
    if (size == 0) return; // data may be null then
    const byte* at = static_cast<const byte*>(data);
    state->total += size;
    if (state->pending_size) {
        size_t fill = CHECKSUM_STRIPE - state->pending_size;
        if (fill > size) fill = size;
        std::memcpy(state->pending + state->pending_size, at, fill);
        state->pending_size += fill;
        at += fill;
        size -= fill;
        if (state->pending_size < CHECKSUM_STRIPE) return;
        for (int l = 0; l < LANES; l++)
            state->lane[l] = word_step(state->lane[l], load_word(state->pending + 8 * l));
        state->pending_size = 0;
    }
    // Independent lanes let the multiplications overlap; each word belongs to exactly one lane. The lanes
    // are held in locals: the bytes read may alias the state, which would force a store every word.
    u64 a = state->lane[0], b = state->lane[1], c = state->lane[2], d = state->lane[3];
    for (; size >= CHECKSUM_STRIPE; size -= CHECKSUM_STRIPE, at += CHECKSUM_STRIPE) {
        a = word_step(a, load_word(at));
        b = word_step(b, load_word(at + 8));
        c = word_step(c, load_word(at + 16));
        d = word_step(d, load_word(at + 24));
    }
    state->lane[0] = a;
    state->lane[1] = b;
    state->lane[2] = c;
    state->lane[3] = d;
    std::memcpy(state->pending, at, size);
    state->pending_size = size;
}

u64 checksum_words_finish(checksum_words_state* state) {
    const byte* at = state->pending;
    size_t left = state->pending_size;
    u64* lane = state->lane;
    int l = 0;
    for (; left >= 8; left -= 8, at += 8, l++)
        lane[l] = word_step(lane[l], load_word(at));
    if (left) {
        // The last bytes padded with zeros: the length folded in below tells "ab" from "ab\0".
        u64 word = 0;
        std::memcpy(&word, at, left);
        lane[l] = word_step(lane[l], word);
    }
    // Folding in the lanes one by one keeps every lane's difference (each step is one-to-one in it).
    u64 sum = word_step(CHECKSUM_START, state->total);
    for (int k = 0; k < LANES; k++)
        sum = word_step(sum, lane[k]);
    // A final mix (one-to-one as well) so nearby inputs give unrelated digests.
    sum ^= sum >> 33;
    sum *= 0xff51afd7ed558ccdull;
    sum ^= sum >> 33;
    return sum;
}

u64 checksum_words(const void* data, size_t size) {
    checksum_words_state state;
    checksum_words_begin(&state);
    checksum_words_add(&state, data, size);
    return checksum_words_finish(&state);
}
