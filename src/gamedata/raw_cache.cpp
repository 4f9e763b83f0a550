// Raw cache images, their durable writing, and the checked reader.
#include "gamedata/raw_cache.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "gamedata/cache_seal.h"
#include "gamedata/file_paths.h"

static_assert(std::endian::native == std::endian::little, "caches are stored little-endian as in memory");

byte raw_cache_version[3];
bool info_validation_deferred = false;
info_reference_type info_bad_reference_seen;

int info_bad_reference(const char* what, long value) {
    info_bad_reference_seen = info_reference_type{what, value};
    return 2; // the data files' "obsolete file" code, which every cross-reference check has given
}

namespace {

// A cleared block. Large ones come as fresh pages the system has already cleared, so pages nothing is
// written to are never touched (most of a big player record is zeros). mem_release gives it back.
void* zeroed(size_t size) {
    if (size == 0) return nullptr;
    void* block = std::calloc(1, size);
    // Out of memory ends the program the way every other block's does.
    return block ? block : mem_acquire(size);
}

size_t records_size(const info_group_desc& group) {
    return size_t(*group.count) * group.record_size;
}

// What one load installs: the blocks read or made, before they replace the globals.
struct info_blocks {
    void* records[INFO_GROUPS_MAX];
    char* names[INFO_GROUPS_MAX];
    char* texts[INFO_GROUPS_MAX];
    void* extras[INFO_EXTRAS_MAX];
    info_held_sizes sizes;
};

void release_blocks(info_blocks& blocks, const info_array_desc& desc) {
    for (int g = 0; g < desc.group_count; g++) {
        mem_release(blocks.records[g], blocks.sizes.records[g]);
        mem_release(blocks.names[g], blocks.sizes.names[g]);
        mem_release(blocks.texts[g], blocks.sizes.texts[g]);
    }
    for (int e = 0; e < desc.extra_count; e++)
        mem_release(blocks.extras[e], blocks.sizes.extras[e]);
    blocks = info_blocks{};
}

info_blocks current_blocks(const info_array_desc& desc) {
    info_blocks blocks{};
    for (int g = 0; g < desc.group_count; g++) {
        const info_group_desc& group = desc.groups[g];
        blocks.records[g] = *group.records;
        blocks.names[g] = group.names ? *group.names : nullptr;
        blocks.texts[g] = group.texts ? *group.texts : nullptr;
    }
    for (int e = 0; e < desc.extra_count; e++)
        blocks.extras[e] = desc.extras[e].data ? *desc.extras[e].data : nullptr;
    blocks.sizes = desc.held;
    return blocks;
}

void install_blocks(info_array_desc& desc, const info_blocks& blocks) {
    for (int g = 0; g < desc.group_count; g++) {
        const info_group_desc& group = desc.groups[g];
        *group.records = blocks.records[g];
        if (group.names) *group.names = blocks.names[g];
        if (group.texts) *group.texts = blocks.texts[g];
    }
    for (int e = 0; e < desc.extra_count; e++)
        if (desc.extras[e].data) *desc.extras[e].data = blocks.extras[e];
    desc.held = blocks.sizes;
}

// Reads the cache image, never past its end: from memory, or from the file piece by piece.
struct cache_input {
    const byte* at;
    u64 remaining;
    cache_reader* file = nullptr;

    bool take(void* out, size_t n) {
        if (n > remaining) return false;
        if (file) {
            if (!file->take(out, n)) return false;
        } else {
            if (n) std::memcpy(out, at, n);
            at += n;
        }
        remaining -= n;
        return true;
    }
};

bool header_matches(const header& got, const header& want) {
    return got.v_major == want.v_major && got.v_minor == want.v_minor && got.v_patch == want.v_patch &&
           got.v_extra == want.v_extra && got.info_num == want.info_num && got.info_len == want.info_len &&
           got.head_size == want.head_size && got.info_size == want.info_size;
}

// A block of the given size read whole; it must end with the terminator of its last string.
bool take_block(cache_input& in, u32 size, u32 capacity, char** out, size_t* held) {
    if (size == 0 || size > capacity || size > in.remaining) return false;
    *out = static_cast<char*>(mem_acquire(size)); // filled whole from the image
    *held = size;
    return in.take(*out, size) && (*out)[size - 1] == '\0';
}

bool string_fields_inside(const info_group_desc& group, const void* records, const header& head) {
    const byte* base = static_cast<const byte*>(records);
    for (u32 i = 0; i < head.info_num; i++) {
        const byte* record = base + size_t(i) * group.record_size;
        for (int f = 0; f < group.string_count; f++) {
            const info_string_field& field = group.strings[f];
            s64 value;
            if (field.width == 4) {
                u32 v;
                std::memcpy(&v, record + field.offset, 4);
                value = v;
            } else {
                s16 v;
                std::memcpy(&v, record + field.offset, 2);
                value = v;
            }
            if (value == 0) {
                if (field.last_when_zero) break;
                continue;
            }
            bool names = field.block == INFO_NAMES;
            const char* const* block = names ? group.names : group.texts;
            u32 size = names ? head.name_size : head.text_size;
            if (!block || value < 0 || value >= s64(size)) return false;
        }
    }
    return true;
}

bool read_group(cache_input& in, const info_group_desc& group, header* head_out, info_blocks& blocks, int g) {
    header head;
    if (!in.take(&head, sizeof(head)) || !header_matches(head, info_expected_header(group))) return false;
    // A block the file does not have keeps no size, whatever the head says.
    if (!group.names) head.name_size = 0;
    if (!group.texts) head.text_size = 0;
    if (head.info_size > in.remaining) return false;
    // Filled whole from the image, straight from the file.
    blocks.records[g] = mem_acquire(head.info_size);
    blocks.sizes.records[g] = head.info_size;
    if (!in.take(blocks.records[g], head.info_size)) return false;
    if (group.names &&
        !take_block(in, head.name_size, group.name_capacity, &blocks.names[g], &blocks.sizes.names[g]))
        return false;
    if (group.texts &&
        !take_block(in, head.text_size, group.text_capacity, &blocks.texts[g], &blocks.sizes.texts[g]))
        return false;
    if (!string_fields_inside(group, blocks.records[g], head)) return false;
    *head_out = head;
    return true;
}

void append(byte*& at, const void* data, size_t size) {
    if (size) std::memcpy(at, data, size);
    at += size;
}

} // namespace

