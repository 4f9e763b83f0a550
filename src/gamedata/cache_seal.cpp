// The cache seal: the source list and checksum after the image, and the freshness test they allow.
#include "gamedata/cache_seal.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/checksum.h"
#include "foundation/files.h"
#include "gamedata/file_paths.h"

namespace {

std::vector<cache_source> running_sources;

constexpr u32 SOURCE_NAME_MAX = 1024;
constexpr size_t SEAL_TAIL = 4 + 8; // the source list's length, then the checksum

// The arrays' sources are named inside the edit folder; a folder of "" takes names as paths.
void source_path(const char* folder, const char* name, char* out, size_t size) {
    if (!folder) folder = OSTVALE_DIR_EDIT ? OSTVALE_DIR_EDIT : "";
    path_build(out, size, folder, name);
}

template <typename T>
void put(std::vector<byte>& out, const T& value) {
    const byte* at = reinterpret_cast<const byte*>(&value);
    out.insert(out.end(), at, at + sizeof(T));
}

struct seal_reader {
    const byte* at;
    size_t left;

    template <typename T>
    bool take(T* out) {
        if (left < sizeof(T)) return false;
        std::memcpy(out, at, sizeof(T));
        at += sizeof(T);
        left -= sizeof(T);
        return true;
    }
};

bool read_source(seal_reader& in, cache_source* out) {
    u16 length;
    if (!in.take(&length) || length == 0 || length > SOURCE_NAME_MAX || length > in.left) return false;
    out->name.assign(reinterpret_cast<const char*>(in.at), reinterpret_cast<const char*>(in.at) + length);
    in.at += length;
    in.left -= length;
    if (out->name.back() != '\0' || std::strlen(out->name.data()) + 1 != length) return false;
    return in.take(&out->size) && in.take(&out->sec) && in.take(&out->nsec) && in.take(&out->device) &&
           in.take(&out->inode) && in.take(&out->digest);
}

} // namespace

bool cache_source_unchanged(const cache_source& source, const char* folder) {
    char path[1024];
    source_path(folder, source.name.data(), path, sizeof path);
    struct stat status;
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (u64(status.st_size) != source.size) return false;
    // The text is digested only when the time or the identity says the file may have changed.
    if (status.st_mtim.tv_sec == source.sec && status.st_mtim.tv_nsec == source.nsec &&
        u64(status.st_dev) == source.device && u64(status.st_ino) == source.inode)
        return true;
    u64 digest;
    return checksum_file(path, &digest) && digest == source.digest;
}

void cache_sources_begin() {
    running_sources.clear();
}

void cache_source_note(const char* name) {
    for (const cache_source& s : running_sources)
        if (std::strcmp(s.name.data(), name) == 0) return;
    running_sources.push_back(cache_source_record(nullptr, name));
}

cache_source cache_source_record(const char* folder, const char* name) {
    cache_source source{};
    source.name.assign(name, name + std::strlen(name) + 1);
    char path[1024];
    source_path(folder, name, path, sizeof path);
    struct stat status;
    // A source that cannot be read again gives a record no file matches, so the cache is never fresh.
    if (stat(path, &status) == 0 && checksum_file(path, &source.digest)) {
        source.size = u64(status.st_size);
        source.sec = status.st_mtim.tv_sec;
        source.nsec = status.st_mtim.tv_nsec;
        source.device = u64(status.st_dev);
        source.inode = u64(status.st_ino);
    } else {
        source.size = ~u64(0);
    }
    return source;
}

std::vector<byte> cache_seal(const byte* image, size_t size) {
    return cache_seal_with(image, size, running_sources);
}

std::vector<byte> cache_seal_with(const byte* image, size_t size, const std::vector<cache_source>& sources) {
    std::vector<byte> out(image, image + size);
    size_t list_start = out.size();
    put(out, u16(sources.size()));
    for (const cache_source& s : sources) {
        put(out, u16(s.name.size()));
        out.insert(out.end(), s.name.begin(), s.name.end());
        put(out, s.size);
        put(out, s.sec);
        put(out, s.nsec);
        put(out, s.device);
        put(out, s.inode);
        put(out, s.digest);
    }
    put(out, u32(out.size() - list_start));
    put(out, checksum_words(out.data(), out.size()));
    return out;
}

