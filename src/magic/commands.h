// The magic commands.
#pragma once

void do_cmd_power();
void do_cmd_browse();
void do_cmd_pray();
