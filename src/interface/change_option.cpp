// An option set by name.
#include "interface/change_option.h"

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "gamedata/options.h"

// Swaps a new value into the named option and returns the old one; a null name takes the same
// warning path as an unknown name.
byte change_option(const char* name, byte value) {
    option_type* option = name ? option_find(name) : nullptr;
    if (!option) {
        cmsg_printf(TERM_VIOLET, "Warning, change_option could'nt find option '%s'", name ? name : "");
        return 0;
    }
    byte old = *option->value;
    *option->value = value;
    return old;
}
