// The two digests: the savefiles' one stays as stored files know it; the seal digest misses no change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/checksum.h"

namespace {

std::vector<byte> sample_bytes(size_t size) {
    std::vector<byte> bytes(size);
    u32 state = 12345;
    for (byte& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = byte(state >> 24);
    }
    return bytes;
}

} // namespace

// Savefiles already written carry this digest: a change to it would refuse every one of them.
TEST(checksum, the_savefile_digest_is_fnv1a) {
    EXPECT_EQ(checksum_bytes("", 0), CHECKSUM_START);
    EXPECT_EQ(checksum_bytes("foobar", 6), 0x85944171f73967e8ull);
    // Folding in pieces gives the digest of the whole.
    EXPECT_EQ(checksum_bytes("bar", 3, checksum_bytes("foo", 3)), 0x85944171f73967e8ull);
}

// Every length up to past two rounds of lanes, so the lane rounds, the single words and the padded tail
// are all covered, with every other value of every byte.
TEST(checksum, every_changed_byte_changes_the_seal_digest) {
    for (size_t size = 1; size <= 72; size++) {
        SCOPED_TRACE(size);
        std::vector<byte> bytes = sample_bytes(size);
        const u64 sound = checksum_words(bytes.data(), size);
        int missed = 0;
        for (size_t at = 0; at < size; at++) {
            const byte kept = bytes[at];
            for (int value = 0; value < 256; value++) {
                if (value == kept) continue;
                bytes[at] = byte(value);
                missed += checksum_words(bytes.data(), size) == sound;
            }
            bytes[at] = kept;
        }
        EXPECT_EQ(missed, 0);
    }
}

// A zero byte added or dropped at the end (the tail is padded with zeros) and a block cut short.
TEST(checksum, the_length_is_part_of_the_seal_digest) {
    std::vector<byte> bytes(80, 0);
    for (size_t size = 0; size < 80; size++) {
        SCOPED_TRACE(size);
        EXPECT_NE(checksum_words(bytes.data(), size), checksum_words(bytes.data(), size + 1));
    }
    std::vector<byte> sample = sample_bytes(4096);
    EXPECT_NE(checksum_words(sample.data(), 4096), checksum_words(sample.data(), 4095));
}

// The words are read wherever the block starts, so a buffer's alignment never changes the digest.
TEST(checksum, the_seal_digest_does_not_depend_on_alignment) {
    std::vector<byte> bytes = sample_bytes(100);
    const u64 aligned = checksum_words(bytes.data(), bytes.size());
    for (size_t shift = 1; shift < 8; shift++) {
        std::vector<byte> moved(bytes.size() + shift);
        std::memcpy(moved.data() + shift, bytes.data(), bytes.size());
        EXPECT_EQ(checksum_words(moved.data() + shift, bytes.size()), aligned) << shift;
    }
}

// A cache is digested as it is read, piece by piece: any cut gives the digest of the whole.
TEST(checksum, the_seal_digest_of_pieces_is_that_of_the_whole) {
    std::vector<byte> bytes = sample_bytes(100);
    const u64 whole = checksum_words(bytes.data(), bytes.size());
    for (size_t first = 0; first <= bytes.size(); first++)
        for (size_t second = first; second <= bytes.size(); second += 3) {
            checksum_words_state state;
            checksum_words_begin(&state);
            checksum_words_add(&state, bytes.data(), first);
            checksum_words_add(&state, bytes.data() + first, second - first);
            checksum_words_add(&state, bytes.data() + second, bytes.size() - second);
            ASSERT_EQ(checksum_words_finish(&state), whole) << first << " " << second;
        }
}

// A file's digest is the seal digest of its bytes, read in pieces of any size.
TEST(checksum, a_file_digest_is_the_seal_digest_of_its_bytes) {
    std::vector<byte> bytes = sample_bytes(40000); // more than one read
    std::string path = ::testing::TempDir() + "checksum_file_test.bin";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    u64 digest = 0;
    ASSERT_TRUE(checksum_file(path.c_str(), &digest));
    EXPECT_EQ(digest, checksum_words(bytes.data(), bytes.size()));
    std::remove(path.c_str());
    EXPECT_FALSE(checksum_file(path.c_str(), &digest));
}
