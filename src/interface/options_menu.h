// The options screens.
#pragma once

// Shows one page of options for changing.
void do_cmd_options_aux(int page, const char* title);
