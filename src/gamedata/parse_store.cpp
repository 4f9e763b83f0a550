// The store file st_info.txt: store and building types with their stock tables, owners, actions,
// display and flags.
#include <cstring>

#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"
#include "objects/lookup_kind.h"

namespace {

// Kinds at or above this mean "any kind of tval kind - STORE_KIND_TVAL".
#define STORE_KIND_TVAL 10000
#define STORE_TVAL_MAX 255

struct store_parse {
    info_parse_context* context;
    store_info_type* current;
    int position; // next stock-table entry of the current record
};

int store_header(store_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_st_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    p.current = &st_info[head.index];
    p.position = 0;
    return text_block_add(&p.context->names[0], &p.current->name, head.name, TEXT_JOIN_PLAIN);
}

// The table has room for STORE_STOCK_TABLE entries; one more is refused.
int store_stock(store_parse& p, s16 kind, s32 chance) {
    if (p.position >= STORE_STOCK_TABLE) return PARSE_ERROR_OUT_OF_MEMORY;
    store_stock_entry& e = p.current->stock_table[p.position++];
    e.kind = kind;
    e.chance = s16(chance);
    p.current->stock_table_num = byte(p.position);
    return 0;
}

// I:chance:item name, the kind found by name without regard to case (0 when none).
int store_item(store_parse& p, char* line) {
    char* colon = std::strchr(line + 2, ':');
    if (!colon || !colon[1]) return PARSE_ERROR_GENERIC;
    const char* at = line + 2;
    s32 chance = 0;
    read_line_number(&at, &chance);
    return store_stock(p, s16(test_item_name(colon + 1)), chance);
}

// T:chance:tval:sval; an sval of 256 or more stands for every kind of the tval.
int store_tval(store_parse& p, const char* line) {
    s32 n[3];
    if (read_line_numbers(line + 2, n, 3) < 3) return PARSE_ERROR_GENERIC;
    // "Any kind of the tval" must still read back as a tval.
    if (n[2] >= 256 && (n[1] < 0 || n[1] > STORE_TVAL_MAX)) return PARSE_ERROR_GENERIC;
    s16 kind = n[2] < 256 ? lookup_kind(n[1], n[2]) : s16(STORE_KIND_TVAL + n[1]);
    return store_stock(p, kind, n[0]);
}

int store_numbers(const char* line, s16* out, int count) {
    s32 n[STORE_ACTIONS];
    if (read_line_numbers(line + 2, n, count) < count) return PARSE_ERROR_GENERIC;
    for (int i = 0; i < count; i++)
        out[i] = s16(n[i]);
    return 0;
}

int store_slots(store_info_type* s, const char* line) {
    s32 n;
    if (read_line_numbers(line + 2, &n, 1) < 1) return PARSE_ERROR_GENERIC;
    s->stock_max = s16(n > STORE_MAX_STOCK ? STORE_MAX_STOCK : n);
    return 0;
}

int store_flags(store_info_type* s, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_store_flag(&s->flags1, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int store_line(char* line, void* context) {
    store_parse& p = *static_cast<store_parse*>(context);
    if (line[0] == 'N') return store_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    store_info_type* s = p.current;
    switch (line[0]) {
    case 'I':
        return store_item(p, line);
    case 'T':
        return store_tval(p, line);
    case 'G':
        return data_file_glyph(line, &s->d_char, &s->d_attr);
    case 'A':
        return store_numbers(line, s->actions, STORE_ACTIONS);
    case 'F':
        return store_flags(s, line);
    case 'O':
        return store_numbers(line, s->owners, STORE_OWNERS);
    case 'W':
        return store_slots(s, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int store_bad(int index, const char* what, int value) {
    data_file_message(format_shared("Store %d names %s %d, which does not exist.", index, what, value));
    return info_bad_reference(what, value);
}

bool stock_kind_ok(s16 kind) {
    if (kind >= STORE_KIND_TVAL) return kind <= STORE_KIND_TVAL + STORE_TVAL_MAX;
    return kind == 0 || (kind > 0 && kind < max_k_idx); // 0: no kind matched
}

} // namespace

int parse_st_info(FILE* file, char* buffer, info_parse_context* context) {
    store_parse p{context, nullptr, 0};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{store_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    return 0;
}

// Owners and actions index ow_info and ba_info, loaded before the stores; stock kinds index k_info.
int validate_store(int index) {
    const store_info_type& s = st_info[index];
    for (s16 o : s.owners) {
        if (o < 0 || o >= max_ow_idx) return store_bad(index, "owner", o);
    }
    for (s16 a : s.actions) {
        if (a < 0 || a >= max_ba_idx) return store_bad(index, "action", a);
    }
    if (s.stock_table_num > STORE_STOCK_TABLE) return store_bad(index, "stock entry", s.stock_table_num);
    for (int i = 0; i < s.stock_table_num; i++) {
        if (!stock_kind_ok(s.stock_table[i].kind))
            return store_bad(index, "object kind", s.stock_table[i].kind);
    }
    if (s.stock_max < 0 || s.stock_max > STORE_MAX_STOCK)
        return store_bad(index, "item slot count", s.stock_max);
    return 0;
}
