// The ego-item file e_info.txt: kinds an ego applies to, bonus limits, restrictions and flag slots.
#include <cstring>
#include <initializer_list>

#include "gamedata/datafile.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"

namespace {

// Reads ego-item records into e_info one line at a time and checks the references they hold.
// parse_e_info hands data_file_parse the ego_line callback with one ego_parse, which carries the
// open record and two counters from line to line. An N line opens a record and resets both
// counters; the other letters fill that record. Each R line opens a flag slot, and the F and f
// lines after it go into that slot, so their order matters.
struct ego_parse {
    info_parse_context* context;
    ego_item_type* current;
    int ranges; // kind ranges filled
    int slot;   // current flag slot, -1 before the first R line of the record
};

// Non-decreasing order lets an index come up again. A reopened record loses its kinds, chances and
// F flags here, while its level, cost and limits stand until a W or C line replaces them.
int ego_header(ego_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_e_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    ego_item_type* e = &e_info[head.index];
    p.current = e;
    // A reopened record's name is the last one stored, so the new name extends it.
    err = text_block_add(&p.context->names[0], &e->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    e->power = -1;
    // Every byte becomes 255, so a range that no T line fills does not read as tval 0.
    std::memset(e->tval, 255, sizeof(e->tval));
    std::memset(e->rar, 0, sizeof(e->rar));
    // Inside the loop each array is a bare pointer, so the size comes from EGO_FLAG_SLOTS; sizeof
    // would give the size of the pointer.
    for (u32* words : {e->flags1, e->flags2, e->flags3, e->flags4, e->flags5, e->esp})
        std::memset(words, 0, sizeof(u32) * EGO_FLAG_SLOTS);
    p.ranges = 0;
    p.slot = -1;
    return 0;
}

int ego_slot(ego_parse& p, char* line) {
    s32 chance;
    if (object_line_numbers(line + 2, &chance, 1)) return PARSE_ERROR_GENERIC;
    // Tests the slot about to open, before the counter moves, so p.slot stays a valid index into
    // rar and the flag arrays even when there are too many R lines.
    if (p.slot + 1 >= EGO_FLAG_SLOTS) return PARSE_ERROR_GENERIC;
    p.slot++;
    p.current->rar[p.slot] = byte(chance);
    return 0;
}

// X:position:number:rating; B puts the ego name before the kind's; the middle number is not kept.
int ego_position(ego_item_type* e, char* line) {
    s32 v[2];
    // The tests run left to right, so a line that ends before the position letter is rejected
    // without reading line[3] or line + 4.
    if (!line[2] || line[3] != ':' || object_line_numbers(line + 4, v, 2)) return PARSE_ERROR_GENERIC;
    e->before = line[2] == 'B';
    e->rating = byte(v[1]);
    return 0;
}

// W:level:rarity:mrarity:cost. The numbers go to a local array first, so a line that fails leaves
// the record as it was.
int ego_numbers(ego_item_type* e, char* line) {
    s32 v[4];
    if (object_line_numbers(line + 2, v, 4)) return PARSE_ERROR_GENERIC;
    e->level = byte(v[0]);
    e->rarity = byte(v[1]);
    e->mrarity = byte(v[2]);
    e->cost = v[3];
    return 0;
}

int ego_limits(ego_item_type* e, char* line) {
    s32 v[4];
    if (object_line_numbers(line + 2, v, 4)) return PARSE_ERROR_GENERIC;
    e->max_to_h = s16(v[0]);
    e->max_to_d = s16(v[1]);
    e->max_to_a = s16(v[2]);
    e->max_pval = v[3];
    return 0;
}

// r:N:flags the base object must have, r:F:flags it must not.
int ego_restrict(ego_item_type* e, char* line) {
    bool need = line[2] == 'N';
    if (!need && line[2] != 'F') return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    if (line[3] != ':') return PARSE_ERROR_GENERIC;
    const char* fmt = "Unknown ego-item restrict flag '%s'.";
    char* cursor = line + 4;
    while (char* name = flag_line_next(&cursor)) {
        int err = need ? grab_object_flag(&e->need_flags1, &e->need_flags2, &e->need_flags3, &e->need_flags4,
                                          &e->need_flags5, &e->need_esp, name, fmt)
                       : grab_object_flag(&e->forbid_flags1, &e->forbid_flags2, &e->forbid_flags3,
                                          &e->forbid_flags4, &e->forbid_flags5, &e->forbid_esp, name, fmt);
        if (err) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

// Several F and f lines may follow one R line, and all go to its slot. The two letters fill
// different words, flags or oflags, but share fego[s].
int ego_flags(ego_parse& p, char* line, bool obvious) {
    // Without this test an F line before the first R line would index the arrays with -1.
    if (p.slot < 0) return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    ego_item_type* e = p.current;
    int s = p.slot;
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = obvious ? grab_ego_flag(&e->oflags1[s], &e->oflags2[s], &e->oflags3[s], &e->oflags4[s],
                                          &e->oflags5[s], &e->oesp[s], &e->fego[s], name)
                          : grab_ego_flag(&e->flags1[s], &e->flags2[s], &e->flags3[s], &e->flags4[s],
                                          &e->flags5[s], &e->esp[s], &e->fego[s], name);
        if (err) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int ego_line(char* line, void* context) {
    ego_parse& p = *static_cast<ego_parse*>(context);
    if (line[0] == 'N') return ego_header(p, line);
    ego_item_type* e = p.current;
    if (!e) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'T':
        return object_line_kind_range(line + 2, e->tval, e->min_sval, e->max_sval, &p.ranges,
                                      EGO_KIND_RANGES);
    case 'R':
        return ego_slot(p, line);
    case 'X':
        return ego_position(e, line);
    case 'W':
        return ego_numbers(e, line);
    case 'C':
        return ego_limits(e, line);
    case 'Z':
        return object_line_power(line + 2, &e->power);
    case 'a':
        return object_line_activation(line + 2, &e->activate);
    case 'r':
        return ego_restrict(e, line);
    case 'F':
        return ego_flags(p, line, false);
    case 'f':
        return ego_flags(p, line, true);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_e_info(FILE* file, char* buffer, info_parse_context* context) {
    ego_parse p{context, nullptr, 0, -1};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{ego_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Reports the first bad reference only, so a wrong power hides a wrong activation.
int validate_ego_item(int index) {
    const ego_item_type& e = e_info[index];
    if (!object_power_valid(e.power)) return info_bad_reference("power", e.power);
    if (!object_activation_valid(e.activate)) return info_bad_reference("activation", e.activate);
    return 0;
}
