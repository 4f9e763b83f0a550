// The spell-school and school-spell tables.
#include "magic/spell_tables.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/memory.h"
#include "foundation/messages.h"

school_type* school_info = nullptr;
s16 max_schools = 0;
spell_type* spell_info = nullptr;
s16 max_spells = 0;

// The tables are made once at start-up and live for the whole run; making one again (a new start-up)
// gives back the old one with the names its rows own.
void alloc_schools(s16 n) {
    if (n < 0) n = 0;
    for (s16 i = 0; school_info && i < max_schools; i++)
        string_release(school_info[i].name);
    mem_release_array(school_info, static_cast<size_t>(max_schools));
    school_info = mem_acquire_array<school_type>(static_cast<size_t>(n));
    if (n) std::memset(school_info, 0, sizeof(school_type) * static_cast<size_t>(n));
    max_schools = n;
}

void alloc_spells(s16 n) {
    if (n < 0) n = 0;
    for (s16 i = 0; spell_info && i < max_spells; i++)
        string_release(spell_info[i].name);
    mem_release_array(spell_info, static_cast<size_t>(max_spells));
    spell_info = mem_acquire_array<spell_type>(static_cast<size_t>(n));
    if (n) std::memset(spell_info, 0, sizeof(spell_type) * static_cast<size_t>(n));
    max_spells = n;
}

// The row index scripts pass, taken as 16 bits; -1 (and the message) when the table has no such row.
static int spell_table_row(const char* table, int i, s16 rows) {
    int row = static_cast<s16>(i);
    if (row >= 0 && row < rows) return row;
    cmsg_printf(TERM_VIOLET, "There is no row %d in the %s table (%d rows).", row, table, rows);
    return -1;
}

s16 new_school(int i, const char* name, s16 skill) {
    int row = spell_table_row("school", i, max_schools);
    if (row < 0) return -1;
    school_info[row].name = string_dup(name);
    school_info[row].skill = skill;
    return static_cast<s16>(row);
}

s16 new_spell(int i, const char* name) {
    int row = spell_table_row("spell", i, max_spells);
    if (row < 0) return -1;
    spell_info[row].name = string_dup(name);
    spell_info[row].level = 0;
    return static_cast<s16>(row);
}

spell_type* spell(int i) {
    int row = spell_table_row("spell", i, max_spells);
    return row < 0 ? nullptr : &spell_info[row];
}

school_type* school(int i) {
    int row = spell_table_row("school", i, max_schools);
    return row < 0 ? nullptr : &school_info[row];
}
