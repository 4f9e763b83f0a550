// What every raw cache carries after its arrays' image: the files its parse read, each with its size,
// modification time, file identity and a digest of its text, and a checksum of everything before it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/checksum.h"
#include "foundation/types.h"

// A cache names at most this many files (a module's start-up scripts are the most); more would be no
// cache this program wrote.
constexpr u32 CACHE_SOURCES_MAX = 1024;

struct cache_source {
    std::vector<char> name; // as the parse opened it inside the edit folder, with its terminator
    u64 size;
    s64 sec;
    s64 nsec;
    u64 device; // the file's identity: a file replaced under the same name has another
    u64 inode;
    u64 digest;
};

// The sources of the parse running now: cleared when a parse starts, one entry per file it opens.
void cache_sources_begin();
void cache_source_note(const char* name);

// The record of one source as it is now, named inside the folder (NULL: the edit folder; "": the name
// is the path). A source that cannot be read gets a record no file matches.
cache_source cache_source_record(const char* folder, const char* name);
// Same size, and the same time and file identity or (either differing) the same text.
bool cache_source_unchanged(const cache_source& source, const char* folder);

// The whole file a cache is written as: the image, then the current sources and the checksum.
std::vector<byte> cache_seal(const byte* image, size_t size);
// The same with sources of the caller's own.
std::vector<byte> cache_seal_with(const byte* image, size_t size, const std::vector<cache_source>& sources);

// Checks the checksum and reads the sources back; false for a file that is damaged or not sealed.
bool cache_unseal(const byte* file, size_t size, size_t* image_size, std::vector<cache_source>* sources);
inline bool cache_unseal(const std::vector<byte>& file, size_t* image_size, std::vector<cache_source>* sources) {
    return cache_unseal(file.data(), file.size(), image_size, sources);
}

// True while every source is unchanged: same size, and the same time and file identity or (either
// differing, as after a plain copy or a file replaced) the same text. The main text file must be among
// them.
bool cache_sources_fresh(const std::vector<cache_source>& sources, const char* main_name);

// A cache file's bytes, read whole. The buffer is not cleared first: every byte of it comes from the file.
struct cache_file {
    std::unique_ptr<byte[]> bytes;
    size_t size = 0;
};

// The whole file behind the descriptor, read from its start; false when it cannot be.
bool cache_file_bytes(int fd, cache_file* out);

// A sealed cache read from its descriptor piece by piece, each piece straight into where it goes and
// digested on the way. Nothing taken can be trusted until finish() has checked the seal.
class cache_reader {
  public:
    // Reads the seal's tail and source list; false for a file that cannot be a sealed cache.
    bool open(int fd);
    // The bytes of the image not taken yet.
    u64 image_bytes_left() const { return image_left; }
    // The next bytes of the image; false past its end or when the file cannot be read.
    bool take(void* out, size_t size);
    // True when the whole image was taken and the checksum matches; the sources are read back then.
    bool finish(std::vector<cache_source>* sources);

  private:
    bool read_at(void* out, size_t size, u64 offset);

    int file_fd = -1;
    std::vector<byte> whole; // a small file, read with one call
    std::vector<byte> list;  // the source list and its length
    u64 offset = 0, image_left = 0, stored = 0;
    checksum_words_state digest{};
};
