// Stand-in until the automatizer is built: there are no rules to apply, and its editor says so.
#include "objects/automatizer.h"

#include "game/command_standin.h"

void apply_automatizer_pack() {}

void do_cmd_automatizer() { command_not_available("The automatizer"); }
