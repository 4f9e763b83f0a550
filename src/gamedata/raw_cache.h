// The raw caches: what an info array's cache holds, writing it durably, and reading it back while
// trusting nothing in the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

#include "gamedata/info_header.h"
#include "gamedata/text_blocks.h"

// The running module's version bytes, written into and checked in every cache header (set by the module
// choice).
extern byte raw_cache_version[3];

#define INFO_GROUPS_MAX 3
#define INFO_EXTRAS_MAX 8

enum info_block_id : byte { INFO_NAMES, INFO_TEXTS };

// A record field holding an offset into one of its group's blocks (0: none).
struct info_string_field {
    u16 offset; // place of the field in the record
    byte width; // 4: unsigned 32-bit; 2: signed 16-bit
    info_block_id block;
    // A zero here ends the record's offsets: the fields after it are unused and are not read.
    bool last_when_zero = false;
};

// One header with its records and blocks; p_info has three, every other file one.
struct info_group_desc {
    header* head;
    void** records;   // the global array pointer
    char** names;     // NULL: the file has no name block
    char** texts;     // NULL: no text block
    const u16* count; // the array's max_ limit
    u16 record_size;
    const info_string_field* strings; // every offset field of a record, checked on reading
    int string_count;
    u32 name_capacity; // block sizes a cache may claim (and the parse buffers' sizes)
    u32 text_capacity;
};

// A fixed-size table stored after the blocks (ra_gen, wildc2i, the player file's tables). A plain table
// names its global pointer in data: the loader makes, stores and reads it whole. A table kept in a form
// of its own (the meta classes with their class lists) leaves data NULL and gives four operations instead.
struct info_extra_desc {
    void** data = nullptr;
    size_t (*size)() = nullptr;        // bytes it takes in the cache
    void (*pack)(byte* out) = nullptr; // writes size() bytes of the cache form
    // Checks and takes the cache form once the groups are in place, making the table when there is none:
    // 0, or -1 with nothing changed.
    int (*unpack)(const byte* in) = nullptr;
    void (*acquire)() = nullptr; // makes the zero-filled parse state
    void (*release)() = nullptr; // gives the table back
};

// What a parser fills: one pair of blocks per group; the records and extras are reached through the
// global pointers, which point at zero-filled parse buffers while the parser runs.
struct info_parse_context {
    const char* file_name; // "f_info.txt"
    const char* dir;       // the edit folder
    text_block names[INFO_GROUPS_MAX];
    text_block texts[INFO_GROUPS_MAX];
};

typedef int (*info_parse_fn)(FILE* file, char* buffer, info_parse_context* context);
// Checks the cross-references a record holds once its blocks are in place; 0 or a parse code. Run on
// the parser's result (a failure is a parse error in that record) and on every cache read (a failure
// makes the cache stale), except while the start-up defers it to one pass after every array is loaded.
typedef int (*info_validate_fn)(int index);
extern bool info_validation_deferred;

// What the last refused reference was, for the start-up's message; what is null when none was given.
struct info_reference_type {
    const char* what;
    long value;
};
extern info_reference_type info_bad_reference_seen;
// Records the reference a validator refuses ("feature", 300) and returns the parse code it refuses with.
int info_bad_reference(const char* what, long value);

struct info_load_stats {
    int parses;      // text parses since start
    int cache_reads; // starts that took the array from its cache
};

// Sizes of the blocks the globals point at now, so a later load can give them back.
struct info_held_sizes {
    size_t records[INFO_GROUPS_MAX];
    size_t names[INFO_GROUPS_MAX];
    size_t texts[INFO_GROUPS_MAX];
    size_t extras[INFO_EXTRAS_MAX];
};

struct info_array_desc {
    const char* name; // "f_info": gives f_info.txt and f_info.raw
    info_group_desc groups[INFO_GROUPS_MAX];
    int group_count;
    info_extra_desc extras[INFO_EXTRAS_MAX];
    int extra_count;
    info_parse_fn parse;
    info_validate_fn validate; // may be NULL; run over group 0's records
    bool always_parse;         // al_info and v_info are parsed at every start
    bool df_typo;              // the loader writes "df" for "of" in its error line
    info_load_stats stats;
    info_held_sizes held;
};