namespace {

// The source list: its count, then each source.
bool read_source_list(const byte* list, size_t size, std::vector<cache_source>* sources) {
    seal_reader in{list, size};
    u16 count;
    if (!in.take(&count) || count > CACHE_SOURCES_MAX) return false;
    sources->assign(count, cache_source{});
    for (cache_source& s : *sources)
        if (!read_source(in, &s)) return false;
    return in.left == 0;
}

// Where the source list of a sealed file of this size starts, from the list's length stored before the
// checksum; false when no list fits.
bool list_start_of(size_t size, u32 list_size, size_t* start) {
    if (size < SEAL_TAIL || list_size > size - SEAL_TAIL) return false;
    *start = size - SEAL_TAIL - list_size;
    return true;
}

bool pread_all(int fd, void* out, size_t size, u64 offset) {
    byte* at = static_cast<byte*>(out);
    while (size > 0) {
        ssize_t got = pread(fd, at, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        offset += u64(got);
        size -= size_t(got);
    }
    return true;
}

// Below this a cache is read with one call and handed out from memory; above it each piece is read
// with one call straight into the block that keeps it, so no large cache is held twice.
constexpr u64 WHOLE_READ_MAX = 64 * 1024;

} // namespace

bool cache_unseal(const byte* file, size_t size, size_t* image_size, std::vector<cache_source>* sources) {
    if (size < SEAL_TAIL) return false;
    size_t body = size - 8;
    u64 stored;
    std::memcpy(&stored, file + body, 8);
    if (checksum_words(file, body) != stored) return false;
    u32 list_size;
    std::memcpy(&list_size, file + body - 4, 4);
    size_t list_start;
    if (!list_start_of(size, list_size, &list_start) ||
        !read_source_list(file + list_start, list_size, sources))
        return false;
    *image_size = list_start;
    return true;
}

bool cache_reader::open(int fd) {
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return false;
    file_fd = fd;
    u64 size = u64(status.st_size);
    if (size < SEAL_TAIL) return false;
    if (size <= WHOLE_READ_MAX) {
        whole.resize(size_t(size));
        if (!pread_all(fd, whole.data(), whole.size(), 0)) return false;
    }
    byte tail[SEAL_TAIL];
    if (!read_at(tail, SEAL_TAIL, size - SEAL_TAIL)) return false;
    u32 list_size;
    std::memcpy(&list_size, tail, 4);
    std::memcpy(&stored, tail + 4, 8);
    size_t list_start;
    if (!list_start_of(size_t(size), list_size, &list_start)) return false;
    // The list and its length, digested after the image.
    list.resize(list_size + 4);
    if (!read_at(list.data(), list.size(), list_start)) return false;
    image_left = list_start;
    checksum_words_begin(&digest);
    return true;
}

bool cache_reader::read_at(void* out, size_t size, u64 offset) {
    if (whole.empty()) return pread_all(file_fd, out, size, offset);
    if (offset > whole.size() || size > whole.size() - offset) return false;
    if (size) std::memcpy(out, whole.data() + offset, size);
    return true;
}

bool cache_reader::take(void* out, size_t size) {
    if (size > image_left || !read_at(out, size, offset)) return false;
    // Digested while the bytes just read are still in the processor's cache.
    checksum_words_add(&digest, out, size);
    offset += size;
    image_left -= size;
    return true;
}

bool cache_reader::finish(std::vector<cache_source>* sources) {
    if (image_left != 0) return false;
    checksum_words_add(&digest, list.data(), list.size());
    return checksum_words_finish(&digest) == stored && read_source_list(list.data(), list.size() - 4, sources);
}

bool cache_sources_fresh(const std::vector<cache_source>& sources, const char* main_name) {
    bool main_seen = false;
    for (const cache_source& s : sources) {
        if (std::strcmp(s.name.data(), main_name) == 0) main_seen = true;
        if (!cache_source_unchanged(s, nullptr)) return false;
    }
    return main_seen;
}

bool cache_file_bytes(int fd, cache_file* out) {
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return false;
    out->size = size_t(status.st_size);
    out->bytes.reset(new byte[out->size ? out->size : 1]);
    return pread_all(fd, out->bytes.get(), out->size, 0);
}
