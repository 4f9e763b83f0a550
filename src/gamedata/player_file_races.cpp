// The player file's race and subrace sections.
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_fields.h"
#include "gamedata/player_file_lines.h"

namespace {

// R:N and S:N: a header in the section's own index order.
template <class R>
int section_header(R* records, int count, text_block* names, player_line_counts& c, int* current,
                   char* text) {
    data_record_header_type h;
    // Nothing changes if the header is refused: the previous record stays current and keeps its
    // counts.
    if (int err = data_file_record_header(text, count, DATA_ORDER_NON_DECREASING, &h)) return err;
    R& r = records[h.index];
    if (int err = text_block_add(names, &r.title, h.name, TEXT_JOIN_PLAIN)) return err;
    // Empties the power and ability slots and restarts their counters together, so that new lines
    // fill from slot 0 and F lines apply to level 1 again. The counts and the current index belong
    // to the calling section, so races and subraces do not disturb each other.
    player_reset_record(r, c);
    *current = h.index;
    return 0;
}

template <class R> int skills_line(R& r, char* text) {
    s32 v[8];
    if (int err = player_numbers(text, v, 8)) return err;
    // The numbers follow the order of this table, which is the same as that of a class's K and X
    // lines.
    s16* fields[8] = {&r.r_dis, &r.r_dev, &r.r_sav, &r.r_stl, &r.r_srh, &r.r_fos, &r.r_thn, &r.r_thb};
    for (int i = 0; i < 8; i++)
        *fields[i] = s16(v[i]);
    return 0;
}

int race_line(player_file_parse& p, player_race& r, char letter, char* text) {
    // Sized for the longest line read here, the S line with seven numbers.
    s32 v[7];
    switch (letter) {
    case 'D':
        return text_block_add(p.to->race_texts, &r.desc, text, TEXT_JOIN_NEWLINE);
    case 'S':
        if (int err = player_numbers(text, v, 7)) return err;
        for (int i = 0; i < 6; i++)
            r.r_adj[i] = s16(v[i]);
        r.luck = s8(v[6]);
        return 0;
    case 'K':
        return skills_line(r, text);
    case 'M':
        return player_physique_line(r, text);
    case 'P':
        if (int err = player_numbers(text, v, 4)) return err;
        r.r_mhp = byte(v[0]);
        r.r_exp = s16(v[1]);
        r.infra = byte(v[2]);
        r.chart = s16(v[3]);
        return 0;
    case 'C':
        // The named classes are added to the choice bits, so the list may run over several lines.
        // A class has to be read before a race can name it.
        return player_class_bits(p, r.choice, text);
    default: {
        // A letter that is not special to races goes to the shared lines, whose -1 becomes an
        // unknown directive.
        int err = player_common_line(r, p.race_counts, letter, text);
        return err < 0 ? PARSE_ERROR_UNDEFINED_DIRECTIVE : err;
    }
    }
}

// S:D:c:text and S:C:c:names read their text from the seventh character.
int subrace_lettered_line(player_file_parse& p, player_race_mod& r, char* line) {
    char* text = line_from(line, 6);
    if (!text) return PARSE_ERROR_GENERIC;
    // Any letter other than A counts as the second choice.
    bool a = line[4] == 'A';
    if (line[2] == 'D') {
        r.place = a ? 1 : 0;
        return text_block_add(p.to->subrace_texts, &r.desc, text, TEXT_JOIN_NEWLINE);
    }
    // The bits are gathered apart and merged only when every name on the line was accepted, so a
    // bad name leaves pclass and mclass untouched.
    u32 bits[2] = {0, 0};
    if (int err = player_class_bits(p, bits, text)) return err;
    u32* into = a ? r.pclass : r.mclass;
    into[0] |= bits[0];
    into[1] |= bits[1];
    return 0;
}

int subrace_line(player_file_parse& p, player_race_mod& r, char* line) {
    char* text = line + 4;
    s32 v[8];
    switch (line[2]) {
    case 'D':
    case 'C':
        return subrace_lettered_line(p, r, line);
    case 'S':
        if (int err = player_numbers(text, v, 8)) return err;
        for (int i = 0; i < 6; i++)
            r.r_adj[i] = s16(v[i]);
        // Subraces have an eighth number here, mana, which a race's S line lacks.
        r.luck = s8(v[6]);
        r.mana = s16(v[7]);
        return 0;
    case 'K':
        return skills_line(r, text);
    case 'M':
        return player_physique_line(r, text);
    case 'P':
        if (int err = player_numbers(text, v, 3)) return err;
        // Signed, unlike the race's field: a value of -2 stays -2, where a byte would hold 254.
        r.r_mhp = s8(v[0]);
        r.r_exp = s16(v[1]);
        r.infra = s8(v[2]);
        return 0;
    case 'A':
        // Here the names are races, where the C lines of a subrace name classes.
        return player_race_bits(p, r.choice, text);
    default: {
        int err = player_common_line(r, p.subrace_counts, line[2], text);
        return err < 0 ? PARSE_ERROR_UNDEFINED_DIRECTIVE : err;
    }
    }
}

} // namespace

int player_race_section(player_file_parse& p, char* line) {
    const player_file_target& to = *p.to;
    if (line[2] == 'N')
        return section_header(to.races, to.race_count, to.race_names, p.race_counts, &p.race, line + 4);
    // Without a header there is no record to fill, and -1 would index before the table.
    if (p.race < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    return race_line(p, to.races[p.race], line[2], line + 4);
}

int player_subrace_section(player_file_parse& p, char* line) {
    const player_file_target& to = *p.to;
    if (line[2] == 'N') {
        return section_header(to.subraces, to.subrace_count, to.subrace_names, p.subrace_counts, &p.subrace,
                              line + 4);
    }
    if (p.subrace < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    // The whole line is passed on, because the D and C forms of a subrace have another letter at
    // position 4.
    return subrace_line(p, to.subraces[p.subrace], line);
}
