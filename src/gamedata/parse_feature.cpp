// The feature file f_info.txt: names, messages, display, shimmer colours, lasting effects and flags.
#include <cstring>

#include "gamedata/cave_info.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/effect_line.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"

// The messages every feature starts with, stored first so they sit at offsets 1, 26 and 58.
const char* const default_block_text = "a wall blocking your way";

namespace {

// Its 31 characters and terminator take 32 bytes, so the string stored after it, from offset 26,
// begins at 58.
const char* const default_tunnel_text = "You cannot tunnel through that.";

// Lives through one parse: the open record, plus the offsets of the three default messages, which
// every header copies into its feature.
struct feature_parse {
    info_parse_context* context;
    feature_type* current;
    u32 default_text, default_tunnel, default_block;
};

int feature_header(feature_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_f_idx, DATA_ORDER_INCREASING, &head);
    if (err) return err;
    feature_type* f = &f_info[head.index];
    p.current = f;
    err = text_block_add(&p.context->names[0], &f->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    // A feature is shown as itself unless an M line names another.
    f->mimic = byte(head.index);
    f->text = p.default_text;
    f->tunnel = p.default_tunnel;
    f->block = p.default_block;
    return 0;
}

// D:digit:text, the text from the fifth character; each line is a new string.
int feature_message(feature_parse& p, char* line) {
    // The length test comes first, so line[3] exists when it is read. The shortest line accepted
    // is "D:0:", four characters with an empty text.
    if (std::strlen(line) < 4 || line[3] != ':') return PARSE_ERROR_GENERIC;
    u32* field;
    switch (line[2]) {
    case '0':
        field = &p.current->text;
        break;
    case '1':
        field = &p.current->tunnel;
        break;
    case '2':
        field = &p.current->block;
        break;
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
    // The field now leads to the new string; the shared default stays in the block for the other
    // features.
    return text_block_store(&p.context->texts[0], line + 4, field);
}

// The feature shown in place of this one must itself be a feature.
int feature_mimic(feature_parse& p, char* line) {
    s32 mimic;
    if (read_line_numbers(line + 2, &mimic, 1) < 1) return PARSE_ERROR_GENERIC;
    // The range is tested on the full number, since a cast to byte first could turn a wrong index
    // into a valid one: 256 would become 0. The target need not have been read yet.
    if (mimic < 0 || mimic >= max_f_idx) return PARSE_ERROR_OBSOLETE_FILE;
    p.current->mimic = byte(mimic);
    return 0;
}

int feature_shimmer(feature_parse& p, char* line) {
    const char* at = line + 2;
    for (int i = 0; i < FEATURE_SHIMMER_COLOURS; i++) {
        // The first colour follows "S:" directly; each later one needs a colon, and a line that
        // ends early fails here on its terminator.
        if (i > 0 && *at++ != ':') return PARSE_ERROR_GENERIC;
        if (!*at) return PARSE_ERROR_GENERIC;
        int attr = color_char_to_attr(*at++);
        // A character that is no colour does not fail the line; it is stored as 255.
        p.current->shimmer[i] = attr < 0 ? 255 : byte(attr);
    }
    return 0;
}

int feature_flags(feature_parse& p, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_feature_flag(&p.current->flags1, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int feature_line(char* line, void* context) {
    feature_parse& p = *static_cast<feature_parse*>(context);
    if (line[0] == 'N') return feature_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return feature_message(p, line);
    case 'M':
        return feature_mimic(p, line);
    case 'S':
        return feature_shimmer(p, line);
    case 'G':
        return data_file_glyph(line, &p.current->d_char, &p.current->d_attr);
    case 'E':
        return read_effect_line(p.current, line);
    case 'F':
        return feature_flags(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_f_info(FILE* file, char* buffer, info_parse_context* context) {
    feature_parse p{context, nullptr, 0, 0, 0};
    text_block* texts = &context->texts[0];
    // The defaults are stored before any line is read because feature_header copies their offsets.
    // The first and third have the same wording but separate copies, at 1 and 58.
    text_block_store(texts, default_block_text, &p.default_text);
    text_block_store(texts, default_tunnel_text, &p.default_tunnel);
    text_block_store(texts, default_block_text, &p.default_block);
    int err =
        data_file_parse(file, context->file_name, context->dir, buffer, data_parser{feature_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(texts);
    return 0;
}

// Checks the mimic as stored, whether it came from an M line or from the header's own index.
int validate_feature(int index) {
    return f_info[index].mimic < max_f_idx ? 0 : info_bad_reference("mimic feature", f_info[index].mimic);
}
