// The cache of the start-up scripts' compiled chunks: reading it whole and checked, loading from it,
// and writing it again after a start that compiled a script.
#include "gamedata/script_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "gamedata/cache_seal.h"
#include "gamedata/file_paths.h"

script_cache_counts script_cache_stats;

namespace {

using script_chunk = script_cache_chunk;

// A chunk of the cache file, left where the file's bytes were read: a start copies none of them.
struct stored_chunk {
    std::string path;
    const byte* bytes = nullptr;
    size_t size = 0;
};

// A chunk this start loaded: one of the file's, or one it compiled.
struct used_chunk {
    std::string path;
    const stored_chunk* stored = nullptr;
    std::vector<byte> compiled;

    const byte* bytes() const { return stored ? stored->bytes : compiled.data(); }
    size_t size() const { return stored ? stored->size : compiled.size(); }
};

struct script_cache_state {
    bool open = false;
    bool changed = false; // a chunk was compiled, or the file was refused
    std::string file;
    cache_file file_bytes;             // the cache file as read, which the stored chunks point into
    std::vector<stored_chunk> stored;  // what the cache held
    std::vector<used_chunk> used;      // this start's chunks, in the order they were loaded
};

script_cache_state cache;

// The Lua build that made the chunks: another release or other number sizes may read a chunk wrong
// even where the chunk's own header matches.
constexpr size_t BUILD_SIZE = 32;
std::array<char, BUILD_SIZE> lua_build() {
    std::array<char, BUILD_SIZE> build{};
    std::snprintf(build.data(), build.size(), "%s i%zu n%zu p%zu", LUA_RELEASE, sizeof(lua_Integer),
                  sizeof(lua_Number), sizeof(void*));
    return build;
}

struct image_reader {
    const byte* at;
    size_t left;

    template <typename T> bool take(T* out) {
        if (left < sizeof(T)) return false;
        std::memcpy(out, at, sizeof(T));
        at += sizeof(T);
        left -= sizeof(T);
        return true;
    }
    bool take_bytes(size_t n, const byte** out) {
        if (n > left) return false;
        *out = at;
        at += n;
        left -= n;
        return true;
    }
};

bool read_chunk(image_reader& in, stored_chunk* out) {
    u16 name_length;
    u32 size;
    const byte* name;
    const byte* bytes;
    if (!in.take(&name_length) || name_length == 0 || !in.take_bytes(name_length, &name)) return false;
    if (name[name_length - 1] != '\0' || std::strlen(reinterpret_cast<const char*>(name)) + 1 != name_length)
        return false;
    if (!in.take(&size) || size == 0 || !in.take_bytes(size, &bytes)) return false;
    out->path.assign(reinterpret_cast<const char*>(name));
    out->bytes = bytes;
    out->size = size;
    return true;
}

// The image's chunks: the build, the count, then each chunk with its path; exactly the image's length.
bool read_image(const byte* image, size_t size, std::vector<stored_chunk>* out) {
    image_reader in{image, size};
    const byte* build;
    u16 count;
    if (!in.take_bytes(BUILD_SIZE, &build) || std::memcmp(build, lua_build().data(), BUILD_SIZE) != 0) return false;
    if (!in.take(&count) || count > CACHE_SOURCES_MAX) return false;
    out->assign(count, stored_chunk{});
    for (stored_chunk& chunk : *out)
        if (!read_chunk(in, &chunk)) return false;
    return in.left == 0;
}

// Every chunk's file must be a source of the seal, and every source unchanged.
bool sources_fresh(const std::vector<stored_chunk>& chunks, const std::vector<cache_source>& sources) {
    for (const cache_source& s : sources)
        if (!cache_source_unchanged(s, "")) return false;
    for (const stored_chunk& chunk : chunks) {
        bool found = false;
        for (const cache_source& s : sources)
            found = found || chunk.path == s.name.data();
        if (!found) return false;
    }
    return true;
}

// The file's bytes and its chunks within them, read and checked as a start reads them.
bool read_sealed_file(const char* file, cache_file* bytes, std::vector<stored_chunk>* out) {
    int fd = fdesc_open(file, O_RDONLY);
    if (fd < 0) return false;
    bool read = cache_file_bytes(fd, bytes);
    fdesc_close(fd);
    size_t image_size;
    std::vector<cache_source> sources;
    return read && cache_unseal(bytes->bytes.get(), bytes->size, &image_size, &sources) &&
           read_image(bytes->bytes.get(), image_size, out) && sources_fresh(*out, sources);
}

// The stored chunks, or none (the cache to be written again) when the file is refused.
void read_cache() {
    cache_file bytes;
    std::vector<stored_chunk> chunks;
    if (read_sealed_file(cache.file.c_str(), &bytes, &chunks)) {
        cache.file_bytes = std::move(bytes);
        cache.stored = std::move(chunks);
    } else {
        cache.changed = true; // a missing file too: nothing the start compiles would be kept otherwise
    }
}

template <typename T> void put(std::vector<byte>& out, const T& value) {
    const byte* at = reinterpret_cast<const byte*>(&value);
    out.insert(out.end(), at, at + sizeof(T));
}

void write_cache() {
    std::vector<byte> image;
    std::array<char, BUILD_SIZE> build = lua_build();
    image.insert(image.end(), build.begin(), build.end());
    put(image, u16(cache.used.size()));
    std::vector<cache_source> sources;
    for (const used_chunk& chunk : cache.used) {
        put(image, u16(chunk.path.size() + 1));
        image.insert(image.end(), chunk.path.c_str(), chunk.path.c_str() + chunk.path.size() + 1);
        put(image, u32(chunk.size()));
        image.insert(image.end(), chunk.bytes(), chunk.bytes() + chunk.size());
        sources.push_back(cache_source_record("", chunk.path.c_str()));
    }
    std::vector<byte> sealed = cache_seal_with(image.data(), image.size(), sources);
    // A data folder that takes no file only means the scripts are compiled again next time.
    durable_write_file(cache.file.c_str(), sealed.data(), sealed.size(), 0644);
}

int dump_writer(lua_State*, const void* data, size_t size, void* to) {
    const byte* from = static_cast<const byte*>(data);
    std::vector<byte>& out = *static_cast<std::vector<byte>*>(to);
    out.insert(out.end(), from, from + size);
    return 0;
}

bool already_used(const char* path) {
    for (const used_chunk& chunk : cache.used)
        if (chunk.path == path) return true;
    return false;
}

// The stored chunk of the path loaded onto the stack; false (the stack as it was) when there is none or
// it does not load.
bool load_stored(lua_State* L, const char* path) {
    for (const stored_chunk& chunk : cache.stored) {
        if (chunk.path != path) continue;
        std::string name = std::string("@") + path;
        if (luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk.bytes), chunk.size, name.c_str(), "b") ==
            LUA_OK) {
            if (!already_used(path)) cache.used.push_back(used_chunk{chunk.path, &chunk, {}});
            return true;
        }
        lua_pop(L, 1);
        return false;
    }
    return false;
}

} // namespace

