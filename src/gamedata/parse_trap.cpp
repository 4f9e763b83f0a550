// The trap file tr_info.txt: trap kinds with their numbers, damage, colour and flags.
#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"

namespace {

// Fills tr_info from its data file. parse_tr_info runs trap_line over the lines, with a trap_parse
// holding the record chosen by the last N line and its text offset. The text block works on 32-bit
// offsets while the record keeps 16-bit ones, so trap_header widens the offset and trap_text
// writes it back after each D line.
struct trap_parse {
    info_parse_context* context;
    trap_type* current;
    u32 text; // the current record's text offset at full width
};

// The blocks' capacity keeps every offset below TRAP_BLOCK_LIMIT, so it fits the 16-bit fields.
s16 short_offset(u32 offset) {
    return s16(offset);
}

int trap_header(trap_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_t_idx, DATA_ORDER_INCREASING, &head);
    if (err) return err;
    p.current = &tr_info[head.index];
    p.text = u32(p.current->text);
    // A record that already has a name offset keeps that name, and the one on this line is not
    // stored.
    if (p.current->name) return 0;
    u32 name = 0;
    err = text_block_store(&p.context->names[0], head.name, &name);
    p.current->name = short_offset(name);
    return err;
}

int trap_text(trap_parse& p, char* line) {
    int err = text_block_add(&p.context->texts[0], &p.text, line + 2, TEXT_JOIN_PLAIN);
    p.current->text = short_offset(p.text);
    return err;
}

// I:difficulty:probability:aux1:aux2:minlevel:XdY:colour letter
int trap_info_line(trap_parse& p, char* line) {
    s32 n[5], dd, ds;
    const char* at = nullptr;
    // For I:2:100:0:0:5:2d6:w the five numbers are 2, 100, 0, 0 and 5, then dd is 2, ds is 6 and
    // at ends on 'w'. Nothing is stored until the whole line has matched.
    if (read_line_numbers(line + 2, n, 5, &at) < 5 || *at++ != ':' || !read_line_number(&at, &dd) ||
        *at++ != 'd' || !read_line_number(&at, &ds) || *at++ != ':' || !*at)
        return PARSE_ERROR_GENERIC;
    trap_type* t = p.current;
    t->difficulty = byte(n[0]);
    t->probability = s16(n[1]);
    t->aux1 = s16(n[2]);
    t->aux2 = s16(n[3]);
    t->minlevel = byte(n[4]);
    t->dd = s16(dd);
    t->ds = s16(ds);
    int attr = color_char_to_attr(*at);
    // A letter with no matching attribute is not an error; the colour is stored as 255.
    t->color = attr < 0 ? 255 : byte(attr);
    return 0;
}

int trap_flags(trap_parse& p, char* line) {
    // Flags start from zero on each F line, so the last F line of a record decides them.
    p.current->flags = 0;
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_trap_flag(&p.current->flags, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int trap_line(char* line, void* context) {
    trap_parse& p = *static_cast<trap_parse*>(context);
    if (line[0] == 'N') return trap_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return trap_text(p, line);
    case 'I':
        return trap_info_line(p, line);
    case 'F':
        return trap_flags(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_tr_info(FILE* file, char* buffer, info_parse_context* context) {
    trap_parse p{context, nullptr, 0};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{trap_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Accepts any index without looking at the record.
int validate_trap(int) {
    return 0;
}
