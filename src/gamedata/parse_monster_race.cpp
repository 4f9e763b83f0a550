// The monster race file r_info.txt: hit dice, speed, armour, blows, flags, spells, drops and body.
#include <cstring>

#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/flag_tables.h"
#include "gamedata/line_numbers.h"
#include "gamedata/monster_info.h"
#include "gamedata/monster_tokens.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"

namespace {

// Fills r_info from monster race records, settles where each race lives and offers a check of its
// blows. parse_r_info passes race_line to data_file_parse with a race_parse that remembers the
// open record; an N line opens it and the other letters write to its fields. race_fix_places runs
// once, after the whole file has been read without error, because it flips a bit in every race
// from index 1 up.
#define RF8_DUNGEON_BIT 0x00000001u
#define RF8_WILD_TOO_BIT 0x80000000u
// RF8_DUNGEON, WILD_TOWN, WILD_WASTE, WILD_WOOD and WILD_GRASS: where a WILD_TOO race lives.
#define RF8_WILD_TOO_PLACES 0x00000463u

// The pointer is a copy, so the caller's position does not move. Text that cannot be read as a
// number gives 0 and no error.
s32 number_or_zero(const char* text) {
    s32 n = 0;
    return read_line_number(&text, &n) ? n : 0;
}

struct race_parse {
    info_parse_context* context;
    monster_race* current;
};

// An index may come up again. Only drops and the two frequencies go back to their defaults; blows
// and flags already stored stay, and later B lines add to them.
int race_header(race_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_r_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    monster_race* r = &r_info[head.index];
    p.current = r;
    err = text_block_add(&p.context->names[0], &r->name, head.name, TEXT_JOIN_PLAIN);
    if (err) return err;
    r->drops = obj_theme{20, 20, 20, 20};
    r->freq_inate = r->freq_spell = 0;
    return 0;
}

// I:speed:XdY:aaf:ac:sleep
int race_info_line(monster_race* r, const char* line) {
    const char* at = line + 2;
    s32 speed, dice, sides, rest[3];
    // Each separator is tested as it is stepped over, and the first mismatch ends the line, so
    // nothing past the terminator is read. I:110:5d8:20:30:10 gives speed 110, 5 dice of 8 sides,
    // aaf 20, ac 30 and sleep 10.
    if (!read_line_number(&at, &speed) || *at++ != ':' || !read_line_number(&at, &dice) || *at++ != 'd' ||
        !read_line_number(&at, &sides) || *at++ != ':' || read_line_numbers(at, rest, 3) < 3)
        return PARSE_ERROR_GENERIC;
    r->speed = byte(speed);
    r->hdice = u16(dice);
    r->hside = u16(sides);
    r->aaf = byte(rest[0]);
    r->ac = s16(rest[1]);
    r->sleep = s16(rest[2]);
    return 0;
}

// E:weapon:torso:arms:finger:head:legs. More weapons than arms is fatal, as the file format has it.
int race_body(monster_race* r, const char* line) {
    s32 n[6];
    if (read_line_numbers(line + 2, n, 6) < 6) return PARSE_ERROR_GENERIC;
    for (int i = 0; i < 6; i++)
        r->body_parts[i] = byte(n[i]);
    if (r->body_parts[0] > r->body_parts[2])
        format_quit("monster %d, %d weapon(s), %d arm(s) !", int(error_idx), int(r->body_parts[0]),
                    int(r->body_parts[2]));
    return 0;
}

int race_drops(monster_race* r, const char* line) {
    s32 n[4];
    if (read_line_numbers(line + 2, n, 4) < 4) return PARSE_ERROR_GENERIC;
    r->drops = obj_theme{byte(n[0]), byte(n[1]), byte(n[2]), byte(n[3])};
    return 0;
}

// W:level:rarity:weight:exp
int race_worth(monster_race* r, const char* line) {
    s32 n[4];
    if (read_line_numbers(line + 2, n, 4) < 4) return PARSE_ERROR_GENERIC;
    r->level = byte(n[0]);
    r->rarity = byte(n[1]);
    // A weight of 0 in the file is stored as 100.
    r->weight = n[2] ? n[2] : 100;
    r->mexp = n[3];
    return 0;
}

// B:method:effect:XdY into the first free blow.
int race_blow(monster_race* r, char* line) {
    // Method 0 marks a free blow, so the record itself shows how many are taken and no counter is
    // needed between lines.
    int slot = 0;
    while (slot < 4 && r->blow[slot].method)
        slot++;
    if (slot == 4) return PARSE_ERROR_GENERIC;
    char* at = line + 2;
    monster_blow blow{};
    int err = monster_blow_names(&at, &blow.method, &blow.effect);
    if (err) return err;
    // The search starts after the names, so a d inside a method or effect name is not taken for
    // the one in XdY. 3d6 is cut into 3 and 6; a plain 3 gives 3 dice with 0 sides.
    char* d = std::strchr(at, 'd');
    if (d) *d++ = '\0';
    blow.d_dice = byte(number_or_zero(at));
    blow.d_side = byte(d ? number_or_zero(d) : 0);
    r->blow[slot] = blow;
    return 0;
}

int race_flags(monster_race* r, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_monster_flag(&r->flags1, &r->flags2, &r->flags3, &r->flags7, &r->flags8, &r->flags9, name))
            return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

int race_spells(monster_race* r, char* line) {
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        int err = monster_spell_frequency(name, &r->freq_inate, &r->freq_spell);
        // Only a token that is not a frequency is looked up as a spell; an error in the frequency
        // itself is returned as it is.
        if (err == MONSTER_TOKEN_OTHER)
            err = grab_monster_spell(&r->flags4, &r->flags5, &r->flags6, name) ? PARSE_ERROR_INVALID_FLAG : 0;
        if (err) return err;
    }
    return 0;
}