bool script_cache_read_file(const char* file, std::vector<script_cache_chunk>* out) {
    cache_file bytes;
    std::vector<stored_chunk> chunks;
    if (!read_sealed_file(file, &bytes, &chunks)) return false;
    out->clear();
    for (const stored_chunk& chunk : chunks)
        out->push_back(script_chunk{chunk.path, std::vector<byte>(chunk.bytes, chunk.bytes + chunk.size)});
    return true;
}

script_cache_window::script_cache_window() {
    cache = script_cache_state{};
    cache.open = true;
    char path[1024];
    path_build(path, sizeof path, OSTVALE_DIR_DATA ? OSTVALE_DIR_DATA : "", SCRIPT_CACHE_FILE);
    cache.file = path;
    read_cache();
}

script_cache_window::~script_cache_window() {
    cache = script_cache_state{};
}

void script_cache_window::finish() {
    // Each chunk's file is a source of the seal, so no more chunks are kept than a seal names.
    if (cache.open && cache.changed && !cache.used.empty() && cache.used.size() <= CACHE_SOURCES_MAX)
        write_cache();
    cache = script_cache_state{};
}

int script_cache_load(lua_State* L, const char* path) {
    // Compiled chunks come only from the sealed cache: a chunk from anywhere else is code nobody
    // checked, and a damaged one can break the interpreter.
    if (!cache.open || !string_ends_with(path, ".lua")) return luaL_loadfilex(L, path, "t");
    if (load_stored(L, path)) {
        script_cache_stats.cached++;
        return LUA_OK;
    }
    int loaded = luaL_loadfilex(L, path, "t");
    if (loaded != LUA_OK) return loaded;
    used_chunk chunk{path, nullptr, {}};
    lua_dump(L, dump_writer, &chunk.compiled, 0);
    if (!already_used(path)) cache.used.push_back(std::move(chunk));
    cache.changed = true;
    script_cache_stats.compiled++;
    return LUA_OK;
}
