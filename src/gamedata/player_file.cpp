// The player file: the line dispatch, the history chart, the general skill lines and the line forms
// the sections share.
#include "gamedata/player_file.h"

#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_fields.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/player_file_lines.h"
#include "gamedata/skill_file.h"
#include "gamedata/startup_tables.h"
#include "gamedata/tokenize.h"

namespace {

// H:index:roll:chart:next:bonus:text. The fields split like preference lines, so a quoted ":" stays
// in the text.
int history_line(player_file_parse& p, char* text) {
    // The line splits into five numbers and a text. Fewer than six pieces is an error, so
    // fields[5] is set whenever the code below uses it.
    char* fields[6];
    if (tokenize(text, 6, fields, ':', ':') < 6) return PARSE_ERROR_GENERIC;
    s32 v[5] = {};
    for (int i = 0; i < 5; i++)
        read_line_numbers(fields[i], &v[i], 1);
    // The index is checked before the chart entry is touched. With a history_count of 100, the
    // indexes 0 to 99 pass and 100 is refused.
    if (v[0] < 0 || v[0] >= p.to->history_count) return PARSE_ERROR_OBSOLETE_FILE;
    hist_type& h = p.to->history[v[0]];
    h.roll = byte(v[1]);
    h.chart = s16(v[2]);
    h.next = s16(v[3]);
    h.bonus = byte(v[4]);
    // The offset points into the race text block, which is why that block can only be finished
    // once the whole file has been read.
    return text_block_store(p.to->race_texts, fields[5], &h.text);
}

// The callback data_file_parse runs for a line, with the parse state as its context. The first
// letter picks the section, and the result is 0 or a parse code.
int player_line(char* line, void* context) {
    player_file_parse& p = *static_cast<player_file_parse*>(context);
    switch (line[0]) {
    case 'I':
        error_idx = -1;
        return 0;
    case 'H':
        return history_line(p, line + 2);
    case 'G':
        // G:k: is the only general form. The tests run left to right, so a line that ends after
        // "G:" is refused without reading beyond its terminator.
        if (line[2] != 'k' || line[3] != ':') return PARSE_ERROR_UNDEFINED_DIRECTIVE;
        return player_skill_line(p.to->gen_skill_basem, p.to->gen_skill_base, p.to->gen_skill_modm,
                                 p.to->gen_skill_mod, line + 4);
    case 'R':
    case 'S':
    case 'C':
    case 'M':
        // Two letters, each followed by ":".
        if (!line[2] || line[3] != ':') return PARSE_ERROR_GENERIC;
        // From here line + 4 is at worst the terminating zero, so the section functions can take
        // the text after the second colon without testing the length again.
        if (line[0] == 'R') return player_race_section(p, line);
        if (line[0] == 'S') return player_subrace_section(p, line);
        if (line[0] == 'C') return player_class_section(p, line);
        return player_meta_section(p, line);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

// Name lookup for record_names, with the parse target as context. A class whose N line has not
// been read yet still has title 0 and gives null, so lines that name classes depend on those
// classes coming earlier in the file.
const char* class_name_of(const void* context, int index) {
    const player_file_target& to = *static_cast<const player_file_target*>(context);
    u32 at = to.classes[index].title;
    return at ? text_block_at(to.class_names, at) : nullptr;
}

const char* race_name_of(const void* context, int index) {
    const player_file_target& to = *static_cast<const player_file_target*>(context);
    u32 at = to.races[index].title;
    return at ? text_block_at(to.race_names, at) : nullptr;
}

// The index of a named record, or -1; used to refuse names past the choice words before setting a bit.
int record_index(const record_names& names, const char* what) {
    // The comparison is exact, case included, and the first match wins. Records without a name are
    // skipped.
    for (int i = 0; i < names.count; i++) {
        const char* name = names.name_of(names.context, i);
        if (name && !std::strcmp(name, what)) return i;
    }
    return -1;
}

// Sets a bit for each name on the line through the given grab function. It stops at the first bad
// name, and bits set by the names before it stay in the words.
int choice_bits(const record_names& names, u32* words, char* text,
                int (*grab)(u32*, const record_names&, const char*)) {
    char* cursor = text;
    while (char* name = flag_line_next(&cursor)) {
        // The two 32-bit words hold indexes 0 to 63, so a record at index 64 is refused here,
        // before grab could set a bit for it. An unknown name gives -1, passes this test and is
        // left for grab to report.
        if (record_index(names, name) >= PLAYER_CHOICE_BITS) return PARSE_ERROR_OBSOLETE_FILE;
        if (grab(words, names, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

} // namespace

// A short line may still have filled part of out. The callers read into local arrays and copy to
// the record only after success, so a failed line leaves the record's fields alone.
int player_numbers(char* text, s32* out, int n) {
    return read_line_numbers(text, out, n) < n ? PARSE_ERROR_GENERIC : 0;
}

// tval:sval:pval:XdY, or tval:sval:XdY with pval 0.
int player_outfit_line(s16* tval, s16* sval, s16* pval, s16* dd, s16* ds, s16* num, char* text) {
    // The count is also the next free slot in all five arrays. With PLAYER_OUTFIT at 5, slots 0 to
    // 4 can be filled and a sixth line is refused.
    if (*num < 0 || *num >= PLAYER_OUTFIT) return PARSE_ERROR_OBSOLETE_FILE;
    s32 v[3] = {};
    s32 dice = 0, sides = 0;
    const char* end = nullptr;
    // The long form is tried first and counts only if a colon and dice follow the third number. On
    // 1:2:3d4 that fails, and the second attempt takes 1 and 2 as the numbers and 3d4 as the dice.
    if (read_line_numbers(text, v, 3, &end) == 3 && *end == ':' && line_read_dice(end + 1, &dice, &sides)) {
    } else if (read_line_numbers(text, v, 2, &end) == 2 && *end == ':' &&
               line_read_dice(end + 1, &dice, &sides)) {
        // The failed first attempt may have left a number in v[2], such as the 3 of 3d4, so pval
        // is cleared explicitly.
        v[2] = 0;
    } else {
        return PARSE_ERROR_GENERIC;
    }
    int i = *num;
    tval[i] = s16(v[0]);
    sval[i] = s16(v[1]);
    pval[i] = s16(v[2]);
    dd[i] = s16(dice);
    ds[i] = s16(sides);
    (*num)++;
    return 0;
}

// The four arrays are indexed by skill, so a second line for the same skill replaces the first.
// The same form serves the general table, races, subraces, classes and specialities.
int player_skill_line(byte* basem, s32* base, byte* modm, s16* mod, char* text) {
    skill_modifier_fields m;
    if (!line_read_skill_modifier(text, &m)) return PARSE_ERROR_GENERIC;
    int skill = find_skill(m.skill);
    if (skill < 0) return PARSE_ERROR_GENERIC;
    basem[skill] = m.base_code;
    base[skill] = m.base;
    modm[skill] = m.mod_code;
    mod[skill] = s16(m.mod);
    return 0;
}

int player_ability_line(ability_gain_type* abilities, int* used, char* text) {
    s32 level = 0;
    const char* end = nullptr;
    // The level must be followed by a colon and at least one character. The whole rest of the line
    // is the ability name.
    if (read_line_numbers(text, &level, 1, &end) < 1 || *end != ':' || !end[1]) return PARSE_ERROR_GENERIC;
    int ability = find_ability(end + 1);
    if (ability < 0) return PARSE_ERROR_GENERIC;
    // The record header set every slot's level to -1, so slots from *used onward read as empty
    // until a line fills them.
    if (*used >= PLAYER_ABILITIES) return PARSE_ERROR_OBSOLETE_FILE;
    abilities[*used].ability = s16(ability);
    abilities[*used].level = s16(level);
    (*used)++;
    return 0;
}

int player_power_line(s16* powers, int* used, char* text) {
    int power = find_power(text);
    // The whole text is the name. The header filled the power slots with -1, so a stored index of
    // 0 is still a real power.
    if (power < 0) return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    if (*used >= PLAYER_POWERS) return PARSE_ERROR_OBSOLETE_FILE;
    powers[(*used)++] = s16(power);
    return 0;
}

int player_level_line(s16* opval, int* level, char* text) {
    s32 v[2];
    if (int err = player_numbers(text, v, 2)) return err;
    // This check also protects F lines, which use the stored level as an index without testing it.
    // After R:20:3, opval[20] is 3 and the F lines that follow fill the flags of level 20. Before
    // any R line they fill level 1.
    if (v[0] < 0 || v[0] >= PLAYER_LEVEL_SLOTS) return PARSE_ERROR_OBSOLETE_FILE;
    opval[v[0]] = s16(v[1]);
    *level = v[0];
    return 0;
}

int player_object_flags_line(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, char* text) {
    char* cursor = text;
    while (char* name = flag_line_next(&cursor)) {
        // Flags are added to the words, so several lines for one level build up a single set.
        if (grab_object_flag(f1, f2, f3, f4, f5, esp, name, "Unknown object flag '%s'.")) {
            return PARSE_ERROR_INVALID_FLAG;
        }
    }
    return 0;
}

int player_race_flags_line(u32* flags1, u32* flags2, char* text) {
    char* cursor = text;
    while (char* name = flag_line_next(&cursor)) {
        if (grab_race_flag(flags1, flags2, name)) return PARSE_ERROR_INVALID_FLAG;
    }
    return 0;
}

// One god a class may follow, or "All Gods". The gods word has a bit for each of the first 32 gods.
int player_gods_line(u32* gods, char* text) {
    if (!std::strcmp(text, "All Gods")) {
        *gods = 0xFFFFFFFFu;
        return 0;
    }
    int god = find_god(text);
    // Each line adds one bit, so a class following two gods needs two lines. God 31 takes the top
    // bit; a shift by 32 would be undefined, hence the limit below.
    if (god < 0) return PARSE_ERROR_GENERIC;
    if (god >= 32) return PARSE_ERROR_OBSOLETE_FILE;
    *gods |= 1u << god;
    return 0;
}

int player_class_bits(const player_file_parse& p, u32* words, char* text) {
    record_names names{class_name_of, p.to, p.to->class_count};
    return choice_bits(names, words, text, grab_class_bit);
}

int player_race_bits(const player_file_parse& p, u32* words, char* text) {
    record_names names{race_name_of, p.to, p.to->race_count};
    return choice_bits(names, words, text, grab_race_bit);
}

int parse_player_file(FILE* file, const char* name, const char* dir, char* buffer,
                      const player_file_target& to) {
    // Skills that no G:k line names keep these zeros.
    std::memset(to.gen_skill_base, 0, sizeof(s32) * MAX_SKILLS);
    std::memset(to.gen_skill_mod, 0, sizeof(s16) * MAX_SKILLS);
    std::memset(to.gen_skill_basem, 0, MAX_SKILLS);
    std::memset(to.gen_skill_modm, 0, MAX_SKILLS);
    player_file_parse p;
    p.to = &to;
    data_parser parser{player_line, &p, 0};
    int err = data_file_parse(file, name, dir, buffer, parser);
    // On failure the blocks stay unfinished and the records hold whatever was stored before the
    // bad line, so the caller cannot use the target as loaded data.
    if (err) return err;
    text_block* blocks[] = {to.race_names,    to.race_texts,  to.subrace_names,
                            to.subrace_texts, to.class_names, to.class_texts};
    for (text_block* b : blocks)
        text_block_finish(b);
    return 0;
}
