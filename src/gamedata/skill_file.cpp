// The skill file: skills, their tree, exclusions and influences.
#include "gamedata/skill_file.h"

#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_fields.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"

// Turns the text lines of a skill file into skill records. parse_skill_file gives data_file_parse
// the callback skill_line, which picks a handler by the line's first letter; the handlers share
// one skill_parse holding the target, the current record and the count of T lines. Tree, exclusion
// and influence lines find skills by name among the records filled so far, so the N lines of those
// skills must come first. The other record lines change the record the last N line opened.
#define SKILL_EXCLUSIVE 9999

namespace {

struct skill_parse {
    const skill_file_target* to;
    int current; // -1 before the first N line
    int t_lines; // T lines so far, for the order of the tree
};

// The action row has MAX_SKILLS entries whatever the count says.
int skill_rows(const skill_file_target& to) {
    // A count of 250 gives 200, so an index below this result fits both the record array and each
    // action row.
    return to.count < MAX_SKILLS ? to.count : MAX_SKILLS;
}

// Splits "a:b" at its first ":"; FALSE when there is none or either side is empty.
bool split_pair(char* text, char** a, char** b) {
    // Cuts the text in place, so both halves point into the caller's line. "a:b:c" gives "a" and
    // "b:c"; a refused text is left unchanged.
    char* colon = std::strchr(text, ':');
    if (!colon || colon == text || !colon[1]) return false;
    *colon = '\0';
    *a = text;
    *b = colon + 1;
    return true;
}

int skill_tree_line(skill_parse& p, char* text) {
    char* colon = std::strchr(text, ':');
    // Only the child's side must be filled. An unknown parent is not an error: the lookup's -1 is
    // stored as father.
    if (!colon || !colon[1]) return PARSE_ERROR_GENERIC;
    *colon = '\0';
    int child = skill_find_in(*p.to, colon + 1);
    if (child < 0) return PARSE_ERROR_GENERIC;
    skill_type& s = p.to->info[child];
    s.father = s16(skill_find_in(*p.to, text));
    // Counted only once the child is found, so the first accepted T line gets 1 and a refused one
    // uses up no number.
    s.order = s16(++p.t_lines);
    return 0;
}

int skill_exclusive_line(skill_parse& p, char* text) {
    char *a_name, *b_name;
    if (!split_pair(text, &a_name, &b_name)) return PARSE_ERROR_GENERIC;
    int a = skill_find_in(*p.to, a_name);
    int b = skill_find_in(*p.to, b_name);
    if (a < 0 || b < 0) return PARSE_ERROR_GENERIC;
    // Exclusion holds both ways, so both rows are written: skills 3 and 7 set action[7] of 3 and
    // action[3] of 7.
    p.to->info[a].action[b] = SKILL_EXCLUSIVE;
    p.to->info[b].action[a] = SKILL_EXCLUSIVE;
    return 0;
}

// "a:b%v": a changes b by v, pulling it up (f lines, sign 1) or pushing it down (O lines, sign -1).
int skill_influence_line(skill_parse& p, char* text, int sign) {
    char *a_name, *rest;
    if (!split_pair(text, &a_name, &rest)) return PARSE_ERROR_GENERIC;
    char* percent = std::strchr(rest, '%');
    if (!percent || percent == rest || !percent[1]) return PARSE_ERROR_GENERIC;
    *percent = '\0';
    // The influence is stored in 16 bits either way round; a number past them is refused, not wrapped.
    s32 v = 0;
    // -32768 is refused too, since an O line would negate it to 32768, which 16 bits cannot hold.
    if (!read_leading_number(percent + 1, &v) || v < -32767 || v > 32767) return PARSE_ERROR_GENERIC;
    int a = skill_find_in(*p.to, a_name);
    int b = skill_find_in(*p.to, rest);
    if (a < 0 || b < 0) return PARSE_ERROR_GENERIC;
    // One way only, unlike an exclusion: "a:b%20" stores 20 from an f line and -20 from an O line.
    p.to->info[a].action[b] = s16(sign * v);
    return 0;
}

int skill_header_line(skill_parse& p, char* text) {
    data_record_header_type h;
    int err = data_file_record_header(text, skill_rows(*p.to), DATA_ORDER_ANY, &h);
    if (err) return err;
    skill_type& s = p.to->info[h.index];
    // A record that already has a name keeps it; only a nameless one stores text in the block.
    if (!s.name) {
        err = text_block_store(p.to->names, h.name, &s.name);
        if (err) return err;
    }
    s.action_mkey = 0;
    s.dev = 0;
    // Set before the record's G line is read, so a skill without one keeps 100.
    s.random_gain_chance = 100;
    std::memset(s.action, 0, sizeof(s.action[0]) * skill_rows(*p.to));
    // Moves only after everything above succeeded, so later lines never attach to a refused
    // header.
    p.current = h.index;
    return 0;
}

int skill_action_line(skill_type& s, const skill_file_target& to, char* text) {
    char* colon = std::strchr(text, ':');
    if (!colon) return PARSE_ERROR_GENERIC;
    s32 key = 0;
    // The result is not checked: the number before the colon may be missing, while the colon
    // itself may not.
    read_line_numbers(text, &key, 1);
    s.action_mkey = s16(key);
    return text_block_add(to.texts, &s.action_desc, colon + 1, TEXT_JOIN_PLAIN);
}

int skill_flags_line(skill_type& s, char* text) {
    char* cursor = text;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_skill_flag(&s.flags1, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

// Lines of the current record.
int skill_record_line(skill_parse& p, char letter, char* text) {
    // Tested before the letter, so an unknown letter ahead of the first N line reports a missing
    // header, not an undefined directive.
    if (p.current < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    skill_type& s = p.to->info[p.current];
    s32 v = 0;
    switch (letter) {
    case 'D':
        return text_block_add(p.to->texts, &s.desc, text, TEXT_JOIN_NEWLINE);
    case 'A':
        return skill_action_line(s, *p.to, text);
    case 'I':
        if (read_line_numbers(text, &v, 1) < 1) return PARSE_ERROR_GENERIC;
        s.rate = s16(v);
        return 0;
    case 'G':
        if (read_line_numbers(text, &v, 1) < 1) return PARSE_ERROR_GENERIC;
        s.random_gain_chance = byte(v);
        return 0;
    case 'F':
        return skill_flags_line(s, text);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int skill_line(char* line, void* context) {
    skill_parse& p = *static_cast<skill_parse*>(context);
    // Skips the letter and the separator after it.
    char* text = line + 2;
    switch (line[0]) {
    case 'T':
        return skill_tree_line(p, text);
    case 'E':
        return skill_exclusive_line(p, text);
    case 'O':
        return skill_influence_line(p, text, -1);
    case 'f':
        return skill_influence_line(p, text, 1);
    case 'N':
        return skill_header_line(p, text);
    default:
        return skill_record_line(p, line[0], text);
    }
}

} // namespace

int skill_find_in(const skill_file_target& in, const char* name) {
    int rows = skill_rows(in);
    // Starts at 1, so record 0 is never found by name; name offset 0 marks a record without one.
    for (int i = 1; i < rows; i++) {
        u32 at = in.info[i].name;
        if (at && !std::strcmp(text_block_at(in.names, at), name)) return i;
    }
    return -1;
}

int parse_skill_file(FILE* file, const char* name, const char* dir, char* buffer,
                     const skill_file_target& to) {
    skill_parse p{&to, -1, 0};
    data_parser parser{skill_line, &p, 0};
    int err = data_file_parse(file, name, dir, buffer, parser);
    if (err) return err;
    // Both blocks are finished only after a parse without error; a failed parse returns before
    // this.
    text_block_finish(to.names);
    text_block_finish(to.texts);
    return 0;
}

int find_skill(const char* name) {
    // Before the skills are loaded, a lookup answers -1 like an unknown name.
    if (!s_info || !s_name) return -1;
    int rows = max_s_idx < MAX_SKILLS ? max_s_idx : MAX_SKILLS;
    for (int i = 1; i < rows; i++) {
        if (s_info[i].name && !std::strcmp(s_name + s_info[i].name, name)) return i;
    }
    return -1;
}
