// Tables of named numbers that script packages register as plain globals.
#pragma once

#include <lua.hpp>

#include <cstddef>

#include "foundation/types.h"

struct script_constant {
    const char* name;
    s32 value;
};

// One row for an engine constant under its own name; bit 31 reads as a negative number.
#define VALUE(c)                                                                                             \
    script_constant {                                                                                        \
#c, static_cast < s32>(c)                                                                            \
    }

// Registers the rows in their order.
void bind_constant_table(lua_State* L, const script_constant* rows, size_t n);

// The object package's families in registration order: flags, ESP, USE, INVEN and TV; the SV runs; the
// IDENT and OBJ_FOUND values; the pseudo-sense values.
extern const script_constant object_flag_constants[];
extern const size_t object_flag_constant_count;
extern const script_constant object_sval_constants[];
extern const size_t object_sval_constant_count;
extern const script_constant object_ident_constants[];
extern const size_t object_ident_constant_count;
extern const script_constant object_sense_constants[];
extern const size_t object_sense_constant_count;

// The monster package's families: sides, race flags and monster flags; then the summon kinds.
extern const script_constant monster_flag_constants[];
extern const size_t monster_flag_constant_count;
extern const script_constant monster_summon_constants[];
extern const size_t monster_summon_constant_count;
