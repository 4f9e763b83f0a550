// The level description file of the current level, through every question asked of it.
#include "cave/level_state.h"
#include "fuzz_support.h"
#include "gamedata/cave_info.h"
#include "gamedata/level_desc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_start_once();
    current_dungeon_idx = 1;
    // Falls back to level 1 while d_info is null. Both globals must be set before the file name is
    // asked for, since the name is made for the current level.
    dun_level = d_info ? d_info[1].mindepth : 1;
    char name[64];
    level_desc_file_name(name, sizeof name);
    fuzz_write(std::string("dngn/") + name, data, size);
    fuzz_run([] {
        // The text getters share this one buffer, each overwriting the last; the answers are
        // dropped, as only the reading is under test.
        char text[LEVEL_DESC_LINE_SIZE];
        get_branch();
        get_fbranch();
        get_flevel();
        get_dungeon_save(text);
        get_dungeon_generator(text);
        get_dungeon_special(text);
        get_dungeon_name(text);
        get_level_desc(text);
        get_level_flags();
    });
    return 0;
}
