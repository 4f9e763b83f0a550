// Stand-in until the stores are built: entering one is not offered; the blessing test is whole.
#include "game/store_commands.h"

#include "game/command_standin.h"
#include "game/stores.h"
#include "objects/object_flags.h"

void do_cmd_enter_store() {
    command_not_available("Entering a store");
}

bool is_blessed(const object_type* o_ptr) {
    u32 f1, f2, f3, f4, f5, esp;
    object_flags_known(o_ptr, &f1, &f2, &f3, &f4, &f5, &esp);
    return (f3 & TR3_BLESSED) != 0;
}
