// The player file's class, speciality and meta-class sections.
#include <cstring>
#include <strings.h>

#include "gamedata/datafile.h"
#include "gamedata/line_fields.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/player_file_lines.h"
#include "gamedata/skill_file.h"

namespace {

int class_header(player_file_parse& p, char* text) {
    const player_file_target& to = *p.to;
    data_record_header_type h;
    // The index subscripts the class table directly below, so nothing may be stored before this
    // check succeeds.
    if (int err = data_file_record_header(text, to.class_count, DATA_ORDER_NON_DECREASING, &h)) return err;
    player_class& c = to.classes[h.index];
    if (int err = text_block_add(to.class_names, &c.title, h.name, TEXT_JOIN_PLAIN)) return err;
    player_reset_record(c, p.class_counts);
    // The shared reset does not touch the outfit count, so it is set here for the O lines to fill
    // from slot 0.
    c.obj_num = 0;
    // Clearing the titles marks every speciality slot as absent, so the first slot that gets no N
    // line ends the list.
    for (player_spec& s : c.spec)
        s.title = 0;
    // The class becomes current only after its header has been stored. Its level titles start from
    // the first slot, and spec at -1 makes speciality lines wait for a C:a:N line.
    p.cls = h.index;
    p.titles = 0;
    p.spec = -1;
    return 0;
}

// C:D:0:text extends the description; C:D:1:text is the next level title.
int class_description_line(player_file_parse& p, player_class& c, char* line) {
    // On a line that stops after "C:D:" this is the terminator, which is neither digit and so is
    // refused.
    char kind = line[4];
    if (kind != '0' && kind != '1') return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    char* text = line_from(line, 6);
    if (!text) return PARSE_ERROR_GENERIC;
    // Description lines gather into one text separated by newlines, while each level title is a
    // text of its own with its own offset.
    if (kind == '0') return text_block_add(p.to->class_texts, &c.desc, text, TEXT_JOIN_NEWLINE);
    // With PLAYER_TITLES at 10, an eleventh title line is refused before it could write past the
    // array.
    if (p.titles >= PLAYER_TITLES) return PARSE_ERROR_OBSOLETE_FILE;
    return text_block_store(p.to->class_texts, text, &c.titles[p.titles++]);
}

// C:C:w:m:base:pl:plus, where w and m are H for heavy sensing.
int class_sense_line(player_class& c, char* text) {
    // The checks stop at the first one that fails, so a text shorter than four characters is never
    // read past its end.
    if (!text[0] || text[1] != ':' || !text[2] || text[3] != ':') return PARSE_ERROR_GENERIC;
    s32 v[3];
    if (int err = player_numbers(text + 4, v, 3)) return err;
    // Any character other than a capital H means the sensing is not heavy.
    c.sense_heavy = text[0] == 'H';
    c.sense_heavy_magic = text[2] == 'H';
    c.sense_base = v[0];
    c.sense_pl = v[1];
    c.sense_plus = v[2];
    return 0;
}

// Handles the letters whose numbers only classes have. It returns -1 for other letters so that
// class_line can try the shared lines, which works only while real parse codes are not negative.
int class_numbers_line(player_class& c, char letter, char* text) {
    s32 v[8];
    switch (letter) {
    case 'S':
        if (int err = player_numbers(text, v, 8)) return err;
        // Six ability adjustments come first, then mana and extra blows. In 1:2:3:4:5:6:400:2 the
        // mana is 400 and the extra blows are 2.
        for (int i = 0; i < 6; i++)
            c.c_adj[i] = s16(v[i]);
        c.mana = s16(v[6]);
        c.extra_blows = s16(v[7]);
        return 0;
    case 'K':
    case 'X': {
        if (int err = player_numbers(text, v, 8)) return err;
        // K and X list the same eight skills in the same order, K for the starting values and X
        // for the gains. A third number of 30 goes to c_sav on a K line and to x_sav on an X line.
        // Both tables must keep the same order.
        s16* base[8] = {&c.c_dis, &c.c_dev, &c.c_sav, &c.c_stl, &c.c_srh, &c.c_fos, &c.c_thn, &c.c_thb};
        s16* gain[8] = {&c.x_dis, &c.x_dev, &c.x_sav, &c.x_stl, &c.x_srh, &c.x_fos, &c.x_thn, &c.x_thb};
        for (int i = 0; i < 8; i++)
            *(letter == 'K' ? base : gain)[i] = s16(v[i]);
        return 0;
    }
    case 'P':
        if (int err = player_numbers(text, v, 2)) return err;
        c.c_mhp = s16(v[0]);
        c.c_exp = s16(v[1]);
        return 0;
    case 'B':
        if (int err = player_numbers(text, v, 3)) return err;
        c.blow_num = s16(v[0]);
        c.blow_wgt = s16(v[1]);
        c.blow_mul = s16(v[2]);
        return 0;
    default:
        return -1;
    }
}

int spec_header(player_file_parse& p, player_class& c, char* text) {
    // p.spec is the last slot used, so the new one is p.spec + 1. From slot 19 that would be 20,
    // one past the end of the array.
    if (p.spec + 1 >= PLAYER_SPECS) return PARSE_ERROR_OBSOLETE_FILE;
    player_spec& s = c.spec[++p.spec];
    if (!s.title) {
        if (int err = text_block_store(p.to->class_names, text, &s.title)) return err;
    }
    s.obj_num = 0;
    for (ability_gain_type& a : s.abilities)
        a.level = -1;
    // The counter belongs to the current speciality, so its ability lines fill from slot 0 again,
    // matching the slots just emptied.
    p.spec_abilities = 0;
    return 0;
}

// C:a:X lines, their text from the seventh character.
int spec_line(player_file_parse& p, player_class& c, char* line) {
    char letter = line[4];
    char* text = line_from(line, 6);
    // The text is tested first, so the colon at position 5 is looked at only on a line long enough
    // to have text.
    if (!text || line[5] != ':') return PARSE_ERROR_GENERIC;
    // N has to come before the test for a current speciality, because it is the line that creates
    // one.
    if (letter == 'N') return spec_header(p, c, text);
    if (p.spec < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    player_spec& s = c.spec[p.spec];
    switch (letter) {
    case 'D':
        return text_block_add(p.to->class_texts, &s.desc, text, TEXT_JOIN_NEWLINE);
    case 'O':
        return player_outfit_line(s.obj_tval, s.obj_sval, s.obj_pval, s.obj_dd, s.obj_ds, &s.obj_num, text);
    case 'g':
        // These gods are kept in the speciality's own word, apart from those of the class.
        return player_gods_line(&s.gods, text);
    case 'k':
        return player_skill_line(s.skill_basem, s.skill_base, s.skill_modm, s.skill_mod, text);
    case 'b':
        return player_ability_line(s.abilities, &p.spec_abilities, text);
    case 'G':
        return player_race_flags_line(&s.flags1, &s.flags2, text);
    case 'K': {
        s32 value = 0;
        const char* end = nullptr;
        // The form is value:skill name, with the number first so that the rest of the line can be
        // the name. A later line for the same skill replaces the value.
        if (read_line_numbers(text, &value, 1, &end) < 1 || *end != ':') return PARSE_ERROR_GENERIC;
        int skill = find_skill(end + 1);
        if (skill < 0) return PARSE_ERROR_GENERIC;
        s.autoskills[skill] = value;
        return 0;
    }
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

int class_line(player_file_parse& p, player_class& c, char* line) {
    char letter = line[2];
    char* text = line + 4;
    switch (letter) {
    // Description and speciality lines carry a second letter at position 4, so they get the whole
    // line instead of the text after it.
    case 'D':
        return class_description_line(p, c, line);
    case 'a':
        return spec_line(p, c, line);
    case 'C':
        return class_sense_line(c, text);
    case 'g':
        return player_gods_line(&c.gods, text);
    default:
        break;
    }
    // The class-only letters and the shared ones do not overlap, so a letter is handled in one
    // place. A letter that both functions answer with -1 is unknown.
    int err = class_numbers_line(c, letter, text);
    if (err < 0) err = player_common_line(c, p.class_counts, letter, text);
    return err < 0 ? PARSE_ERROR_UNDEFINED_DIRECTIVE : err;
}

// M:N:index:c:name, with c the colour letter of the group.
int meta_header(player_file_parse& p, char* text) {
    const player_file_target& to = *p.to;
    data_record_header_type h;
    if (int err = data_file_record_header(text, to.meta_count, DATA_ORDER_NON_DECREASING, &h)) return err;
    // The colour letter and its separator come before the name; a display would index its colour table
    // with whatever is stored, so a letter that names no colour is refused like a bad display line.
    if (!h.name[1]) return PARSE_ERROR_GENERIC;
    // h.name still holds the colour prefix. In w:Fighters the letter is at 0, the separator at 1
    // and the name from 2, and the check above ensures that name + 2 does not pass the terminator.
    int color = color_char_to_attr(h.name[0]);
    if (color < 0) return PARSE_ERROR_GENERIC;
    const char* name = h.name + 2;
    // The 80 bytes include the terminator, so 79 characters fit. This must come before the copy,
    // which has no limit of its own.
    if (std::strlen(name) >= META_CLASS_NAME_SIZE) return PARSE_ERROR_OBSOLETE_FILE;
    meta_class_type& m = to.metas[h.index];
    std::strcpy(m.name, name);
    m.color = byte(color);
    m.classes = 0;
    // The lists lie in one array, a row of class_count entries for each meta class. With 30
    // classes, meta class 2 owns entries 60 to 89.
    s16* list = to.meta_lists + size_t(h.index) * to.class_count;
    // The row starts as all -1, so the entry after the last member ends the list. A full row has
    // no such end mark, and readers must also stop at class_count.
    for (int i = 0; i < to.class_count; i++)
        list[i] = -1;
    p.meta = h.index;
    p.meta_members = 0;
    return 0;
}

int meta_member(player_file_parse& p, const char* name) {
    const player_file_target& to = *p.to;
    if (p.meta < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    // The name is matched without regard to case against the classes read so far, so the C
    // sections must come before the meta classes that name them.
    for (int i = 0; i < to.class_count; i++) {
        u32 at = to.classes[i].title;
        if (!at || strcasecmp(text_block_at(to.class_names, at), name)) continue;
        // A class named twice takes two entries, so a row can fill up. One more would land in the
        // row of the next meta class.
        if (p.meta_members >= to.class_count) return PARSE_ERROR_OBSOLETE_FILE;
        to.meta_lists[size_t(p.meta) * to.class_count + p.meta_members++] = s16(i);
        return 0;
    }
    return PARSE_ERROR_UNDEFINED_DIRECTIVE;
}

} // namespace

int player_class_section(player_file_parse& p, char* line) {
    // The header line is what sets p.cls, so it is handled before the test for a current class.
    if (line[2] == 'N') return class_header(p, line + 4);
    if (p.cls < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    return class_line(p, p.to->classes[p.cls], line);
}

int player_meta_section(player_file_parse& p, char* line) {
    if (line[2] == 'N') return meta_header(p, line + 4);
    // meta_member makes its own check for a current meta class, so none is needed here.
    if (line[2] == 'C') return meta_member(p, line + 4);
    return PARSE_ERROR_UNDEFINED_DIRECTIVE;
}
