// The alchemy file al_info.txt: the recipes that tie an item kind or an object flag to an essence, and
// the artifact-power table, which it leaves in the alchemy text block.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/flag_tables.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"
#include "objects/object_flags.h"

namespace {

const byte art_power_group_activation = 88;
const int art_power_race_flags = 6;

struct alchemy_parse {
    info_parse_context* context;
    int recipes; // recipes stored
    int powers;  // artifact-power records started
    art_power_type* current;
    bool race_flags_given; // the current record had its f line
};

art_power_type* art_power_at(alchemy_parse& p, int index) {
    return reinterpret_cast<art_power_type*>(p.context->texts[0].data +
                                             size_t(index) * ART_POWER_RECORD_SIZE);
}

// Stores the next recipe; reaching the array's size after storing is an error, so one entry stays free.
int alchemy_store(alchemy_parse& p, byte tval, byte sval, byte qty, int essence) {
    if (p.recipes >= max_al_idx) return PARSE_ERROR_OUT_OF_MEMORY;
    al_info[p.recipes++] = alchemist_recipe{essence, tval, sval, qty};
    return p.recipes >= max_al_idx ? PARSE_ERROR_OUT_OF_MEMORY : 0;
}

// I:tval:sval:qty:essence (cut at the first space); the essence is what follows the last ':'.
int alchemy_item_recipe(alchemy_parse& p, char* line) {
    if (char* space = std::strchr(line, ' ')) *space = '\0';
    int essence = essence_lookup(std::strrchr(line, ':') + 1);
    if (essence < 0) return PARSE_ERROR_INVALID_FLAG;
    s32 v[3];
    if (object_line_numbers(line + 2, v, 3)) return PARSE_ERROR_GENERIC;
    return alchemy_store(p, byte(v[0]), byte(v[1]), byte(v[2]), essence);
}

// a:qty:FLAG essence
int alchemy_flag_recipe(alchemy_parse& p, char* line) {
    char* flag = std::strrchr(line, ':') + 1;
    char* space = std::strchr(flag, ' ');
    if (!space) return PARSE_ERROR_GENERIC;
    *space = '\0';
    s32 qty;
    if (object_line_numbers(line + 2, &qty, 1)) return PARSE_ERROR_GENERIC;
    int number = object_flag_number(flag);
    if (number < 0) return PARSE_ERROR_GENERIC;
    int essence = essence_lookup(space + 1);
    if (essence < 0) return PARSE_ERROR_GENERIC;
    return alchemy_store(p, 0, byte(number), byte(qty), essence);
}

// The record an A line closes must have a group, a description, and an item description exactly when
// it needs an item.
bool art_power_complete(const art_power_type* a) {
    return a->group && a->desc && ((a->item_desc != 0) != (a->rtval == 0));
}

// A:group:tval:sval:pval:rqty:level:exp
int alchemy_power(alchemy_parse& p, char* line) {
    if (p.current && !art_power_complete(p.current)) return PARSE_ERROR_GENERIC;
    s32 v[7];
    if (object_line_numbers(line + 2, v, 7)) return PARSE_ERROR_GENERIC;
    // The table ends with a zero record, which must fit in the block too.
    if (size_t(p.powers + 2) * ART_POWER_RECORD_SIZE > p.context->texts[0].capacity)
        return PARSE_ERROR_OUT_OF_MEMORY;
    art_power_type* a = art_power_at(p, p.powers++);
    a->group = byte(v[0]);
    a->rtval = byte(v[1]);
    a->rsval = byte(v[2]);
    a->rpval = v[3];
    a->rqty = byte(v[4]);
    a->level = byte(v[5]);
    a->exp = v[6];
    p.current = a;
    p.race_flags_given = false;
    return 0;
}

int alchemy_activation(art_power_type* a, char* line) {
    int index = activation_lookup(line + 2);
    if (index < 0) return PARSE_ERROR_GENERIC;
    a->flag = -index;
    a->group = art_power_group_activation;
    a->rqty = 0;
    return 0;
}

int alchemy_race_flags(alchemy_parse& p, char* line) {
    art_power_type* a = p.current;
    const char* refusal = nullptr;
    if (p.race_flags_given)
        refusal = "duplicate f: entries for one corpse";
    else if (a->rtval != TV_CORPSE)
        refusal = "f: section for corpse flags only";
    else if (a->rpval != 0)
        refusal = "Can't specify r_info.txt index with f: section";
    if (refusal) {
        data_file_message(refusal);
        return PARSE_ERROR_INVALID_FLAG;
    }
    p.race_flags_given = true;
    int count = 0;
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (count == art_power_race_flags) {
            data_file_message("Limit on race flags is currently 6");
            return PARSE_ERROR_INVALID_FLAG;
        }
        int number = monster_flag_number(name);
        if (number < 0) return PARSE_ERROR_INVALID_FLAG;
        a->rflags[count++] = number;
    }
    return 0;
}

int alchemy_power_line(alchemy_parse& p, char* line) {
    art_power_type* a = p.current;
    text_block* names = &p.context->names[0];
    switch (line[0]) {
    case 'F': {
        int number = object_flag_number(line + 2);
        if (number < 0) return PARSE_ERROR_GENERIC;
        a->flag = number;
        return 0;
    }
    case 'x':
        return alchemy_activation(a, line);
    case 'f':
        return alchemy_race_flags(p, line);
    case 'D':
        return text_block_store(names, line + 2, &a->desc);
    case 'd':
        if (a->item_desc) return PARSE_ERROR_OUT_OF_MEMORY;
        return text_block_store(names, line + 2, &a->item_desc);
    case 'p':
        if (!a->rqty) return PARSE_ERROR_GENERIC;
        return text_block_store(names, line + 2, &a->item_descp);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int alchemy_line(char* line, void* context) {
    alchemy_parse& p = *static_cast<alchemy_parse*>(context);
    switch (line[0]) {
    case 'I':
        return alchemy_item_recipe(p, line);
    case 'a':
        return alchemy_flag_recipe(p, line);
    case 'A':
        return alchemy_power(p, line);
    case 'F':
    case 'x':
    case 'f':
    case 'D':
    case 'd':
    case 'p':
        if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
        return alchemy_power_line(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

// The last artifact-power record is not checked: no A line follows it.
int parse_al_info(FILE* file, char* buffer, info_parse_context* context) {
    alchemy_parse p{context, 0, 0, nullptr, false};
    int err =
        data_file_parse(file, context->file_name, context->dir, buffer, data_parser{alchemy_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    context->texts[0].fill = u32(p.powers + 1) * ART_POWER_RECORD_SIZE;
    return 0;
}

// An essence index reaches the essence table.
int validate_alchemy_recipe(int index) {
    s32 essence = al_info[index].essence;
    return essence >= 0 && essence < ESSENCE_COUNT ? 0 : info_bad_reference("essence", essence);
}