int race_line(char* line, void* context) {
    race_parse& p = *static_cast<race_parse*>(context);
    if (line[0] == 'N') return race_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    monster_race* r = p.current;
    switch (line[0]) {
    case 'D':
        return text_block_add(&p.context->texts[0], &r->text, line + 2, TEXT_JOIN_PLAIN);
    case 'G':
        return data_file_glyph(line, &r->d_char, &r->d_attr);
    case 'I':
        return race_info_line(r, line);
    case 'E':
        return race_body(r, line);
    case 'O':
        return race_drops(r, line);
    case 'W':
        return race_worth(r, line);
    case 'B':
        return race_blow(r, line);
    case 'F':
        return race_flags(r, line);
    case 'S':
        return race_spells(r, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

// The file writes WILD_ONLY where the races hold RF8_DUNGEON; WILD_TOO alone means the usual places.
void race_fix_places() {
    for (int i = 1; i < max_r_idx; i++) {
        monster_race* r = &r_info[i];
        // For this bit, 0 in the file becomes 1 and 1 becomes 0, so a second run would undo the
        // first.
        r->flags8 ^= RF8_DUNGEON_BIT;
        // WILD_TOO with no place named: 0x80000000 in the file is 0x80000001 after the flip, the
        // mask leaves 0, and the race gets 0x463, which no longer holds the WILD_TOO bit. With a
        // further bit, as in 0x80000002, the flags are kept.
        if ((r->flags8 & RF8_WILD_TOO_BIT) && !(r->flags8 & ~(RF8_WILD_TOO_BIT | RF8_DUNGEON_BIT)))
            r->flags8 = RF8_WILD_TOO_PLACES;
    }
}

} // namespace

int parse_r_info(FILE* file, char* buffer, info_parse_context* context) {
    race_parse p{context, nullptr};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{race_line, &p, 0});
    if (err) return err;
    race_fix_places();
    text_block_finish(&context->names[0]);
    text_block_finish(&context->texts[0]);
    return 0;
}

// Goes through the blows in order and reports the first bad one, method before effect.
int validate_monster_race(int index) {
    const monster_race& r = r_info[index];
    for (const monster_blow& b : r.blow) {
        if (b.method >= BLOW_METHOD_COUNT) return info_bad_reference("blow method", b.method);
        if (b.effect >= BLOW_EFFECT_COUNT) return info_bad_reference("blow effect", b.effect);
    }
    return 0;
}
