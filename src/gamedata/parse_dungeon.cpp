// The dungeon type file d_info.txt: depths, floors, walls and fillers, generator, flags, lasting effects,
// final rewards and the monster rules.
#include <cstring>
#include <initializer_list>

#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/effect_line.h"
#include "gamedata/line_numbers.h"
#include "gamedata/monster_tokens.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"

namespace {

struct dungeon_parse {
    info_parse_context* context;
    dungeon_info_type* current;
    int rules;      // R lines of the current record; the current rule is rules - 1
    int rule_chars; // symbols of the current rule
};

int dungeon_header(dungeon_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_d_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    dungeon_info_type* d = &d_info[head.index];
    p.current = d;
    err = text_block_add(&p.context->names[0], &d->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    d->size_x = d->size_y = -1;
    d->ix = d->iy = d->ox = d->oy = -1;
    d->fill_method = 1;
    for (rule_type& r : d->rules) {
        r.mode = r.percent = 0;
        std::memset(r.r_char, 0, sizeof(r.r_char));
    }
    d->objs = obj_theme{20, 20, 20, 20};
    format_into(d->generator, sizeof(d->generator), "%s", "dungeon");
    p.rules = 0;
    p.rule_chars = 0;
    return 0;
}

// D:abc:text. A line too short for the short name and its ":" is refused rather than read past its end.
int dungeon_text(dungeon_parse& p, char* line) {
    if (std::strlen(line) < 6) return PARSE_ERROR_GENERIC;
    std::memcpy(p.current->short_name, line + 2, 3);
    return text_block_add(&p.context->texts[0], &p.current->text, line + 6, TEXT_JOIN_PLAIN);
}

int dungeon_depths(dungeon_info_type* d, const char* line) {
    s32 n[6];
    if (read_line_numbers(line + 2, n, 6) < 6) return PARSE_ERROR_GENERIC;
    d->mindepth = s16(n[0]);
    d->maxdepth = s16(n[1]);
    d->min_plev = byte(n[2]);
    d->next = byte(n[3]);
    d->min_m_alloc_level = n[4];
    d->max_m_alloc_chance = n[5];
    return 0;
}

// L: floors, A: fillers and walls. Six (eight) numbers give features and both percentages; three give
// only the percentages of the dungeon's last level.
int dungeon_layer(s16* const features[3], byte* const percents[3], const char* line, s16* outer, s16* inner) {
    s32 n[8];
    int want = outer ? 8 : 6;
    int got = read_line_numbers(line + 2, n, want);
    if (got == want) {
        for (int i = 0; i < 3; i++) {
            *features[i] = s16(n[2 * i]);
            percents[i][0] = percents[i][1] = byte(n[2 * i + 1]);
        }
        if (outer) {
            *outer = s16(n[6]);
            *inner = s16(n[7]);
        }
        return 0;
    }
    if (got < 3) return PARSE_ERROR_GENERIC;
    for (int i = 0; i < 3; i++)
        percents[i][1] = byte(n[i]);
    return 0;
}

int dungeon_floors(dungeon_info_type* d, const char* line) {
    s16* const features[3] = {&d->floor1, &d->floor2, &d->floor3};
    byte* const percents[3] = {d->floor_percent1, d->floor_percent2, d->floor_percent3};
    return dungeon_layer(features, percents, line, nullptr, nullptr);
}

int dungeon_fillers(dungeon_info_type* d, const char* line) {
    s16* const features[3] = {&d->fill_type1, &d->fill_type2, &d->fill_type3};
    byte* const percents[3] = {d->fill_percent1, d->fill_percent2, d->fill_percent3};
    return dungeon_layer(features, percents, line, &d->outer_wall, &d->inner_wall);
}

int dungeon_objects(dungeon_info_type* d, const char* line) {
    s32 n[4];
    if (read_line_numbers(line + 2, n, 4) < 4) return PARSE_ERROR_GENERIC;
    d->objs = obj_theme{byte(n[0]), byte(n[1]), byte(n[2]), byte(n[3])};
    return 0;
}

// A token such as "SIZE_2_3": the prefix, a number, then for each text of `between` that text and a
// further number. Text after the last number is ignored, as a "%d" pattern would.
bool numbered_token(const char* token, const char* prefix, std::initializer_list<const char*> between,
                    s32* out) {
    size_t len = std::strlen(prefix);
    if (std::strncmp(token, prefix, len)) return false;
    const char* at = token + len;
    if (!read_line_number(&at, out++)) return false;
    for (const char* text : between) {
        size_t n = std::strlen(text);
        if (std::strncmp(at, text, n)) return false;
        at += n;
        if (!read_line_number(&at, out++)) return false;
    }
    return true;
}

// The numbered F tokens; FALSE when the token is none of them.
bool dungeon_numbered_flag(dungeon_info_type* d, const char* token) {
    s32 n[4];
    if (numbered_token(token, "WILD_", {"_", "__", "_"}, n)) {
        d->ix = n[0];
        d->iy = n[1];
        d->ox = n[2];
        d->oy = n[3];
    } else if (numbered_token(token, "SIZE_", {"_"}, n)) {
        d->size_x = n[0];
        d->size_y = n[1];
    } else if (numbered_token(token, "FILL_METHOD_", {}, n)) {
        d->fill_method = byte(n[0]);
    } else if (numbered_token(token, "FINAL_OBJECT_", {}, n)) {
        d->final_object = n[0];
    } else if (numbered_token(token, "FINAL_ARTIFACT_", {}, n)) {
        d->final_artifact = n[0];
    } else if (numbered_token(token, "FINAL_GUARDIAN_", {}, n)) {
        d->final_guardian = n[0];
    } else {
        return false;
    }
    return true;
}

int dungeon_flags(dungeon_info_type* d, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (dungeon_numbered_flag(d, name)) continue;
        if (grab_dungeon_flag(&d->flags1, &d->flags2, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

// Slot s of rule_percents names the first rule whose running total of percents passes s; slots at or
// past the grand total keep what they held.
void dungeon_rule_percents(dungeon_info_type* d, int rules) {
    int total[DUNGEON_RULES];
    int sum = 0;
    for (int r = 0; r < rules; r++)
        total[r] = sum += d->rules[r].percent;
    int r = 0;
    for (int s = 0; s < 100 && s < sum; s++) {
        while (s >= total[r])
            r++;
        d->rule_percents[s] = byte(r);
    }
}

// R:percent:mode opens the next rule; a record has room for five.
int dungeon_rule(dungeon_parse& p, const char* line) {
    s32 n[2];
    if (read_line_numbers(line + 2, n, 2) < 2) return PARSE_ERROR_GENERIC;
    if (p.rules >= DUNGEON_RULES) return PARSE_ERROR_OUT_OF_MEMORY;
    rule_type& rule = p.current->rules[p.rules++];
    rule.percent = byte(n[0]);
    rule.mode = byte(n[1]);
    p.rule_chars = 0;
    dungeon_rule_percents(p.current, p.rules);
    return 0;
}

// M and S lines belong to the current rule, so they need an R line before them.
int dungeon_rule_flags(dungeon_parse& p, char* line, bool spells) {
    if (!p.rules) return PARSE_ERROR_MISSING_RECORD_HEADER;
    rule_type& r = p.current->rules[p.rules - 1];
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err;
        if (spells) {
            err = grab_monster_spell(&r.mflags4, &r.mflags5, &r.mflags6, name) ? PARSE_ERROR_INVALID_FLAG : 0;
        } else {
            err = monster_symbol_add(name, r.r_char, DUNGEON_RULE_CHARS, &p.rule_chars);
            if (err == MONSTER_TOKEN_OTHER)
                err = grab_monster_flag(&r.mflags1, &r.mflags2, &r.mflags3, &r.mflags7, &r.mflags8,
                                        &r.mflags9, name)
                          ? PARSE_ERROR_INVALID_FLAG
                          : 0;
        }
        if (err) return err;
    }
    return 0;
}

int dungeon_line(char* line, void* context) {
    dungeon_parse& p = *static_cast<dungeon_parse*>(context);
    if (line[0] == 'N') return dungeon_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    dungeon_info_type* d = p.current;
    switch (line[0]) {
    case 'D':
        return dungeon_text(p, line);
    case 'W':
        return dungeon_depths(d, line);
    case 'L':
        return dungeon_floors(d, line);
    case 'A':
        return dungeon_fillers(d, line);
    case 'O':
        return dungeon_objects(d, line);
    case 'G':
        format_into(d->generator, sizeof(d->generator), "%s", line + 2);
        return 0;
    case 'E':
        return read_effect_line(d, line);
    case 'F':
        return dungeon_flags(d, line);
    case 'R':
        return dungeon_rule(p, line);
    case 'M':
        return dungeon_rule_flags(p, line, false);
    case 'S':
        return dungeon_rule_flags(p, line, true);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

bool feature_ok(s32 feat) {
    return feat >= 0 && feat < max_f_idx;
}

// A reference that points nowhere: the message names the dungeon and what it names.
int dungeon_bad(int index, const char* what, s32 value) {
    data_file_message(
        format_shared("Dungeon %d names %s %d, which does not exist.", index, what, int(value)));
    return info_bad_reference(what, value);
}

} // namespace

int parse_d_info(FILE* file, char* buffer, info_parse_context* context) {
    dungeon_parse p{context, nullptr, 0, 0};
    int err =
        data_file_parse(file, context->file_name, context->dir, buffer, data_parser{dungeon_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// The rewards index arrays loaded before the dungeons; the features f_info; next the dungeons themselves.
int validate_dungeon(int index) {
    const dungeon_info_type& d = d_info[index];
    const s32 features[] = {d.floor1,     d.floor2,     d.floor3,     d.fill_type1,
                            d.fill_type2, d.fill_type3, d.outer_wall, d.inner_wall};
    for (s32 f : features) {
        if (!feature_ok(f)) return dungeon_bad(index, "feature", f);
    }
    if (d.next >= max_d_idx) return dungeon_bad(index, "next dungeon", d.next);
    // Level generation picks a rule through these slots, so each must name one of the record's rules.
    for (byte r : d.rule_percents) {
        if (r >= DUNGEON_RULES) return dungeon_bad(index, "rule", r);
    }
    if (d.final_guardian && (d.final_guardian < 0 || d.final_guardian >= max_r_idx))
        return dungeon_bad(index, "final guardian", d.final_guardian);
    if (d.final_artifact && (d.final_artifact < 0 || d.final_artifact >= max_a_idx))
        return dungeon_bad(index, "final artifact", d.final_artifact);
    if (d.final_object && (d.final_object < 0 || d.final_object >= max_k_idx))
        return dungeon_bad(index, "final object", d.final_object);
    return 0;
}
