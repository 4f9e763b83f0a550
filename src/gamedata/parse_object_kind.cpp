// The object kind file k_info.txt: every kind's numbers, allocation, display, flags and activation.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"
#include "script/find_spell.h"

namespace {

// Reads object kinds into k_info and offers a check of their power and activation. parse_k_info
// gives data_file_parse the kind_line callback and a kind_parse holding the open record; an N line
// sets that record and the other letters write to its fields. A line before the first N line is
// refused. The name and description blocks are finished only when the whole file has parsed.
const int kind_alloc_slots = 4;

struct kind_parse {
    info_parse_context* context;
    object_kind* current;
};

// The name is stored as a new string, not joined to an earlier one. Only esp and power are reset;
// power starts at -1, so a kind without a Z line does not hold index 0.
int kind_header(kind_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_k_idx, DATA_ORDER_INCREASING, &head);
    if (err) return err;
    object_kind* k = &k_info[head.index];
    p.current = k;
    err = text_block_store(&p.context->names[0], head.name, &k->name);
    if (err) return err;
    k->esp = 0;
    k->power = -1;
    return 0;
}

// I:tval:sval:pval[:pval2 | :SPELL=name]
int kind_info(object_kind* k, char* line) {
    s32 v[4];
    const char* end;
    int n = read_line_numbers(line + 2, v, 4, &end);
    // The fourth number may be missing, because SPELL=name can stand in its place; the first three
    // are required.
    if (n < 3) return PARSE_ERROR_GENERIC;
    k->tval = byte(v[0]);
    k->sval = byte(v[1]);
    k->pval = v[2];
    // A failed fourth number leaves the cursor after its ':' (or at the end).
    if (*end == ':') end++;
    // After 65:3:0:5 pval2 is 5; after 65:3:0 it is 0. With 65:3:0:SPELL=name only three numbers
    // are read, and the first '=' on the line is the one in SPELL=, so the rest of the line is the
    // name to look up.
    if (n == 4)
        k->pval2 = v[3];
    else if (std::strncmp(end, "SPELL=", 6) == 0)
        k->pval2 = lua_find_spell(std::strchr(line, '=') + 1);
    else
        k->pval2 = 0;
    return 0;
}

int kind_numbers(object_kind* k, char* line) {
    s32 v[4];
    if (object_line_numbers(line + 2, v, 4)) return PARSE_ERROR_GENERIC;
    k->level = byte(v[0]);
    k->extra = byte(v[1]);
    k->weight = v[2];
    k->cost = v[3];
    return 0;
}

int kind_base(object_kind* k, char* line) {
    s32 v[2];
    if (object_line_numbers(line + 2, v, 2)) return PARSE_ERROR_GENERIC;
    k->btval = byte(v[0]);
    k->bsval = byte(v[1]);
    return 0;
}

// A:depth/chance:depth/chance:... ; a missing or non-positive chance is 1. The record has four slots.
int kind_allocation(object_kind* k, char* line) {
    // 5/2:20 gives depth 5 with chance 2, then depth 20 with chance 1. An empty list leaves the
    // slots as they are.
    const char* at = line + 2;
    for (int i = 0; *at; i++) {
        if (i > 0 && *at++ != ':') return PARSE_ERROR_GENERIC;
        // A fifth entry is refused before it is written past the four slots; the entries before it
        // are already stored.
        if (i == kind_alloc_slots) return PARSE_ERROR_GENERIC;
        // The end of the entry bounds the search for a slash, so in 5:20/3 the 3 is not taken as
        // the chance of depth 5.
        const char* entry_end = std::strchr(at, ':');
        if (!entry_end) entry_end = at + std::strlen(at);
        s32 depth, chance = 1;
        if (!read_line_number(&at, &depth)) return PARSE_ERROR_GENERIC;
        const char* slash = static_cast<const char*>(std::memchr(at, '/', size_t(entry_end - at)));
        if (slash) {
            const char* number = slash + 1;
            // A separate variable, so that 5/0 or an unreadable number leaves chance at 1.
            s32 given;
            if (read_line_number(&number, &given) && given > 0) chance = given;
        }
        // Jumps over whatever follows the depth, so the next turn starts on a colon or the
        // terminator.
        at = entry_end;
        k->locale[i] = byte(depth);
        k->chance[i] = byte(chance);
    }
    return 0;
}

// The bonuses are read into a local first, so an error leaves the kind unchanged.
int kind_bonuses(object_kind* k, char* line) {
    object_bonuses b;
    int err = object_line_bonuses(line + 2, &b);
    if (err) return err;
    k->ac = b.ac;
    k->dd = b.dd;
    k->ds = b.ds;
    k->to_h = b.to_h;
    k->to_d = b.to_d;
    k->to_a = b.to_a;
    return 0;
}

// The first unknown name ends the line with an error, after the names before it have been handled.
int kind_flags(object_kind* k, char* line, bool obvious) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = obvious ? grab_object_flag(&k->oflags1, &k->oflags2, &k->oflags3, &k->oflags4, &k->oflags5,
                                             &k->oesp, name, "Unknown object flag '%s'.")
                          : grab_object_flag(&k->flags1, &k->flags2, &k->flags3, &k->flags4, &k->flags5,
                                             &k->esp, name, "Unknown object flag '%s'.");
        if (err) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int kind_line(char* line, void* context) {
    kind_parse& p = *static_cast<kind_parse*>(context);
    if (line[0] == 'N') return kind_header(p, line);
    object_kind* k = p.current;
    if (!k) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &k->text, line + 2, TEXT_JOIN_SPACE);
    case 'G':
        return data_file_glyph(line, &k->d_char, &k->d_attr);
    case 'I':
        return kind_info(k, line);
    case 'W':
        return kind_numbers(k, line);
    case 'T':
        return kind_base(k, line);
    case 'Z':
        return object_line_power(line + 2, &k->power);
    case 'a':
        return object_line_activation(line + 2, &k->activate);
    case 'A':
        return kind_allocation(k, line);
    case 'P':
        return kind_bonuses(k, line);
    case 'F':
        return kind_flags(k, line, false);
    case 'f':
        return kind_flags(k, line, true);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_k_info(FILE* file, char* buffer, info_parse_context* context) {
    kind_parse p{context, nullptr};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{kind_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Power is checked first, so a bad activation is reported only when the power is valid.
int validate_object_kind(int index) {
    const object_kind& k = k_info[index];
    if (!object_power_valid(k.power)) return info_bad_reference("power", k.power);
    if (!object_activation_valid(k.activate)) return info_bad_reference("activation", k.activate);
    return 0;
}
