// Helpers for the object-family file tests.
#include "object_files_support.h"

#include "foundation/files.h"
#include "foundation/script_host.h"
#include "gamedata/datafile.h"
#include "gamedata/startup_tables.h"

// Parses a text through an array's descriptor and keeps the result reachable while the object
// lives. The constructor swaps in the given count, run writes the files, acquires buffers, parses
// and validates, and the destructor releases the arrays before it puts the old count back.
info_array_parse::info_array_parse(info_array_desc& array, u16* count_of, u16 count_now)
    : desc(array), count(count_of), saved_count(*count_of) {
    *count = count_now;
    init_power_table();
}

info_array_parse::~info_array_parse() {
    info_release_arrays(desc);
    *count = saved_count;
}

int info_array_parse::run(const std::string& text, const std::map<std::string, std::string>& includes) {
    std::string file_name = std::string(desc.name) + ".txt";
    std::string path = dir.write(file_name, text);
    for (const auto& [name, body] : includes)
        dir.write(name, body);
    info_acquire_parse_buffers(desc);
    // One object may run several texts in turn, so a fresh context keeps what an earlier parse
    // left from reaching this one.
    context = info_parse_context{};
    context.file_name = file_name.c_str();
    context.dir = dir.path.c_str();
    const info_group_desc& group = desc.groups[0];
    if (group.names) text_block_init(&context.names[0], *group.names, group.name_capacity);
    if (group.texts) text_block_init(&context.texts[0], *group.texts, group.text_capacity);
    FILE* file = text_file_open(path.c_str(), "r");
    if (!file) return -1;
    int code = desc.parse(file, line, &context);
    text_file_close(file);
    // Records are checked only after a parse that returned 0, and the loop ends at the first code
    // that is not 0.
    for (int i = 0; code == 0 && desc.validate && i < *count; i++)
        code = desc.validate(i);
    return code;
}

std::string info_array_parse::name(u32 offset) const {
    return text_block_at(&context.names[0], offset);
}
std::string info_array_parse::text(u32 offset) const {
    return text_block_at(&context.texts[0], offset);
}

find_spell_script::find_spell_script() {
    exec_lua(
        "function find_spell(name) if name == 'Fire Bolt' then return 7 elseif name == 'Heal' then return 0 "
        "end return -1 end");
}

// Setting the global to nil removes the function, which matters to the kind test that expects
// none.
find_spell_script::~find_spell_script() {
    exec_lua("find_spell = nil");
}
