// Helpers for the skill, ability and player file tests.
#include "player_data_support.h"

#include "foundation/files.h"
#include "gamedata/datafile.h"
#include "support/temp_dir.h"

// Gives the file parsers buffers to fill and lets tests install those buffers as the loaded
// arrays. A fixture's parse wraps its vectors in a target and passes a callback to parse_text,
// which writes the text to a temporary folder and runs the parser on it. The player fixture
// installs its skills and abilities first, because player lines refer to them by name.
info_blocks::info_blocks() {
    text_block_init(&name_block, names.data(), u32(names.size()));
    text_block_init(&text_block_, texts.data(), u32(texts.size()));
}

// Returns -1 if the file cannot be opened, without calling parse. The callback gets the file, its
// name, the folder and a line buffer, and the folder object lives until the callback has returned.
int parse_text(const std::string& file_name, const std::string& text,
               const std::function<int(FILE*, const char*, const char*, char*)>& parse) {
    temp_dir dir;
    std::string path = dir.write(file_name, text);
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return -1;
    char line[DATA_LINE_SIZE] = {};
    int err = parse(file, file_name.c_str(), dir.path.c_str(), line);
    std::fclose(file);
    return err;
}

int skill_fixture::parse(const std::string& text) {
    skill_file_target to = target();
    return parse_text("s_info.txt", text, [&](FILE* f, const char* n, const char* d, char* b) {
        return parse_skill_file(f, n, d, b, to);
    });
}

// The globals point into the vectors and nothing is copied, so info must not be resized while it
// is installed.
void skill_fixture::install() {
    s_info = info.data();
    s_name = names.data();
    s_text = texts.data();
    max_s_idx = u16(info.size());
}

skill_fixture::~skill_fixture() {
    // Clears the globals only if they still point here. With two fixtures in one test, the second
    // installs over the first and is destroyed first; the first then finds a null pointer and does
    // nothing.
    if (s_info == info.data()) {
        s_info = nullptr;
        s_name = s_text = nullptr;
        max_s_idx = 0;
    }
}

int ability_fixture::parse(const std::string& text) {
    ability_file_target to = target();
    return parse_text("ab_info.txt", text, [&](FILE* f, const char* n, const char* d, char* b) {
        return parse_ability_file(f, n, d, b, to);
    });
}

void ability_fixture::install() {
    ab_info = info.data();
    ab_name = names.data();
    ab_text = texts.data();
    max_ab_idx = u16(info.size());
}

ability_fixture::~ability_fixture() {
    if (ab_info == info.data()) {
        ab_info = nullptr;
        ab_name = ab_text = nullptr;
        max_ab_idx = 0;
    }
}

#include "gamedata/startup_tables.h"

// Each meta class gets a row of class_count slots in meta_lists. With 2 metas and 3 classes that
// is 6 slots, and the row of meta 1 starts at slot 3.
player_file_fixture::player_file_fixture(int race_count, int subrace_count, int class_count, int hist_count,
                                         int meta_count)
    : races(race_count), subraces(subrace_count), classes(class_count), history(hist_count),
      metas(meta_count), meta_lists(size_t(meta_count) * class_count) {
    init_power_table();
    init_god_table();
    // The tests count on these indices: Combat is read back at 16, Sword-mastery at 18, Heavy
    // Blows as 3 and Far Reach as 8.
    skills.parse("V:0.0.1\nN:16:Combat\nN:15:Magic\nN:30:Misc\nN:18:Sword-mastery\n");
    skills.install();
    abilities.parse("V:0.0.1\nN:3:Heavy Blows\nN:8:Far Reach\n");
    abilities.install();
}

// The values are matched by position, so their order must follow the members of
// player_file_target. The target only borrows the buffers.
player_file_target player_file_fixture::target() {
    return {races.data(),
            int(races.size()),
            &race_blocks.name_block,
            &race_blocks.text_block_,
            subraces.data(),
            int(subraces.size()),
            &subrace_blocks.name_block,
            &subrace_blocks.text_block_,
            classes.data(),
            int(classes.size()),
            &class_blocks.name_block,
            &class_blocks.text_block_,
            history.data(),
            int(history.size()),
            metas.data(),
            int(metas.size()),
            meta_lists.data(),
            gen_base,
            gen_mod,
            gen_basem,
            gen_modm};
}

int player_file_fixture::parse(const std::string& lines) {
    player_file_target to = target();
    return parse_text("p_info.txt", "V:0.0.1\n" + lines, [&](FILE* f, const char* n, const char* d, char* b) {
        return parse_player_file(f, n, d, b, to);
    });
}

// Reads an existing file as it is: no version line is added and the folder name is empty.
int player_file_fixture::parse_file(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return -1;
    char line[DATA_LINE_SIZE] = {};
    int err = parse_player_file(file, "p_info.txt", "", line, target());
    std::fclose(file);
    return err;
}
