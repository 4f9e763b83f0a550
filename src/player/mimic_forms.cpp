// Mimic forms by name, answered by the module's script.
#include "player/mimic_forms.h"

#include "foundation/script_host.h"

int get_mimic_form(const char* name) {
    // Asked on every body recalculation, so a module without forms is not made to fail a call each time.
    if (!script_has_function("resolve_mimic_name")) return 0;
    s32 form = 0;
    if (!call_lua("resolve_mimic_name", "s", "d", name, &form)) return 0;
    return form;
}
