// Registering tables of named numbers.
#include "script/script_constants.h"

#include "script/binding.h"

void bind_constant_table(lua_State* L, const script_constant* rows, size_t n) {
    for (size_t i = 0; i < n; i++)
        bind_constant(L, rows[i].name, rows[i].value);
}
