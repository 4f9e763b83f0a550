// Inside the player-file parser: its state and the line forms races, subraces, classes and
// specialities share. Only the player-file sources include this.
#pragma once

#include <limits>
#include <type_traits>

#include "gamedata/datafile.h"
#include "gamedata/player_file.h"

// The choice words hold this many races or classes.
#define PLAYER_CHOICE_BITS 64

// Per record: how many powers and abilities its lines have filled, and the level F lines apply to.
struct player_line_counts {
    int powers = 0;
    int abilities = 0;
    int level = 1;
};

struct player_file_parse {
    const player_file_target* to;
    int race = -1; // current record of each section, -1 before its first N line
    int subrace = -1;
    int cls = -1;
    int spec = -1; // within the current class
    int meta = -1;
    player_line_counts race_counts, subrace_counts, class_counts;
    int titles = 0;         // level titles of the current class
    int spec_abilities = 0; // abilities of the current speciality
    int meta_members = 0;
};

// Line forms shared by several sections; each takes the text after the item letter and its ":".
int player_outfit_line(s16* tval, s16* sval, s16* pval, s16* dd, s16* ds, s16* num, char* text);
int player_skill_line(byte* basem, s32* base, byte* modm, s16* mod, char* text);
int player_ability_line(ability_gain_type* abilities, int* used, char* text);
int player_power_line(s16* powers, int* used, char* text);
int player_level_line(s16* opval, int* level, char* text);
int player_object_flags_line(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, char* text);
int player_race_flags_line(u32* flags1, u32* flags2, char* text);
int player_gods_line(u32* gods, char* text);
// Reads exactly-listed numbers: 1 when fewer than n are there.
int player_numbers(char* text, s32* out, int n);
// Class or race names of a flag-style line into choice bits.
int player_class_bits(const player_file_parse& p, u32* words, char* text);
int player_race_bits(const player_file_parse& p, u32* words, char* text);

// The shared lines of a record type that has the full set (races, subraces, classes).
template <class R> int player_common_line(R& r, player_line_counts& c, char letter, char* text) {
    switch (letter) {
    case 'O':
        return player_outfit_line(r.obj_tval, r.obj_sval, r.obj_pval, r.obj_dd, r.obj_ds, &r.obj_num, text);
    case 'k':
        return player_skill_line(r.skill_basem, r.skill_base, r.skill_modm, r.skill_mod, text);
    case 'b':
        return player_ability_line(r.abilities, &c.abilities, text);
    case 'Z':
        return player_power_line(r.powers, &c.powers, text);
    case 'R':
        return player_level_line(r.opval, &c.level, text);
    case 'F':
        return player_object_flags_line(&r.oflags1[c.level], &r.oflags2[c.level], &r.oflags3[c.level],
                                        &r.oflags4[c.level], &r.oflags5[c.level], &r.oesp[c.level], text);
    case 'G':
        return player_race_flags_line(&r.flags1, &r.flags2, text);
    case 'E': {
        s32 v[BODY_SLOT_KINDS];
        if (int err = player_numbers(text, v, BODY_SLOT_KINDS)) return err;
        for (int i = 0; i < BODY_SLOT_KINDS; i++)
            r.body_parts[i] = s8(v[i]);
        return 0;
    }
    default:
        return -1;
    }
}

// What every record header resets: no powers, empty ability slots, counting from the start.
template <class R> void player_reset_record(R& r, player_line_counts& c) {
    for (s16& power : r.powers)
        power = -1;
    for (ability_gain_type& a : r.abilities)
        a.level = -1;
    c = player_line_counts{};
}

// Races and subraces share the age, height and weight line. A value its field cannot hold is refused:
// wrapped, a race's weight of 180 would be one of -76.
template <class R> int player_physique_line(R& r, char* text) {
    using field = std::remove_reference_t<decltype(r.b_age)>;
    s32 v[10];
    if (int err = player_numbers(text, v, 10)) return err;
    field* fields[10] = {&r.b_age,  &r.m_age,  &r.m_b_ht, &r.m_m_ht, &r.m_b_wt,
                         &r.m_m_wt, &r.f_b_ht, &r.f_m_ht, &r.f_b_wt, &r.f_m_wt};
    for (s32 value : v)
        if (value < std::numeric_limits<field>::min() || value > std::numeric_limits<field>::max())
            return PARSE_ERROR_GENERIC;
    for (int i = 0; i < 10; i++)
        *fields[i] = field(v[i]);
    return 0;
}

int player_race_section(player_file_parse& p, char* line);
int player_subrace_section(player_file_parse& p, char* line);
int player_class_section(player_file_parse& p, char* line);
int player_meta_section(player_file_parse& p, char* line);
