// The item-set file set_info.txt: artifacts grouped into sets, with what each member gives by the
// number of pieces worn.
#include <cstring>

#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"

namespace {

struct set_parse {
    info_parse_context* context;
    set_type* current;
    int member; // current member of the record
    int pieces; // current piece count, 0-based
};

int set_header(set_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_set_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    set_type* s = &set_info[head.index];
    p.current = s;
    // A reopened record's name is the last one stored, so the new name extends it.
    err = text_block_add(&p.context->names[0], &s->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    s->num = 0;
    s->num_used = 0;
    std::memset(s->arts, 0, sizeof(s->arts));
    p.member = 0;
    p.pieces = 0;
    return 0;
}

// Whether index names an artifact record; one left unused is the file's business, not an index fault.
bool set_artifact_exists(s32 a_idx) {
    return a_idx > 0 && a_idx < max_a_idx;
}

// P:a_idx:pieces:pval. A member is found by its artifact among those listed so far, or added.
int set_piece(set_parse& p, char* line) {
    s32 v[3];
    if (object_line_numbers(line + 2, v, 3)) return PARSE_ERROR_GENERIC;
    s32 a_idx = v[0], pieces = v[1];
    set_type* s = p.current;
    if (!set_artifact_exists(a_idx)) {
        data_file_message(format_shared("Set %d names artifact %d, which does not exist.", error_idx, a_idx));
        return PARSE_ERROR_OBSOLETE_FILE;
    }
    if (pieces < 1 || pieces > SET_MEMBERS) return PARSE_ERROR_GENERIC;
    int m = 0;
    while (m < s->num && s->arts[m].a_idx != a_idx)
        m++;
    if (m == s->num) {
        if (s->num >= SET_MEMBERS) return PARSE_ERROR_GENERIC;
        s->num++;
        s->arts[m].a_idx = s16(a_idx);
    }
    s->arts[m].pval[pieces - 1] = s16(v[2]);
    p.member = m;
    p.pieces = pieces - 1;
    return 0;
}

int set_flags(set_parse& p, char* line) {
    set_member& m = p.current->arts[p.member];
    int n = p.pieces;
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_object_flag(&m.flags1[n], &m.flags2[n], &m.flags3[n], &m.flags4[n], &m.flags5[n], &m.esp[n],
                             name, "Unknown object flag '%s'."))
            return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int set_line(char* line, void* context) {
    set_parse& p = *static_cast<set_parse*>(context);
    if (line[0] == 'N') return set_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &p.current->desc, line + 2, TEXT_JOIN_PLAIN);
    case 'P':
        return set_piece(p, line);
    case 'F':
        return set_flags(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_set_info(FILE* file, char* buffer, info_parse_context* context) {
    set_parse p{context, nullptr, 0, 0};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{set_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Every member of a set names a loaded artifact (its index is used to reach a_info).
int validate_set(int index) {
    const set_type& s = set_info[index];
    if (s.num > SET_MEMBERS) return info_bad_reference("member count", s.num);
    for (int m = 0; m < s.num; m++) {
        if (!set_artifact_exists(s.arts[m].a_idx)) return info_bad_reference("artifact", s.arts[m].a_idx);
    }
    return 0;
}
