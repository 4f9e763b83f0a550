// Helpers for the monster, dungeon and town file tests.
#include "world_files_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "datafile_support.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/store_info.h"

namespace {

// Appends the names to a block from offset 1 and gives each one's offset.
std::vector<u32> fill_names(std::vector<char>& block, const std::vector<std::string>& names) {
    // Offset 0 holds a lone terminator, so a zeroed name field reads as an empty string and no
    // listed name gets offset 0. The names "ab" and "c" get offsets 1 and 4.
    block.assign(1, '\0');
    std::vector<u32> offsets;
    for (const std::string& n : names) {
        offsets.push_back(u32(block.size()));
        block.insert(block.end(), n.begin(), n.end());
        block.push_back('\0');
    }
    return offsets;
}

} // namespace

// The module member is constructed before this body runs, so these limits replace any that its
// construction set.
world_module::world_module() {
    max_f_idx = 210; // the bound the reference cases are written against
    max_r_idx = 16;
    max_re_idx = 4;
    max_d_idx = 3;
    max_st_idx = 10;
    max_ow_idx = 8;
    max_ba_idx = 8;
    max_wf_idx = 8;
}

int world_module::load(info_array_desc& desc, const std::string& body) {
    module.write_edit(std::string(desc.name) + ".txt", "V:0.1.0\n" + body);
    return load_array(desc);
}

int world_module::load_sample(info_array_desc& desc) {
    std::string name = std::string(desc.name) + ".txt";
    module.copy_sample(name);
    // The files it includes come along, so the sample loads as the start-up reads it.
    std::istringstream text(read_file(std::string(VYRE_SOURCE_LIB_DIR) + "/edit/" + name));
    // An include line has "<:" in its first column and the file name right after it. Only the
    // named file is scanned, so includes inside an included file are not followed.
    for (std::string line; std::getline(text, line);)
        if (line.rfind("<:", 0) == 0) module.copy_sample(line.substr(2));
    return load_array(desc);
}

void expect_codes(world_module& m, info_array_desc& desc, const std::vector<world_code_case>& cases) {
    for (const world_code_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, so one case's messages do not carry over to the next.
        captured_messages quiet;
        EXPECT_EQ(m.load(desc, c.body), c.code);
    }
}

injected_kinds::injected_kinds(const std::vector<kind_row>& rows) {
    std::vector<std::string> texts;
    for (const kind_row& r : rows)
        texts.push_back(r.name);
    std::vector<u32> offsets = fill_names(names, texts);
    // One record more than the rows: record 0 stays zeroed, and so does every field the rows do
    // not set.
    records.assign((rows.size() + 1) * sizeof(object_kind), 0);
    object_kind* kinds = reinterpret_cast<object_kind*>(records.data());
    for (size_t i = 0; i < rows.size(); i++) {
        kinds[i + 1].tval = byte(rows[i].tval);
        kinds[i + 1].sval = byte(rows[i].sval);
        kinds[i + 1].name = offsets[i];
    }
    // The globals point into this object's vectors, which must not be resized while they are in
    // use.
    k_info = kinds;
    k_name = names.data();
    // One past the last index: two rows give 3.
    max_k_idx = u16(rows.size() + 1);
}

// Runs before the vectors are freed. Earlier values of the globals are not put back.
injected_kinds::~injected_kinds() {
    k_info = nullptr;
    k_name = nullptr;
    max_k_idx = 0;
}

injected_player_names::injected_player_names(const std::vector<std::string>& races,
                                             const std::vector<std::string>& classes) {
    std::vector<u32> r = fill_names(race_block, races);
    std::vector<u32> c = fill_names(class_block, classes);
    // Unlike the kinds, these count from 0, so the zeroed spare record comes last, and even an
    // empty list gets a record.
    race_records.assign((races.size() + 1) * sizeof(player_race), 0);
    class_records.assign((classes.size() + 1) * sizeof(player_class), 0);
    race_info = reinterpret_cast<player_race*>(race_records.data());
    class_info = reinterpret_cast<player_class*>(class_records.data());
    for (size_t i = 0; i < races.size(); i++)
        race_info[i].title = r[i];
    for (size_t i = 0; i < classes.size(); i++)
        class_info[i].title = c[i];
    rp_name = race_block.data();
    c_name = class_block.data();
    // The spare record is not counted: two races give 2.
    max_rp_idx = u16(races.size());
    max_c_idx = u16(classes.size());
}

injected_player_names::~injected_player_names() {
    race_info = nullptr;
    class_info = nullptr;
    rp_name = nullptr;
    c_name = nullptr;
    max_rp_idx = max_c_idx = 0;
}
