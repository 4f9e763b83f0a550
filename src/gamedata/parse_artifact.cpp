// The artifact file a_info.txt: each fixed artifact on its kind, with its numbers, flags and activation.
#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/object_lines.h"
#include "gamedata/object_loaders.h"
#include "gamedata/tokenize.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"

namespace {

// Every artifact resists the four elements' harm to itself.
const u32 artifact_ignore_flags = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;

// An unused k_info slot is all zero, so a tval of 0 names no kind; asking the look-up would match such a
// slot only when the array happens to have one to spare.
bool artifact_kind_exists(int tval, int sval) {
    return tval != 0 && lookup_kind(tval, sval) != 0;
}

struct artifact_parse {
    info_parse_context* context;
    artifact_type* current;
};

int artifact_header(artifact_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_a_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    artifact_type* a = &a_info[head.index];
    p.current = a;
    // A reopened record's name is the last one stored, so the new name extends it.
    err = text_block_add(&p.context->names[0], &a->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    a->flags3 |= artifact_ignore_flags;
    a->esp = 0;
    a->power = -1;
    // Only a reopened record can already hold the ACTIVATE flag here.
    if ((a->flags3 & TR3_ACTIVATE) && !a->activate) {
        data_file_message("Activate flag without activate type");
        return PARSE_ERROR_GENERIC;
    }
    return 0;
}

int artifact_info(artifact_type* a, char* line) {
    s32 v[3];
    if (object_line_numbers(line + 2, v, 3)) return PARSE_ERROR_GENERIC;
    a->tval = byte(v[0]);
    a->sval = byte(v[1]);
    a->pval = s16(v[2]);
    if (!artifact_kind_exists(a->tval, a->sval)) {
        data_file_message(format_shared("Artifact %d is of tval %d and sval %d, which no object kind has.",
                                        error_idx, v[0], v[1]));
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
    return 0;
}

int artifact_numbers(artifact_type* a, char* line) {
    s32 v[4];
    if (object_line_numbers(line + 2, v, 4)) return PARSE_ERROR_GENERIC;
    a->level = byte(v[0]);
    a->rarity = byte(v[1]);
    a->weight = s16(v[2]);
    a->cost = v[3];
    return 0;
}

int artifact_bonuses(artifact_type* a, char* line) {
    object_bonuses b;
    int err = object_line_bonuses(line + 2, &b);
    if (err) return err;
    a->ac = b.ac;
    a->dd = b.dd;
    a->ds = b.ds;
    a->to_h = b.to_h;
    a->to_d = b.to_d;
    a->to_a = b.to_a;
    return 0;
}

int artifact_flags(artifact_type* a, char* line, bool obvious) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = obvious ? grab_object_flag(&a->oflags1, &a->oflags2, &a->oflags3, &a->oflags4, &a->oflags5,
                                             &a->oesp, name, "Unknown artifact flag '%s'.")
                          : grab_object_flag(&a->flags1, &a->flags2, &a->flags3, &a->flags4, &a->flags5,
                                             &a->esp, name, "Unknown artifact flag '%s'.");
        if (err) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int artifact_line(char* line, void* context) {
    artifact_parse& p = *static_cast<artifact_parse*>(context);
    if (line[0] == 'N') return artifact_header(p, line);
    artifact_type* a = p.current;
    if (!a) return PARSE_ERROR_MISSING_RECORD_HEADER;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &a->text, line + 2, TEXT_JOIN_PLAIN);
    case 'I':
        return artifact_info(a, line);
    case 'W':
        return artifact_numbers(a, line);
    case 'P':
        return artifact_bonuses(a, line);
    case 'Z':
        return object_line_power(line + 2, &a->power);
    case 'F':
        return artifact_flags(a, line, false);
    case 'f':
        return artifact_flags(a, line, true);
    case 'a':
        return object_line_activation(line + 2, &a->activate);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_a_info(FILE* file, char* buffer, info_parse_context* context) {
    artifact_parse p{context, nullptr};
    int err =
        data_file_parse(file, context->file_name, context->dir, buffer, data_parser{artifact_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// A named artifact given a kind by its I line must rest on a loaded one; one without an I line keeps
// tval 0 (the I line refuses that value) and is accepted as it stands.
int validate_artifact(int index) {
    const artifact_type& a = a_info[index];
    if (!object_power_valid(a.power)) return info_bad_reference("power", a.power);
    if (!object_activation_valid(a.activate)) return info_bad_reference("activation", a.activate);
    if (a.name && a.tval != 0 && !artifact_kind_exists(a.tval, a.sval))
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    return 0;
}