// The string fields of a record type: a table of them, or none.
struct info_strings {
    const info_string_field* fields = nullptr;
    int count = 0;
    info_strings() = default;
    template <size_t N> info_strings(const info_string_field (&f)[N]) : fields(f), count(int(N)) {}
    template <size_t N>
    info_strings(const std::array<info_string_field, N>& f) : fields(f.data()), count(int(N)) {}
};

// The capacities of a group's blocks; a block the file does not keep (its global is null) gets none.
struct info_capacities {
    u32 names = NAME_BLOCK_CAPACITY;
    u32 texts = TEXT_BLOCK_CAPACITY;
};

// The descriptor of one group of records of type T; every loader file builds its groups with it.
template <typename T>
info_group_desc info_group(header* head, T** records, char** names, char** texts, const u16* count,
                           info_strings strings = {}, info_capacities capacities = {}) {
    return info_group_desc{head,
                           reinterpret_cast<void**>(records),
                           names,
                           texts,
                           count,
                           u16(sizeof(T)),
                           strings.fields,
                           strings.count,
                           names ? capacities.names : 0,
                           texts ? capacities.texts : 0};
}

// An extra table kept in the cache after the groups, of size() bytes.
template <typename T> info_extra_desc info_extra(T** data, size_t (*size)()) {
    info_extra_desc extra;
    extra.data = reinterpret_cast<void**>(data);
    extra.size = size;
    return extra;
}

// The descriptor of an array of one group.
inline info_array_desc info_one_group_desc(const char* name, info_group_desc g, info_parse_fn parse,
                                           info_validate_fn validate, bool always_parse = false) {
    info_array_desc desc{};
    desc.name = name;
    desc.groups[0] = g;
    desc.group_count = 1;
    desc.parse = parse;
    desc.validate = validate;
    desc.always_parse = always_parse;
    return desc;
}

// Gives back the blocks the array's globals point at and clears them.
void info_release_arrays(info_array_desc& desc);
// Makes the globals point at fresh zero-filled blocks: records at their counts, the blocks at their
// capacities, the extras at their sizes (the parse buffers).
void info_acquire_parse_buffers(info_array_desc& desc);

// -1 when the cache must not be used: damaged (its checksum), or any file its parse read (the text file
// of that name and every include) changed since, by size, or by time and text; 0 when it may.
int cache_is_stale(int fd, const char* text_file_name);

// Reads and checks a whole cache from the descriptor: its checksum, every header against the running module and the
// array sizes, block sizes within their capacity, every string offset inside its block, each block
// ending with its terminator, the extras, and exactly the file's length. 0 on success with the arrays
// replaced by what was read; -1 with nothing changed otherwise.
int read_info_cache(int fd, info_array_desc& desc);
// Both at once, from one reading of the file: -1 (nothing changed) when the cache is stale or fails a
// check, 0 with the arrays replaced.
int read_fresh_info_cache(int fd, const char* text_file_name, info_array_desc& desc);
// The checks and the replacement of read_info_cache, on an image already unsealed.
int read_info_image(const byte* image, size_t size, info_array_desc& desc);

// The head the running program expects for a group (the first check of a load).
header info_expected_header(const info_group_desc& group);

// The cache image of the arrays the globals hold now: the heads, records, blocks and extras in order.
// Returns the size; the caller gives the block back with mem_release.
size_t info_cache_image(const info_array_desc& desc, byte** image);

// After a parse: writes the cache (unless the file already holds exactly those bytes), then replaces the
// parse buffers with the arrays read back from the same image, as a later start will read them. 0 done;
// 1 the file could not be written (errno says why) and -1 the image did not read back, both with the
// parsed arrays kept.
int store_info_cache(info_array_desc& desc);
// Writes the image as the array's cache in the data folder, durably, sealed with the files the last
// parse read. 0 done, 1 failed (errno says why).
int write_info_cache_image(const info_array_desc& desc, const byte* image, size_t size);

// "<data folder>/f_info.raw" and "<edit folder>/f_info.txt" for the array.
void info_cache_path(const info_array_desc& desc, char* out, size_t size);
void info_text_path(const info_array_desc& desc, char* out, size_t size);
