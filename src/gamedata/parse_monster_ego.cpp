// The monster ego file re_info.txt: changed numbers, blows, display, required, forbidden, added and removed
// flags of the variants a base race can take.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/flag_tables.h"
#include "gamedata/line_numbers.h"
#include "gamedata/monster_info.h"
#include "gamedata/monster_tokens.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"

namespace {

#define EGO_SYMBOLS 5

struct ego_parse {
    info_parse_context* context;
    monster_ego* current;
    int blows; // B lines of the current record
    int r_chars, nr_chars;
};

int ego_header(ego_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_re_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    monster_ego* e = &re_info[head.index];
    p.current = e;
    err = text_block_add(&p.context->names[0], &e->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    p.blows = p.r_chars = p.nr_chars = 0;
    std::memset(e->r_char, 0, sizeof(e->r_char));
    std::memset(e->nr_char, 0, sizeof(e->nr_char));
    std::memset(e->blow, 0, sizeof(e->blow));
    std::memset(e->blowm, 0, sizeof(e->blowm));
    return 0;
}

// A value-modifier character followed by a number, as "%c%d" reads it; *code gets the modifier's code.
bool read_modified(const char** at, s32* value, int* code) {
    if (!**at) return false;
    *code = mego_modifier_code(*(*at)++);
    return read_line_number(at, value);
}

// The stored form of a modified number.
s32 modified(s32 value, int code) {
    return s32(u32(value) * 4u + u32(code));
}

bool expect(const char** at, char c) {
    if (**at != c) return false;
    (*at)++;
    return true;
}

// I:speed:XdY:aaf:ac:sleep, each number after its modifier character.
int ego_info_line(monster_ego* e, const char* line) {
    const char* at = line + 2;
    s32 v[6];
    int c[6];
    const char seps[6] = {':', 'd', ':', ':', ':', '\0'};
    for (int i = 0; i < 6; i++) {
        if (!read_modified(&at, &v[i], &c[i])) return PARSE_ERROR_GENERIC;
        if (i < 5 && !expect(&at, seps[i])) return PARSE_ERROR_GENERIC;
    }
    u16* fields[6] = {&e->speed, &e->hdice, &e->hside, &e->aaf, &e->ac, &e->sleep};
    for (int i = 0; i < 6; i++)
        *fields[i] = u16(modified(v[i], c[i]));
    return 0;
}

// W:level:rarity:weight:exp:position; level, weight and exp modified, the position B (before) or A.
int ego_worth(monster_ego* e, const char* line) {
    const char* at = line + 2;
    s32 level, rarity, weight, exp;
    int lc, wc, ec;
    if (!read_modified(&at, &level, &lc) || !expect(&at, ':') || !read_line_number(&at, &rarity) ||
        !expect(&at, ':') || !read_modified(&at, &weight, &wc) || !expect(&at, ':') ||
        !read_modified(&at, &exp, &ec) || !expect(&at, ':') || !*at)
        return PARSE_ERROR_GENERIC;
    e->level = s16(modified(level, lc));
    e->rarity = s16(rarity);
    e->weight = modified(weight, wc);
    e->mexp = modified(exp, ec);
    e->before = (*at == 'B');
    return 0;
}

// B:method:effect:XdY with a modifier character before each number; the next of four blows.
int ego_blow(ego_parse& p, char* line) {
    if (p.blows >= 4) return PARSE_ERROR_GENERIC;
    char* cursor = line + 2;
    monster_blow blow{};
    int err = monster_blow_names(&cursor, &blow.method, &blow.effect);
    if (err) return err;
    const char* at = cursor;
    s32 dice, sides;
    int dc, sc;
    if (!read_modified(&at, &dice, &dc) || !expect(&at, 'd') || !read_modified(&at, &sides, &sc))
        return PARSE_ERROR_GENERIC;
    blow.d_dice = byte(dice);
    blow.d_side = byte(sides);
    p.current->blow[p.blows] = blow;
    p.current->blowm[p.blows][0] = byte(dc);
    p.current->blowm[p.blows][1] = byte(sc);
    p.blows++;
    return 0;
}

// The six "F:" words of one flag set of the record.
struct ego_words {
    u32 *w1, *w2, *w3, *w7, *w8, *w9;
};

// F and H lines: symbols into the list, other tokens into the words.
int ego_condition(char* line, const ego_words& w, char* symbols, int* count) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = monster_symbol_add(name, symbols, EGO_SYMBOLS, count);
        if (err == MONSTER_TOKEN_OTHER)
            err = grab_monster_flag(w.w1, w.w2, w.w3, w.w7, w.w8, w.w9, name) ? PARSE_ERROR_INVALID_FLAG : 0;
        if (err) return err;
    }
    return 0;
}

