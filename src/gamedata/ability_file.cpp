// The ability file: abilities, their costs and what they need.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_fields.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/skill_file.h"

namespace {

// Fills an ability table from text, one line at a time, through the callback ability_line that
// parse_ability_file gives the shared reader. An N line selects a record and clears its
// requirements; the D, A, I, k, a and S lines after it fill that record. An E line names both its
// abilities, so it needs no selected record. Names are looked up as each line is read, so an
// ability must already have its name stored when an a or E line mentions it.
struct ability_parse {
    const ability_file_target* to;
    int current; // -1 before the first N line
};

// Puts value in the first empty (-1) entry; a full list ignores it, as the file format allows.
void add_to_list(s16* list, int size, int value) {
    for (int i = 0; i < size; i++) {
        if (list[i] == -1) {
            list[i] = s16(value);
            return;
        }
    }
}

int ability_header_line(ability_parse& p, char* text) {
    data_record_header_type h;
    int err = data_file_record_header(text, p.to->count, DATA_ORDER_ANY, &h);
    if (err) return err;
    ability_type& a = p.to->info[h.index];
    if (!a.name) {
        err = text_block_store(p.to->names, h.name, &a.name);
        if (err) return err;
    }
    a.action_mkey = 0;
    a.acquired = 0;
    // -1 marks a free slot. A second N line for the same ability keeps its name but empties these
    // lists, including what E lines had put there.
    for (int i = 0; i < ABILITY_NEEDS; i++) {
        a.need_skills[i] = -1;
        a.need_abilities[i] = -1;
        a.forbid_abilities[i] = -1;
    }
    for (s16& stat : a.need_stats)
        stat = -1;
    p.current = h.index;
    return 0;
}

int ability_skill_line(ability_type& a, char* text) {
    char* colon = std::strchr(text, ':');
    s32 level = 0;
    // The text is a level, a colon and a skill name: "10:Magic" asks for level 10 in the skill
    // find_skill returns for "Magic". A missing number or an empty name is an error.
    if (!colon || !colon[1] || read_line_numbers(text, &level, 1) < 1) return PARSE_ERROR_GENERIC;
    int skill = find_skill(colon + 1);
    if (skill < 0) return PARSE_ERROR_GENERIC;
    for (int i = 0; i < ABILITY_NEEDS; i++) {
        // Skill and level share one slot index, so a level means something only where need_skills
        // is not -1. When no slot is free the pair is dropped without an error.
        if (a.need_skills[i] == -1) {
            a.need_skills[i] = s16(skill);
            a.need_skill_levels[i] = s16(level);
            break;
        }
    }
    return 0;
}

int ability_stat_line(ability_type& a, char* text) {
    char* colon = std::strchr(text, ':');
    s32 value = 0;
    if (!colon || read_line_numbers(text, &value, 1) < 1) return PARSE_ERROR_GENERIC;
    int stat = stat_lookup(colon + 1);
    // The stat number is itself the index, so it is bounded here before the write, and a repeated
    // S line for one stat replaces the earlier value.
    if (stat < 0 || stat >= int(N_ELEMENTS(a.need_stats))) return PARSE_ERROR_GENERIC;
    a.need_stats[stat] = s16(value);
    return 0;
}

int ability_forbid_line(ability_parse& p, char* text) {
    char* colon = std::strchr(text, ':');
    if (!colon) return PARSE_ERROR_GENERIC;
    *colon = '\0';
    int a = ability_find_in(*p.to, text);
    int b = ability_find_in(*p.to, colon + 1);
    if (a < 0 || b < 0) return PARSE_ERROR_GENERIC;
    // Recorded on both sides, so the exclusion is found from either ability. If one list is full,
    // the other still gets its entry.
    add_to_list(p.to->info[a].forbid_abilities, ABILITY_NEEDS, b);
    add_to_list(p.to->info[b].forbid_abilities, ABILITY_NEEDS, a);
    return 0;
}

int ability_record_line(ability_parse& p, char letter, char* text) {
    if (p.current < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    ability_type& a = p.to->info[p.current];
    s32 v = 0;
    int need = -1;
    switch (letter) {
    case 'D':
        return text_block_add(p.to->texts, &a.desc, text, TEXT_JOIN_NEWLINE);
    case 'A': {
        char* colon = std::strchr(text, ':');
        if (!colon) return PARSE_ERROR_GENERIC;
        read_line_numbers(text, &v, 1);
        a.action_mkey = s16(v);
        // Further A lines extend the description but replace action_mkey.
        return text_block_add(p.to->texts, &a.action_desc, colon + 1, TEXT_JOIN_PLAIN);
    }
    case 'I':
        if (read_line_numbers(text, &v, 1) < 1) return PARSE_ERROR_GENERIC;
        a.cost = s16(v);
        return 0;
    case 'k':
        return ability_skill_line(a, text);
    case 'a':
        need = ability_find_in(*p.to, text);
        if (need < 0) return PARSE_ERROR_GENERIC;
        add_to_list(a.need_abilities, ABILITY_NEEDS, need);
        return 0;
    case 'S':
        return ability_stat_line(a, text);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int ability_line(char* line, void* context) {
    ability_parse& p = *static_cast<ability_parse*>(context);
    switch (line[0]) {
    case 'N':
        return ability_header_line(p, line + 2);
    case 'E':
        return ability_forbid_line(p, line + 2);
    case 'D':
    case 'A':
    case 'I':
    case 'k':
    case 'a':
    case 'S':
        return ability_record_line(p, line[0], line + 2);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

// Searches the tables being filled, where find_ability uses the global ones. The match is exact,
// including case, and the lowest index wins.
int ability_find_in(const ability_file_target& in, const char* name) {
    for (int i = 0; i < in.count; i++) {
        // Offset 0 means the record has no name yet, so it is skipped.
        u32 at = in.info[i].name;
        if (at && !std::strcmp(text_block_at(in.names, at), name)) return i;
    }
    return -1;
}

int parse_ability_file(FILE* file, const char* name, const char* dir, char* buffer,
                       const ability_file_target& to) {
    ability_parse p{&to, -1};
    data_parser parser{ability_line, &p, 0};
    int err = data_file_parse(file, name, dir, buffer, parser);
    // An error leaves the target partly filled and its text blocks unfinished.
    if (err) return err;
    text_block_finish(to.names);
    text_block_finish(to.texts);
    return 0;
}

int find_ability(const char* name) {
    // Before the global tables exist, every name counts as not found.
    if (!ab_info || !ab_name) return -1;
    for (int i = 0; i < max_ab_idx; i++) {
        if (ab_info[i].name && !std::strcmp(ab_name + ab_info[i].name, name)) return i;
    }
    return -1;
}
