// The named-command list.
#include "objects/command_line.h"

// No named-command list exists yet: the command is not kept.
void add_cmdline_command(const char*, const char*, const char*) {}
