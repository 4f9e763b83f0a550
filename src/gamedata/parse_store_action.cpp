// The store action file ba_info.txt: the actions offered in stores and buildings, with their costs, keys,
// action codes and access rules.
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/store_info.h"
#include "gamedata/world_loaders.h"

namespace {

struct action_parse {
    info_parse_context* context;
    store_action_type* current;
};

int action_header(action_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_ba_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    p.current = &ba_info[head.index];
    return text_block_add(&p.context->names[0], &p.current->name, head.name, TEXT_JOIN_PLAIN);
}

// C:hated:neutral:liked, kept as hated, liked, neutral (as for owners).
int action_costs(store_action_type* a, const char* line) {
    s32 n[3];
    if (read_line_numbers(line + 2, n, 3) < 3) return PARSE_ERROR_GENERIC;
    a->costs[0] = s16(n[0]);
    a->costs[2] = s16(n[1]);
    a->costs[1] = s16(n[2]);
    return 0;
}

// I:action:access:letter, with an optional :letter2.
int action_info_line(store_action_type* a, const char* line) {
    s32 n[2];
    const char* at = nullptr;
    // The tests run in order: at is followed only once both numbers are read, and it must then
    // stand on a colon with a letter after it.
    if (read_line_numbers(line + 2, n, 2, &at) < 2 || *at++ != ':' || !*at) return PARSE_ERROR_GENERIC;
    a->action = s16(n[0]);
    a->access = s16(n[1]);
    a->letter = at[0];
    // I:5:0:a:b gives letter 'a' and letter2 'b'; I:5:0:a and I:5:0:a: both give letter2 0.
    a->letter2 = (at[1] == ':' && at[2]) ? at[2] : 0;
    return 0;
}

int action_line(char* line, void* context) {
    action_parse& p = *static_cast<action_parse*>(context);
    if (line[0] == 'N') return action_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'C':
        return action_costs(p.current, line);
    case 'I':
        return action_info_line(p.current, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_ba_info(FILE* file, char* buffer, info_parse_context* context) {
    action_parse p{context, nullptr};
    int err =
        data_file_parse(file, context->file_name, context->dir, buffer, data_parser{action_line, &p, 0});
    if (err) return err;
    // Reached only when the whole file parsed; on an error the names block is left unfinished.
    text_block_finish(&context->names[0]);
    return 0;
}
