// The random-artifact part file ra_info.txt: the parts random artifacts are built from, and the table
// of power rolls that sizes one.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"

namespace {

struct randart_parse {
    randart_part_type* current;
    int ranges; // kind ranges filled
    int rolls;  // ra_gen entries filled
};

// N:index; anything after the index is ignored, so the header reader (which wants a name) is not used.
int randart_header(randart_parse& p, char* line) {
    const char* at = line + 2;
    s32 index;
    if (!read_line_number(&at, &index)) index = 0;
    if (index < 0 || index >= max_ra_idx) return PARSE_ERROR_OBSOLETE_FILE;
    if (index < error_idx) return PARSE_ERROR_NON_SEQUENTIAL_RECORDS;
    error_idx = index;
    randart_part_type* ra = &ra_info[index];
    p.current = ra;
    ra->power = -1;
    std::memset(ra->tval, 255, sizeof(ra->tval));
    ra->flags1 = ra->flags2 = ra->flags3 = ra->flags4 = ra->flags5 = ra->esp = 0;
    ra->fego = 0;
    p.ranges = 0;
    return 0;
}

// G:active:XdY:plus, the next power roll.
int randart_roll(randart_parse& p, char* line) {
    const char* at = line + 2;
    s32 active, dice, sides, plus;
    if (!read_line_number(&at, &active) || *at++ != ':' || !object_line_dice(&at, &dice, &sides) ||
        *at++ != ':' || !read_line_number(&at, &plus))
        return PARSE_ERROR_GENERIC;
    if (p.rolls >= RANDART_GEN_MAX) return PARSE_ERROR_GENERIC;
    ra_gen[p.rolls++] = randart_gen_type{active, dice, sides, plus};
    return 0;
}

int randart_value(randart_part_type* ra, char* line) {
    s32 v[2];
    if (object_line_numbers(line + 2, v, 2)) return PARSE_ERROR_GENERIC;
    ra->value = v[0];
    ra->max = s16(v[1]);
    return 0;
}

int randart_numbers(randart_part_type* ra, char* line) {
    s32 v[3];
    if (object_line_numbers(line + 2, v, 3)) return PARSE_ERROR_GENERIC;
    ra->level = byte(v[0]);
    ra->rarity = byte(v[1]);
    ra->mrarity = byte(v[2]);
    return 0;
}

int randart_limits(randart_part_type* ra, char* line) {
    s32 v[4];
    if (object_line_numbers(line + 2, v, 4)) return PARSE_ERROR_GENERIC;
    ra->max_to_h = s16(v[0]);
    ra->max_to_d = s16(v[1]);
    ra->max_to_a = s16(v[2]);
    ra->max_pval = v[3];
    return 0;
}

// F: the flags the part gives; A: the flags that keep it off an object already holding any of them.
int randart_flags(randart_part_type* ra, char* line, bool excluding) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = excluding ? grab_ego_flag(&ra->aflags1, &ra->aflags2, &ra->aflags3, &ra->aflags4,
                                            &ra->aflags5, &ra->aesp, nullptr, name)
                            : grab_ego_flag(&ra->flags1, &ra->flags2, &ra->flags3, &ra->flags4, &ra->flags5,
                                            &ra->esp, &ra->fego, name);
        if (err) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int randart_line(char* line, void* context) {
    randart_parse& p = *static_cast<randart_parse*>(context);
    if (line[0] == 'N') return randart_header(p, line);
    if (line[0] == 'G') return randart_roll(p, line);
    randart_part_type* ra = p.current;
    if (!ra) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'T':
        return object_line_kind_range(line + 2, ra->tval, ra->min_sval, ra->max_sval, &p.ranges,
                                      RANDART_KIND_RANGES);
    case 'X':
        return randart_value(ra, line);
    case 'W':
        return randart_numbers(ra, line);
    case 'C':
        return randart_limits(ra, line);
    case 'Z':
        return object_line_power(line + 2, &ra->power);
    case 'F':
        return randart_flags(ra, line, false);
    case 'A':
        return randart_flags(ra, line, true);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

// The file has no name or text blocks; its cache holds the records and ra_gen.
int parse_ra_info(FILE* file, char* buffer, info_parse_context* context) {
    randart_parse p{nullptr, 0, 0};
    return data_file_parse(file, context->file_name, context->dir, buffer, data_parser{randart_line, &p, 0});
}

int validate_randart_part(int index) {
    s16 power = ra_info[index].power;
    return object_power_valid(power) ? 0 : info_bad_reference("power", power);
}
