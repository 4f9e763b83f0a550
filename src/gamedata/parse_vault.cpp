// The vault file v_info.txt: vault plans with their kind, rating and size.
#include <cstring>

#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"

namespace {

struct vault_parse {
    info_parse_context* context;
    vault_type* current;
};

// The generator copies height rows of width characters out of the plan, so a plan of any other length
// would send it past the text.
int vault_plan_check(const vault_type* v, const char* texts) {
    size_t length = v->text ? std::strlen(texts + v->text) : 0;
    return length == size_t(v->height) * v->width ? 0 : PARSE_ERROR_GENERIC;
}

int vault_header(vault_parse& p, char* line) {
    if (p.current) {
        int err = vault_plan_check(p.current, p.context->texts[0].data);
        if (err) return err;
    }
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_v_idx, DATA_ORDER_INCREASING, &head);
    if (err) return err;
    p.current = &v_info[head.index];
    return text_block_add(&p.context->names[0], &p.current->name, head.name, TEXT_JOIN_PLAIN);
}

int vault_size(vault_parse& p, char* line) {
    s32 n[4];
    if (read_line_numbers(line + 2, n, 4) < 4) return PARSE_ERROR_GENERIC;
    p.current->type = byte(n[0]);
    p.current->rating = byte(n[1]);
    p.current->height = byte(n[2]);
    p.current->width = byte(n[3]);
    return 0;
}

// Y: fifteen numbers, kept where the record's layout puts them.
int vault_values(vault_parse& p, char* line) {
    s32 n[15];
    if (read_line_numbers(line + 2, n, 15) < 15) return PARSE_ERROR_GENERIC;
    vault_type* v = p.current;
    for (int i = 0; i < 10; i++)
        v->y_values1_10[i] = s16(n[i]);
    for (int i = 0; i < 3; i++)
        v->y_values11_13[i] = n[10 + i];
    v->y_value14 = s16(n[13]);
    v->y_value15 = byte(n[14]);
    return 0;
}

int vault_line(char* line, void* context) {
    vault_parse& p = *static_cast<vault_parse*>(context);
    if (line[0] == 'N') return vault_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &p.current->text, line + 2, TEXT_JOIN_PLAIN);
    case 'X':
        return vault_size(p, line);
    case 'Y':
        return vault_values(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_v_info(FILE* file, char* buffer, info_parse_context* context) {
    vault_parse p{context, nullptr};
    int err = data_file_parse(file, context->file_name, context->dir, buffer,
                              data_parser{vault_line, &p, DATA_SKIP_Q_T});
    if (err) return err;
    // The last vault's plan has no following header to check it.
    if (p.current && vault_plan_check(p.current, context->texts[0].data))
        return data_file_fail(PARSE_ERROR_GENERIC);
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

int validate_vault(int index) {
    return vault_plan_check(&v_info[index], v_text);
}
