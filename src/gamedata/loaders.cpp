// The generic loader: cache first, else parse, write the cache, read it back.
#include "gamedata/loaders.h"

#include <fcntl.h>

#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/object_loaders.h"
#include "gamedata/player_loaders.h"
#include "gamedata/world_loaders.h"

namespace {

// Step 2: 0 when the arrays now hold a fresh, sound cache; the message when one existed but could not be
// used.
bool load_from_cache(info_array_desc& desc) {
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    int fd = fdesc_open(path, O_RDONLY);
    if (fd < 0) return false;
    char text_name[64];
    format_into(text_name, sizeof(text_name), "%s.txt", desc.name);
    bool ok = cache_is_stale(fd, text_name) == 0 && read_info_cache(fd, desc) == 0;
    fdesc_close(fd);
    if (ok) return true;
    data_file_message(format_shared("Ignoring obsolete/defective '%s.raw' file.", desc.name));
    data_file_message_flush();
    return false;
}

[[noreturn]] void parse_failed(const info_array_desc& desc, int code, const char* line) {
    data_file_message(format_shared("Error %d at line %d %s '%s.txt'.", code, error_line,
                                    desc.df_typo ? "df" : "of", desc.name));
    data_file_message(format_shared("Record %d contains a '%s' error.", error_idx, parse_error_name(code)));
    data_file_message(format_shared("Parsing '%s'.", line));
    data_file_message_flush();
    format_quit("Error in '%s.txt' file.", desc.name);
}

// Steps 3 to 5: the globals hold the parsed arrays and the heads their block sizes.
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
    FILE* file = text_file_open(path, "r");
    if (!file) format_quit("Cannot open '%s' file.", text_name);
    char buffer[DATA_LINE_SIZE] = "";
    int code = desc.parse(file, buffer, &context);
    text_file_close(file);
    for (int i = 0; code == 0 && desc.validate && i < *desc.groups[0].count; i++) {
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

} // namespace

int init_info(info_array_desc& desc) {
    if (!desc.always_parse && load_from_cache(desc)) {
        desc.stats.cache_reads++;
        return 0;
    }
    parse_text(desc);
    char path[1024];
    info_cache_path(desc, path, sizeof(path));
    // An older cache left in place by a failed write must not be read back as this one.
    int written = write_info_cache(desc);
    info_release_arrays(desc);
    int fd = written == 0 ? fdesc_open(path, O_RDONLY) : -1;
    if (fd < 0) format_quit("Cannot load '%s.raw' file.", desc.name);
    int read = read_info_cache(fd, desc);
    fdesc_close(fd);
    if (read != 0) format_quit("Cannot parse '%s.raw' file.", desc.name);
    return 0;
}

info_array_desc* const info_arrays[] = {
    &s_info_desc,   &ab_info_desc, &al_info_desc, &p_info_desc,  &f_info_desc,  &k_info_desc, &a_info_desc,
    &set_info_desc, &e_info_desc,  &ra_info_desc, &r_info_desc,  &re_info_desc, &d_info_desc, &ba_info_desc,
    &ow_info_desc,  &st_info_desc, &wf_info_desc, &tr_info_desc, &v_info_desc};
const int info_array_count = int(N_ELEMENTS(info_arrays));