// M and O lines; with all_token, that token sets every word to all ones.
int ego_flag_words(char* line, const ego_words& w, const char* all_token) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (all_token && !std::strcmp(name, all_token)) {
            *w.w1 = *w.w2 = *w.w3 = *w.w7 = *w.w8 = *w.w9 = 0xFFFFFFFFu;
            continue;
        }
        if (grab_monster_flag(w.w1, w.w2, w.w3, w.w7, w.w8, w.w9, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

// S adds spells (and reads the frequency); T removes them, MF_ALL every one.
int ego_spells(monster_ego* e, char* line, bool remove) {
    char* cursor = line + 2;
    u32* w4 = remove ? &e->nflags4 : &e->mflags4;
    u32* w5 = remove ? &e->nflags5 : &e->mflags5;
    u32* w6 = remove ? &e->nflags6 : &e->mflags6;
    while (char* name = flag_line_next(&cursor)) {
        int err = MONSTER_TOKEN_OTHER;
        if (remove && !std::strcmp(name, "MF_ALL")) {
            *w4 = *w5 = *w6 = 0xFFFFFFFFu;
            err = 0;
        } else if (!remove) {
            err = monster_spell_frequency(name, &e->freq_inate, &e->freq_spell);
        }
        if (err == MONSTER_TOKEN_OTHER)
            err = grab_monster_spell(w4, w5, w6, name) ? PARSE_ERROR_INVALID_FLAG : 0;
        if (err) return err;
    }
    return 0;
}

int ego_line(char* line, void* context) {
    ego_parse& p = *static_cast<ego_parse*>(context);
    if (line[0] == 'N') return ego_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    monster_ego* e = p.current;
    switch (line[0]) {
    case 'G':
        return data_file_glyph(line, &e->d_char, &e->d_attr, true);
    case 'I':
        return ego_info_line(e, line);
    case 'W':
        return ego_worth(e, line);
    case 'B':
        return ego_blow(p, line);
    case 'F':
        return ego_condition(line, {&e->flags1, &e->flags2, &e->flags3, &e->flags7, &e->flags8, &e->flags9},
                             e->r_char, &p.r_chars);
    case 'H':
        return ego_condition(line,
                             {&e->hflags1, &e->hflags2, &e->hflags3, &e->hflags7, &e->hflags8, &e->hflags9},
                             e->nr_char, &p.nr_chars);
    case 'M':
        return ego_flag_words(
            line, {&e->mflags1, &e->mflags2, &e->mflags3, &e->mflags7, &e->mflags8, &e->mflags9}, nullptr);
    case 'O':
        return ego_flag_words(
            line, {&e->nflags1, &e->nflags2, &e->nflags3, &e->nflags7, &e->nflags8, &e->nflags9}, "MF_ALL");
    case 'S':
        return ego_spells(e, line, false);
    case 'T':
        return ego_spells(e, line, true);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

// Only names are kept: the ego file has no text block.
int parse_re_info(FILE* file, char* buffer, info_parse_context* context) {
    ego_parse p{context, nullptr, 0, 0, 0};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{ego_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    return 0;
}

int validate_monster_ego(int index) {
    const monster_ego& e = re_info[index];
    for (const monster_blow& b : e.blow) {
        if (b.method >= BLOW_METHOD_COUNT) return info_bad_reference("blow method", b.method);
        if (b.effect >= BLOW_EFFECT_COUNT) return info_bad_reference("blow effect", b.effect);
    }
    for (int i = 0; i < 4; i++) {
        if (e.blowm[i][0] > MEGO_PRC) return info_bad_reference("blow method change", e.blowm[i][0]);
        if (e.blowm[i][1] > MEGO_PRC) return info_bad_reference("blow effect change", e.blowm[i][1]);
    }
    return 0;
}
