// The generic loader: cache first, else parse, write the cache, read it back.
#include "gamedata/loaders.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>

#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/cache_seal.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/object_loaders.h"
#include "gamedata/player_loaders.h"
#include "gamedata/script_cache.h"
#include "gamedata/world_loaders.h"

bool info_skip_caches = false;
bool info_retry_armed = false;

namespace {

bool write_failure_told = false;

// 0 when the arrays now hold a fresh, sound cache; the message when one existed but could not be
// used.
bool load_from_cache(info_array_desc& desc) {
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    int fd = fdesc_open(path, O_RDONLY);
    if (fd < 0) return false;
    char text_name[64];
    format_into(text_name, sizeof(text_name), "%s.txt", desc.name);
    bool ok = read_fresh_info_cache(fd, text_name, desc) == 0;
    fdesc_close(fd);
    if (ok) return true;
    data_file_message(format_shared("Ignoring obsolete/defective '%s.raw' file.", desc.name));
    data_file_message_flush();
    return false;
}

[[noreturn]] void parse_failed(const info_array_desc& desc, int code, const char* line) {
    // The text may be sound and an array read from a cache the cause: the start-up tries again from text.
    if (info_retry_armed) throw info_cached_arrays_suspect{};
    data_file_message(format_shared("Error %d at line %d %s '%s.txt'.", code, error_line,
                                    desc.df_typo ? "df" : "of", desc.name));
    // A refused cross-reference says which one, not the code every such check shares.
    const info_reference_type& ref = info_bad_reference_seen;
    if (ref.what)
        data_file_message(
            format_shared("Record %d names %s %ld, which does not exist.", error_idx, ref.what, ref.value));
    else
        data_file_message(format_shared("Record %d contains a '%s' error.", error_idx, parse_error_name(code)));
    data_file_message(format_shared("Parsing '%s'.", line));
    data_file_message_flush();
    format_quit("Error in '%s.txt' file.", desc.name);
}

// The globals hold the parsed arrays and the heads their block sizes.
void parse_text(info_array_desc& desc) {
    info_acquire_parse_buffers(desc);
    info_parse_context context{};
    char text_name[64];
    format_into(text_name, sizeof(text_name), "%s.txt", desc.name);
    context.file_name = text_name;
    context.dir = OSTVALE_DIR_EDIT ? OSTVALE_DIR_EDIT : "";
    for (int g = 0; g < desc.group_count; g++) {
        const info_group_desc& group = desc.groups[g];
        if (group.names) text_block_init(&context.names[g], *group.names, group.name_capacity);
        if (group.texts) text_block_init(&context.texts[g], *group.texts, group.text_capacity);
    }
    char path[1024];
    info_text_path(desc, path, sizeof(path));
    if (file_not_regular(path)) format_quit("Cannot open '%s' file: it is not a regular file.", text_name);
    FILE* file = text_file_open(path, "r");
    if (!file) format_quit("Cannot open '%s' file.", text_name);
    cache_sources_begin();
    cache_source_note(text_name);
    data_file_open_hook = cache_source_note;
    char buffer[DATA_LINE_SIZE] = "";
    info_bad_reference_seen = info_reference_type{};
    int code = desc.parse(file, buffer, &context);
    data_file_open_hook = nullptr;
    text_file_close(file);
    for (int i = 0; code == 0 && !info_validation_deferred && desc.validate && i < *desc.groups[0].count; i++) {
        info_bad_reference_seen = info_reference_type{};
        code = desc.validate(i);
        if (code) error_idx = i;
    }
    if (code) parse_failed(desc, code, buffer);
    for (int g = 0; g < desc.group_count; g++) {
        desc.groups[g].head->name_size = desc.groups[g].names ? context.names[g].fill : 0;
        desc.groups[g].head->text_size = desc.groups[g].texts ? context.texts[g].fill : 0;
    }
    desc.stats.parses++;
}

// A read-only install or a full disk still plays: the arrays just parsed are used as they are.
void cache_not_saved(const info_array_desc& desc, int error) {
    if (write_failure_told) return;
    write_failure_told = true;
    data_file_message(format_shared("The '%s.raw' cache was not saved (%s); the text files are read instead.",
                                    desc.name, std::strerror(error)));
}

} // namespace

void info_loader_start() {
    write_failure_told = false;
}

// A cache is written to "<name>.raw.XXXXXX" and renamed; a start that was killed leaves that file.
void info_remove_leftovers() {
    const char* folder = OSTVALE_DIR_DATA ? OSTVALE_DIR_DATA : "";
    DIR* dir = opendir(folder[0] ? folder : ".");
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        // Most entries are caches and texts: only a name with ".raw." in it can be a leftover.
        if (!std::strstr(entry->d_name, ".raw.")) continue;
        for (int i = 0; i <= info_array_count; i++) {
            char prefix[64];
            if (i < info_array_count)
                format_into(prefix, sizeof prefix, "%s.raw.", info_arrays[i]->name);
            else
                format_into(prefix, sizeof prefix, "%s.", SCRIPT_CACHE_FILE);
            size_t n = std::strlen(prefix);
            if (std::strncmp(entry->d_name, prefix, n) != 0 || std::strlen(entry->d_name) != n + 6) continue;
            char path[1024];
            path_build(path, sizeof path, folder, entry->d_name);
            file_delete(path);
        }
    }
    closedir(dir);
}

int init_info(info_array_desc& desc) {
    if (!desc.always_parse && !info_skip_caches && load_from_cache(desc)) {
        desc.stats.cache_reads++;
        return 0;
    }
    parse_text(desc);
    // The arrays are read back from the bytes written, never from the file: an older cache left in place
    // by a failed write must not be taken for this one.
    int stored = store_info_cache(desc);
    if (stored == 1) cache_not_saved(desc, errno);
    if (stored == -1) format_quit("Cannot parse '%s.raw' file.", desc.name);
    return 0;
}

info_array_desc* const info_arrays[] = {
    &s_info_desc,   &ab_info_desc, &al_info_desc, &p_info_desc,  &f_info_desc,  &k_info_desc, &a_info_desc,
    &set_info_desc, &e_info_desc,  &ra_info_desc, &r_info_desc,  &re_info_desc, &d_info_desc, &ba_info_desc,
    &ow_info_desc,  &st_info_desc, &wf_info_desc, &tr_info_desc, &v_info_desc};
const int info_array_count = int(N_ELEMENTS(info_arrays));