header info_expected_header(const info_group_desc& group) {
    header head{};
    head.v_major = raw_cache_version[0];
    head.v_minor = raw_cache_version[1];
    head.v_patch = raw_cache_version[2];
    head.v_extra = 0;
    head.info_num = *group.count;
    head.info_len = group.record_size;
    head.head_size = HEADER_SIZE;
    head.info_size = u32(records_size(group));
    return head;
}

void info_release_arrays(info_array_desc& desc) {
    info_blocks blocks = current_blocks(desc);
    release_blocks(blocks, desc);
    install_blocks(desc, blocks);
    for (int e = 0; e < desc.extra_count; e++)
        if (!desc.extras[e].data && desc.extras[e].release) desc.extras[e].release();
}

void info_acquire_parse_buffers(info_array_desc& desc) {
    info_release_arrays(desc);
    info_blocks blocks{};
    for (int g = 0; g < desc.group_count; g++) {
        const info_group_desc& group = desc.groups[g];
        *group.head = info_expected_header(group);
        blocks.sizes.records[g] = records_size(group);
        blocks.records[g] = zeroed(blocks.sizes.records[g]);
        if (group.names) {
            blocks.sizes.names[g] = group.name_capacity;
            blocks.names[g] = static_cast<char*>(zeroed(group.name_capacity));
        }
        if (group.texts) {
            blocks.sizes.texts[g] = group.text_capacity;
            blocks.texts[g] = static_cast<char*>(zeroed(group.text_capacity));
        }
    }
    for (int e = 0; e < desc.extra_count; e++) {
        if (!desc.extras[e].data) {
            desc.extras[e].acquire();
            continue;
        }
        blocks.sizes.extras[e] = desc.extras[e].size();
        blocks.extras[e] = zeroed(blocks.sizes.extras[e]);
    }
    install_blocks(desc, blocks);
}

int cache_is_stale(int fd, const char* text_file_name) {
    cache_file file;
    size_t image_size;
    std::vector<cache_source> sources;
    if (!cache_file_bytes(fd, &file) || !cache_unseal(file.bytes.get(), file.size, &image_size, &sources))
        return -1;
    return cache_sources_fresh(sources, text_file_name) ? 0 : -1;
}

namespace {

// The extras after the groups: plain tables into fresh, packed ones into packed (still to be unpacked).
bool read_extras(cache_input& in, const info_array_desc& desc, info_blocks& fresh, info_blocks& packed) {
    for (int e = 0; e < desc.extra_count; e++) {
        size_t size = desc.extras[e].size();
        if (size > in.remaining) return false;
        info_blocks& into = desc.extras[e].data ? fresh : packed;
        into.extras[e] = mem_acquire(size); // filled whole from the image
        into.sizes.extras[e] = size;
        if (!in.take(into.extras[e], size)) return false;
    }
    return true;
}

bool validate_records(const info_array_desc& desc) {
    if (!desc.validate) return true;
    for (int i = 0; i < *desc.groups[0].count; i++)
        if (desc.validate(i) != 0) return false;
    return true;
}

bool unpack_extras(const info_array_desc& desc, const info_blocks& packed) {
    for (int e = 0; e < desc.extra_count; e++)
        if (!desc.extras[e].data && desc.extras[e].unpack(static_cast<const byte*>(packed.extras[e])) != 0)
            return false;
    return true;
}

// Takes the image from the input into fresh blocks, checking its structure; they replace the arrays
// only once sealed() (the seal of a file read piece by piece) holds and the records pass their checks.
template <typename Sealed> int read_image(cache_input& in, info_array_desc& desc, Sealed&& sealed) {
    info_blocks fresh{}, packed{};
    header heads[INFO_GROUPS_MAX];
    bool ok = true;
    for (int g = 0; ok && g < desc.group_count; g++)
        ok = read_group(in, desc.groups[g], &heads[g], fresh, g);
    if (ok) ok = read_extras(in, desc, fresh, packed);
    // Anything after the last table is a cache some other writer left: not ours to trust.
    if (ok) ok = in.remaining == 0 && sealed();
    if (!ok) {
        release_blocks(fresh, desc);
        release_blocks(packed, desc);
        return -1;
    }
    info_blocks old = current_blocks(desc);
    header old_heads[INFO_GROUPS_MAX];
    for (int g = 0; g < desc.group_count; g++) {
        old_heads[g] = *desc.groups[g].head;
        *desc.groups[g].head = heads[g];
    }
    install_blocks(desc, fresh);
    ok = (info_validation_deferred || validate_records(desc)) && unpack_extras(desc, packed);
    release_blocks(packed, desc);
    if (!ok) {
        install_blocks(desc, old);
        for (int g = 0; g < desc.group_count; g++)
            *desc.groups[g].head = old_heads[g];
        release_blocks(fresh, desc);
        return -1;
    }
    release_blocks(old, desc);
    return 0;
}

// The cache behind the descriptor, read once; when a text file is named, its sources must be unchanged.
int read_sealed_cache(int fd, const char* text_file_name, info_array_desc& desc) {
    cache_reader file;
    if (!file.open(fd)) return -1;
    cache_input in{nullptr, file.image_bytes_left(), &file};
    return read_image(in, desc, [&] {
        std::vector<cache_source> sources;
        return file.finish(&sources) && (!text_file_name || cache_sources_fresh(sources, text_file_name));
    });
}

} // namespace

