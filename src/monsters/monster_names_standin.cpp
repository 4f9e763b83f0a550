// Stand-ins until monster names are built: "it" for a monster, and a race's name with "a" or "an".
#include <cstdio>
#include <cstring>

#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_names.h"

void describe_monster(char* desc, const monster_type*, int) {
    std::snprintf(desc, MONSTER_DESC_SIZE, "it");
}

void monster_race_desc(char* desc, int r_idx, int) {
    const char* name = r_name && r_info && r_idx > 0 && r_idx < max_r_idx ? r_name + r_info[r_idx].name : "";
    bool vowel = name[0] && std::strchr("AEIOUaeiou", name[0]);
    std::snprintf(desc, MONSTER_DESC_SIZE, "%s%s", vowel ? "an " : "a ", name);
}
