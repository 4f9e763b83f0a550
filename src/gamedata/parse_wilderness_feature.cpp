// The wilderness feature file wf_info.txt: the kinds of overworld cell, with the map symbol that names
// each, its level, entrance, roads, overview feature, terrain class and terrain features by height.
#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"

namespace {

// Entrances from this number on lead into dungeon type entrance - WILDERNESS_DUNGEON_ENTRANCE.
#define WILDERNESS_DUNGEON_ENTRANCE 1000

struct wild_parse {
    info_parse_context* context;
    wilderness_type_info* current;
    int index;
};

int wild_header(wild_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_wf_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    p.current = &wf_info[head.index];
    p.index = head.index;
    return text_block_add(&p.context->names[0], &p.current->name, head.name, TEXT_JOIN_PLAIN);
}

// W:level:entrance:road:feat:terrain_idx:symbol. The symbol indexes wildc2i by its unsigned code.
int wild_worth(wild_parse& p, const char* line) {
    s32 n[5];
    const char* at = nullptr;
    if (read_line_numbers(line + 2, n, 5, &at) < 5 || *at++ != ':' || !*at) return PARSE_ERROR_GENERIC;
    wilderness_type_info* w = p.current;
    w->level = n[0];
    w->entrance = u16(n[1]);
    w->road = byte(n[2]);
    w->feat = byte(n[3]);
    w->terrain_idx = byte(n[4]);
    wildc2i[static_cast<unsigned char>(*at)] = p.index;
    return 0;
}

int wild_terrain(wilderness_type_info* w, const char* line) {
    s32 n[WILDERNESS_TERRAIN_HEIGHTS];
    if (read_line_numbers(line + 2, n, WILDERNESS_TERRAIN_HEIGHTS) < WILDERNESS_TERRAIN_HEIGHTS)
        return PARSE_ERROR_GENERIC;
    for (int i = 0; i < WILDERNESS_TERRAIN_HEIGHTS; i++)
        w->terrain[i] = byte(n[i]);
    return 0;
}

int wild_flags(wilderness_type_info* w, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_wilderness_flag(&w->flags1, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int wild_line(char* line, void* context) {
    wild_parse& p = *static_cast<wild_parse*>(context);
    if (line[0] == 'N') return wild_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &p.current->text, line + 2, TEXT_JOIN_PLAIN);
    case 'W':
        return wild_worth(p, line);
    case 'X':
        return wild_terrain(p.current, line);
    case 'F':
        return wild_flags(p.current, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int wild_bad(int index, const char* what, int value) {
    data_file_message(
        format_shared("Wilderness feature %d names %s %d, which does not exist.", index, what, value));
    return info_bad_reference(what, value);
}

} // namespace

int parse_wf_info(FILE* file, char* buffer, info_parse_context* context) {
    wild_parse p{context, nullptr, 0};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{wild_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Features index f_info and a dungeon entrance d_info, both loaded before; the symbol table, checked with
// the first record, holds feature indexes. Town entrances are checked by the towns once they exist.
int validate_wilderness(int index) {
    const wilderness_type_info& w = wf_info[index];
    if (w.feat >= max_f_idx) return wild_bad(index, "feature", w.feat);
    for (byte t : w.terrain) {
        if (t >= max_f_idx) return wild_bad(index, "terrain feature", t);
    }
    if (w.entrance >= WILDERNESS_DUNGEON_ENTRANCE && w.entrance - WILDERNESS_DUNGEON_ENTRANCE >= max_d_idx)
        return wild_bad(index, "dungeon", w.entrance - WILDERNESS_DUNGEON_ENTRANCE);
    if (index == 0 && wildc2i) {
        for (int c = 0; c < WILDC2I_SIZE; c++) {
            if (wildc2i[c] < 0 || wildc2i[c] >= max_wf_idx)
                return wild_bad(index, "symbol entry", wildc2i[c]);
        }
    }
    return 0;
}