int read_info_image(const byte* image, size_t size, info_array_desc& desc) {
    cache_input in{image, u64(size)};
    return read_image(in, desc, [] { return true; });
}

int read_info_cache(int fd, info_array_desc& desc) {
    return read_sealed_cache(fd, nullptr, desc);
}

int read_fresh_info_cache(int fd, const char* text_file_name, info_array_desc& desc) {
    return read_sealed_cache(fd, text_file_name, desc);
}

size_t info_cache_image(const info_array_desc& desc, byte** image) {
    size_t total = 0;
    for (int g = 0; g < desc.group_count; g++) {
        const header& head = *desc.groups[g].head;
        total += HEADER_SIZE + head.info_size;
        if (desc.groups[g].names) total += head.name_size;
        if (desc.groups[g].texts) total += head.text_size;
    }
    for (int e = 0; e < desc.extra_count; e++)
        total += desc.extras[e].size();
    *image = static_cast<byte*>(mem_acquire(total ? total : 1));
    byte* at = *image;
    for (int g = 0; g < desc.group_count; g++) {
        const info_group_desc& group = desc.groups[g];
        header head = *group.head;
        if (!group.names) head.name_size = 0;
        if (!group.texts) head.text_size = 0;
        append(at, &head, HEADER_SIZE);
        append(at, *group.records, head.info_size);
        if (group.names) append(at, *group.names, head.name_size);
        if (group.texts) append(at, *group.texts, head.text_size);
    }
    for (int e = 0; e < desc.extra_count; e++) {
        size_t size = desc.extras[e].size();
        if (desc.extras[e].data)
            append(at, *desc.extras[e].data, size);
        else {
            desc.extras[e].pack(at);
            at += size;
        }
    }
    return total;
}

namespace {

// True when the file at the path holds exactly these bytes (a file of another size is not read).
bool file_holds(const char* path, const std::vector<byte>& bytes) {
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode) || u64(status.st_size) != bytes.size()) return false;
    int fd = fdesc_open(path, O_RDONLY);
    if (fd < 0) return false;
    cache_file file;
    bool same = cache_file_bytes(fd, &file) && file.size == bytes.size() &&
                std::memcmp(file.bytes.get(), bytes.data(), bytes.size()) == 0;
    fdesc_close(fd);
    return same;
}

} // namespace

int store_info_cache(info_array_desc& desc) {
    byte* image = nullptr;
    size_t size = info_cache_image(desc, &image);
    std::vector<byte> file = cache_seal(image, size);
    mem_release(image, size ? size : 1);
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    // The arrays parsed at every start give the same cache each time their texts are unchanged.
    if (!file_holds(path, file) && durable_write_file(path, file.data(), file.size(), 0644) != 0) return 1;
    return read_info_image(file.data(), size, desc) == 0 ? 0 : -1;
}

int write_info_cache_image(const info_array_desc& desc, const byte* image, size_t size) {
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    std::vector<byte> file = cache_seal(image, size);
    return durable_write_file(path, file.data(), file.size(), 0644);
}

void info_cache_path(const info_array_desc& desc, char* out, size_t size) {
    char file[64];
    format_into(file, sizeof(file), "%s.raw", desc.name);
    path_build(out, size, OSTVALE_DIR_DATA ? OSTVALE_DIR_DATA : "", file);
}

void info_text_path(const info_array_desc& desc, char* out, size_t size) {
    char file[64];
    format_into(file, sizeof(file), "%s.txt", desc.name);
    path_build(out, size, OSTVALE_DIR_EDIT ? OSTVALE_DIR_EDIT : "", file);
}
