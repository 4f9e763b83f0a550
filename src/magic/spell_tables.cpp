// The spell-school and school-spell tables.
#include "magic/spell_tables.h"

#include <cstring>

#include "foundation/memory.h"

school_type* school_info = nullptr;
s16 max_schools = 0;
spell_type* spell_info = nullptr;
s16 max_spells = 0;

// The tables are made once at start-up and live for the whole run; making one again gives back the old.
void alloc_schools(s16 n) {
    if (n < 0) n = 0;
    mem_release_array(school_info, static_cast<size_t>(max_schools));
    school_info = mem_acquire_array<school_type>(static_cast<size_t>(n));
    if (n) std::memset(school_info, 0, sizeof(school_type) * static_cast<size_t>(n));
    max_schools = n;
}

void alloc_spells(s16 n) {
    if (n < 0) n = 0;
    mem_release_array(spell_info, static_cast<size_t>(max_spells));
    spell_info = mem_acquire_array<spell_type>(static_cast<size_t>(n));
    if (n) std::memset(spell_info, 0, sizeof(spell_type) * static_cast<size_t>(n));
    max_spells = n;
}
