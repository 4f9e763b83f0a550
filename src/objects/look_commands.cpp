// The target and look commands: thin shells over the interactive look loop.
#include "foundation/messages.h"
#include "interface/look.h"
#include "objects/commands.h"

void do_cmd_target() {
    if (target_set_interactive(TARGET_MONSTERS_ONLY))
        msg_print("Target Selected.");
    else
        msg_print("Target Aborted.");
}

void do_cmd_look() {
    if (target_set_interactive(TARGET_LOOK_MODE)) msg_print("Target Selected.");
}
