// Helpers for the skill, ability and player file tests.
#include "player_data_support.h"

#include "foundation/files.h"
#include "gamedata/datafile.h"
#include "support/temp_dir.h"

info_blocks::info_blocks()
{
    text_block_init(&name_block, names.data(), u32(names.size()));
    text_block_init(&text_block_, texts.data(), u32(texts.size()));
}

int parse_text(const std::string& file_name, const std::string& text,
               const std::function<int(FILE*, const char*, const char*, char*)>& parse)
{
    temp_dir dir;
    std::string path = dir.write(file_name, text);
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return -1;
    char line[DATA_LINE_SIZE] = {};
    int err = parse(file, file_name.c_str(), dir.path.c_str(), line);
    std::fclose(file);
    return err;
}

int skill_fixture::parse(const std::string& text)
{
    skill_file_target to = target();
    return parse_text("s_info.txt", text, [&](FILE* f, const char* n, const char* d, char* b) {
        return parse_skill_file(f, n, d, b, to);
    });
}

void skill_fixture::install()
{
    s_info = info.data();
    s_name = names.data();
    s_text = texts.data();
    max_s_idx = u16(info.size());
}

skill_fixture::~skill_fixture()
{
    if (s_info == info.data()) {
        s_info = nullptr;
        s_name = s_text = nullptr;
        max_s_idx = 0;
    }
}

int ability_fixture::parse(const std::string& text)
{
    ability_file_target to = target();
    return parse_text("ab_info.txt", text, [&](FILE* f, const char* n, const char* d, char* b) {
        return parse_ability_file(f, n, d, b, to);
    });
}

void ability_fixture::install()
{
    ab_info = info.data();
    ab_name = names.data();
    ab_text = texts.data();
    max_ab_idx = u16(info.size());
}

ability_fixture::~ability_fixture()
{
    if (ab_info == info.data()) {
        ab_info = nullptr;
        ab_name = ab_text = nullptr;
        max_ab_idx = 0;
    }
}
