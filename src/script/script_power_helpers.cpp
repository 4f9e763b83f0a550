// Innate powers that the module's scripts add.
#include "script/script_power_helpers.h"

#include <cstdint>

#include "foundation/memory.h"
#include "gamedata/init_tables.h"
#include "gamedata/startup_tables.h"

namespace {

// Adds innate powers to the engine's table one at a time, growing it by a single entry and filling
// that entry from the arguments with duplicated texts.
const char* power_text(const char* text) {
    return string_dup(text ? text : "");
}

} // namespace

s16 add_new_power(const char* name, const char* desc, const char* gain, const char* lose, byte level,
                  byte cost, byte stat, byte diff) {
    // The index returns as an s16: at power_max 32766 the new entry gets index 32766, and the next
    // call is refused.
    if (power_max >= INT16_MAX) return -1;
    resize_powers(power_max + 1);
    power_type& p = power_table[power_max - 1];
    p = {.name = power_text(name),
         .desc = power_text(desc),
         .gain_text = power_text(gain),
         .lose_text = power_text(lose),
         .level = level,
         .cost = cost,
         .stat = stat,
         .diff = diff};
    return static_cast<s16>(power_max - 1);
}
